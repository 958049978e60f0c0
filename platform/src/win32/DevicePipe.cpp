/*
 * Turns an environment variable and a device name into the name of a pipe that stands in for the
 * device. The prefix is checked first, then joined to a numbered O2Mixer name; an empty result
 * from either step means that no pipe applies.
 */
#ifdef _WIN32

#include "orva/platform/DevicePipe.h"

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <stdlib.h>

namespace orva::platform
{

std::optional<std::wstring> devicePipePrefix()
{
    const wchar_t* value = _wgetenv(devicePipePrefixVariable);
    if (value == nullptr || *value == L'\0')
        return std::nullopt;
    const std::wstring prefix(value);
    const std::wstring space(pipeNamespace);
    bool inside = prefix.size() >= space.size();
    // The variable's side alone is lowered, so pipeNamespace has to be in lower case to match.
    for (size_t i = 0; inside && i < space.size(); ++i)
        inside = std::towlower(prefix[i]) == space[i];
    if (!inside)
    {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "%ls=%ls: not a pipe name (\\\\.\\pipe\\...); not using it\n",
                         devicePipePrefixVariable, value);
        said = true;
        return std::nullopt;
    }
    return prefix;
}

std::optional<std::wstring> devicePipeName(const std::wstring& name, const std::wstring& prefix)
{
    static const std::wstring device = L"\\\\.\\O2Mixer";
    // One to three digits must follow: \\.\O2Mixer12 has 13 characters against the device's 11, so
    // it passes and gives the prefix plus O2Mixer12.
    if (name.size() <= device.size() || name.size() > device.size() + 3 ||
        name.compare(0, device.size(), device) != 0)
        return std::nullopt;
    for (size_t i = device.size(); i < name.size(); ++i)
        if (name[i] < L'0' || name[i] > L'9')
            return std::nullopt;
    return prefix + name.substr(4); // "O2Mixer<n>"
}

} // namespace orva::platform

#endif
