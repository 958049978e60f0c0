#include "orva/platform/Registry.h"

namespace orva::platform
{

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
