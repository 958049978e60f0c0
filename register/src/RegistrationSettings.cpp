/*
 * Builds the registration settings in layers: the defaults of RegistrationSettings, then what the
 * JSON file names, then the environment variables, so a later source overrides an earlier one.
 * File values and variables go through the same text-based setter and so meet the same limits. A
 * problem is appended as a line to the caller's string and does not stop the loading; a rejected
 * value leaves the setting as the earlier layer had it.
 */
#include "orva/register/RegistrationSettings.h"

#include "orva/platform/BoundedFile.h"
#include "orva/platform/ConfigurationFolder.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace orva::registration
{
namespace
{

// The whole text must be the number: from_chars skips no blanks and takes no sign here, and the
// check of end turns down "25x". On failure out keeps its value.
bool parseNumber(const std::string& text, unsigned long min, unsigned long max, unsigned long& out)
{
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

// An unknown key, an empty server and a port of 65536 all fall through to the last branch and get
// the same message.
void applyText(const char* key, const std::string& value, RegistrationSettings& s, std::string& problems)
{
    const std::string k = key;
    unsigned long number = 0;
    if (k == "server" && !value.empty())
        s.server = value;
    else if (k == "address" && !value.empty())
        s.address = value;
    else if (k == "port" && parseNumber(value, 1, 65535, number))
        s.port = unsigned(number);
    else if (k == "timeoutMs" && parseNumber(value, 1, 600000, number))
        s.timeLimit = std::chrono::milliseconds(number);
    else if (k == "deadlineMs" && parseNumber(value, 1, 3600000, number))
        s.deadline = std::chrono::milliseconds(number);
    else
        problems += k + ": \"" + value + "\" is not a valid value\n";
}

// A handful of keys; anything larger is not a settings file.
constexpr std::size_t maxSettingsBytes = 64 * 1024;

} // namespace

// Without a configuration folder the result stays empty; appending the name would give a relative
// path into the current directory.
std::filesystem::path registrationSettingsFile()
{
    const std::filesystem::path folder = platform::userConfigurationFolder();
    return folder.empty() ? folder : folder / "register.json";
}

RegistrationSettings loadRegistrationSettings(const std::filesystem::path& file, std::string& problems)
{
    RegistrationSettings settings;
    std::string text;
    const platform::FileRead outcome = platform::readRegularFile(file, maxSettingsBytes, text);
    if (outcome != platform::FileRead::read && outcome != platform::FileRead::missing)
        problems += platform::fileReadError(file, outcome, maxSettingsBytes) + "\n";
    else if (outcome == platform::FileRead::read)
    {
        // With exceptions turned off, broken JSON gives a discarded value, which is no object
        // either.
        const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
        if (!stored.is_object())
            problems += file.string() + ": not a settings file\n";
        else
            for (auto it = stored.begin(); it != stored.end(); ++it)
            {
                // Numbers become text first, so 25 and "25" mean the same port. Negative numbers,
                // fractions, booleans and null are reported.
                if (it.value().is_string())
                    applyText(it.key().c_str(), it.value().get<std::string>(), settings, problems);
                else if (it.value().is_number_unsigned())
                    applyText(it.key().c_str(), std::to_string(it.value().get<uint64_t>()), settings,
                              problems);
                else
                    problems += it.key() + ": not a valid value\n";
            }
    }
    const std::pair<const char*, const char*> variables[] = {{"ORVA_REGISTER_SERVER", "server"},
                                                             {"ORVA_REGISTER_PORT", "port"},
                                                             {"ORVA_REGISTER_ADDRESS", "address"},
                                                             {"ORVA_REGISTER_TIMEOUT_MS", "timeoutMs"},
                                                             {"ORVA_REGISTER_DEADLINE_MS", "deadlineMs"}};
    // A variable that is set but empty counts as not set.
    for (const auto& [variable, key] : variables)
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
            applyText(key, value, settings, problems);
    return settings;
}

} // namespace orva::registration
