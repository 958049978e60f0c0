/*
 * Checks which environment variable decides the configuration folder, in order of precedence. Each
 * case sets three variables through a guard object that restores the previous values before the
 * next case runs.
 */
#include "orva/platform/ConfigurationFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using orva::platform::userConfigurationFolder;

// Sets the three variables for one case and puts the caller's back afterwards.
class Environment
{
public:
    Environment(const char* own, const char* xdg, const char* home)
    {
        set("ORVA_CONFIG_HOME", own);
        set("XDG_CONFIG_HOME", xdg);
        set("HOME", home);
    }
    ~Environment()
    {
        for (const auto& [name, value] : saved)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

private:
    // Records the old value before changing it. A null value removes the variable, which differs
    // from setting it to empty text.
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(ConfigurationFolderTest, TheSuitesOwnVariableThenTheXdgFolderThenHome)
{
    // Empty variables are expected to count as unset: an empty own folder falls through to
    // "/x/config", giving "/x/config/orva". With no variables at all the path starts at the root.
    const struct
    {
        const char *own, *xdg, *home, *folder;
    } cases[] = {
        {"/tmp/own", "/x/config", "/home/pat", "/tmp/own"},
        {"", "/x/config", "/home/pat", "/x/config/orva"},
        {nullptr, "", "/home/pat", "/home/pat/.config/orva"},
        {nullptr, nullptr, nullptr, "/.config/orva"},
    };
    for (const auto& c : cases)
    {
        // Names the failing case by its expected folder.
        SCOPED_TRACE(c.folder);
        Environment environment(c.own, c.xdg, c.home);
        EXPECT_EQ(userConfigurationFolder(), c.folder);
    }
}

} // namespace
