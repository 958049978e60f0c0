#pragma once

// Where the registration goes: the mail server, its port, the registration address, the time limit
// of each network call and the deadline of the whole exchange. They come from "register.json" in the
// configuration folder, and the environment (ORVA_REGISTER_SERVER, ORVA_REGISTER_PORT,
// ORVA_REGISTER_ADDRESS, ORVA_REGISTER_TIMEOUT_MS, ORVA_REGISTER_DEADLINE_MS) overrides them. The built-in
// values are placeholders that reach nobody.

#include <chrono>
#include <filesystem>
#include <string>

namespace orva::registration
{

struct RegistrationSettings
{
    std::string server = "mail.orva.invalid";
    unsigned port = 25;
    std::string address = "registration@orva.invalid";
    std::chrono::milliseconds timeLimit{30000};
    std::chrono::milliseconds deadline{60000};
};

// Reads the file (missing: the defaults) and the environment. A damaged file or value is reported in
// problems (one line each, naming the key) and leaves that setting at its default.
RegistrationSettings loadRegistrationSettings(const std::filesystem::path& file, std::string& problems);

// register.json in the user's configuration folder (platform/ConfigurationFolder.h); empty when
// the system names none, and the built-in values apply.
std::filesystem::path registrationSettingsFile();

} // namespace orva::registration
