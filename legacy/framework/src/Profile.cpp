#include "orva/legacy/framework/Profile.h"

namespace orva::legacy
{
namespace
{

// Section names are window titles such as "OrvaTWO-A - Record/Play". The registry allows any
// character but a backslash in a key name; the file-backed registry also keeps '/' out, since each
// key is a folder. Both are written as "%2F" / "%5C" (and '%' as "%25") so that every title has a
// section of its own and two titles never share one.
std::string sectionKeyName(const std::string& section)
{
    std::string name;
    for (char c : section)
    {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else if (c == '\\')
            name += "%5C";
        else
            name += c;
    }
    return name;
}

} // namespace

Profile::Profile(platform::Registry& registry_, std::string company, std::string application)
    : registry(registry_), root("Software\\" + company + "\\" + application)
{
}

std::string Profile::keyOf(const std::string& section) const
{
    return section.empty() ? root : root + "\\" + sectionKeyName(section);
}

int Profile::getInt(const std::string& section, const std::string& name, int defaultValue) const
{
    const auto value = registry.getDword(platform::RegistryRoot::CurrentUser, keyOf(section), name);
    return value ? static_cast<int>(*value) : defaultValue;
}

bool Profile::writeInt(const std::string& section, const std::string& name, int value)
{
    return registry.set(platform::RegistryRoot::CurrentUser, keyOf(section), name,
                        platform::RegistryValue::ofDword(static_cast<uint32_t>(value)));
}

std::string Profile::getString(const std::string& section, const std::string& name,
                               const std::string& defaultValue) const
{
    const auto value = registry.getString(platform::RegistryRoot::CurrentUser, keyOf(section), name);
    return value ? *value : defaultValue;
}

bool Profile::writeString(const std::string& section, const std::string& name, const std::string& value)
{
    return registry.set(platform::RegistryRoot::CurrentUser, keyOf(section), name,
                        platform::RegistryValue::ofString(value));
}

bool Profile::remove(const std::string& section, const std::string& name)
{
    return registry.remove(platform::RegistryRoot::CurrentUser, keyOf(section), name);
}

} // namespace orva::legacy
