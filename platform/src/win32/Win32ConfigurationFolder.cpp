#ifdef _WIN32

#include "orva/platform/ConfigurationFolder.h"

#include <windows.h>
#include <cstdlib>
#include <shlobj.h>

namespace orva::platform
{

std::filesystem::path userConfigurationFolder()
{
    if (const wchar_t* dir = _wgetenv(L"ORVA_CONFIG_HOME"); dir != nullptr && *dir != L'\0')
        return dir;
    // The user's own folder, never one derived from HOME: without it that would be the drive's root,
    // where any user may create folders.
    wchar_t appData[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData) != S_OK)
        return {};
    return std::filesystem::path(appData) / L"Orva";
}

} // namespace orva::platform

#endif
