/*
 * Loads settings from one prepared path after another and checks the resulting server and whether
 * a problem was reported. A missing file is silent; a file that can't be used is reported, and
 * both leave the default server in place.
 */
#include "orva/register/RegistrationSettings.h"

#include "ScratchFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace
{

using namespace orva::registration;
using orva::platform::testing::ScratchFolder;

TEST(RegistrationSettingsTest, TheFileSetsWhatItNamesAndAFileThatIsNoSettingsFileIsReported)
{
    const ScratchFolder folder("register-settings");
    struct Case
    {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        bool reported;
        const char* server;
    } cases[] = {
        {"a settings file", [](const auto& f) { std::ofstream(f) << R"({"server": "mail.example.org"})"; },
         false, "mail.example.org"},
        {"missing", [](const auto&) {}, false, "mail.orva.invalid"},
        {"not JSON", [](const auto& f) { std::ofstream(f) << "server = x"; }, true, "mail.orva.invalid"},
#ifndef _WIN32
        // A pipe would block the wizard's start, a device would never end.
        {"a FIFO", [](const auto& f) { ::mkfifo(f.c_str(), 0600); }, true, "mail.orva.invalid"},
        {"a link to /dev/zero", [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, true,
         "mail.orva.invalid"},
#endif
        {"larger than a settings file can be",
         [](const auto& f) { std::ofstream(f) << std::string(1 << 20, ' ') << R"({"server": "x"})"; }, true,
         "mail.orva.invalid"},
    };
    // The counter gives every case its own file name, so the missing file is really missing and no
    // case meets what another left behind.
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder.path() / ("register" + std::to_string(n++) + ".json");
        c.make(file);
        std::string problems;
        // The environment overrides the file, so ORVA_REGISTER_SERVER must not be set where this
        // test runs.
        const RegistrationSettings settings = loadRegistrationSettings(file, problems);
        EXPECT_EQ(settings.server, c.server);
        // The oversized file ends in valid JSON after 1 MiB of blanks, so its size alone, above
        // the 64 KiB limit, gets it reported.
        EXPECT_EQ(!problems.empty(), c.reported) << problems;
    }
}

} // namespace
