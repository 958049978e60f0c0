#pragma once

// The program's settings in the current user's registry under Software\<company>\<application>,
// as the framework's profile keeps them: the empty section is that key itself, every other section
// a subkey of it. Reads give the caller's default for a value that is missing or of another type.

#include "orva/platform/Registry.h"

#include <string>

namespace orva::legacy
{

class Profile
{
public:
    Profile(platform::Registry& registry, std::string company, std::string application);

    int getInt(const std::string& section, const std::string& name, int defaultValue) const;
    bool writeInt(const std::string& section, const std::string& name, int value);
    std::string getString(const std::string& section, const std::string& name,
                          const std::string& defaultValue) const;
    bool writeString(const std::string& section, const std::string& name, const std::string& value);
    bool remove(const std::string& section, const std::string& name);

    // The registry key a section lives in.
    std::string keyOf(const std::string& section) const;

private:
    platform::Registry& registry;
    std::string root;
};

} // namespace orva::legacy
