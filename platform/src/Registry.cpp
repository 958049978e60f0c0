/*
 * Builds batch writes and typed reads on a registry's get and set; the typed reads give no value
 * both for a missing entry and for one of another type, without converting.
 */
#include "orva/platform/Registry.h"

namespace orva::platform
{

bool Registry::setValues(RegistryRoot root, const std::string& key,
                         const std::vector<std::pair<std::string, RegistryValue>>& values)
{
    bool all = true;
    // The call to set stands before && all, so a failed value does not keep the later ones from
    // being written; an empty list counts as success.
    for (const auto& [name, value] : values)
        all = set(root, key, name, value) && all;
    return all;
}

std::optional<uint32_t> Registry::getDword(RegistryRoot root, const std::string& key,
                                           const std::string& name) const
{
    const auto v = get(root, key, name);
    if (!v || v->type != RegistryValue::Type::Dword)
        return std::nullopt;
    return v->dword;
}

std::optional<std::string> Registry::getString(RegistryRoot root, const std::string& key,
                                               const std::string& name) const
{
    const auto v = get(root, key, name);
    if (!v || v->type != RegistryValue::Type::String)
        return std::nullopt;
    return v->string;
}

std::optional<std::vector<uint8_t>> Registry::getBinary(RegistryRoot root, const std::string& key,
                                                        const std::string& name) const
{
    const auto v = get(root, key, name);
    if (!v || v->type != RegistryValue::Type::Binary)
        return std::nullopt;
    return v->binary;
}

} // namespace orva::platform
