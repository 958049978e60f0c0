/*
 * Works out where the mixer program is. On Windows the path is built from the Program Files folder
 * named in the registry or, without that entry, from the drive Windows is on; elsewhere the
 * program is expected in the install folder.
 */
#include "orva/tray/MixerProgram.h"

#include "orva/platform/ProgramLauncher.h"

#ifdef _WIN32
#include "orva/platform/Registry.h"

#include <windows.h>
#endif

namespace orva::tray
{

std::string mixerPathUnderProgramFiles(const std::string& programFilesFolder)
{
    std::string path = programFilesFolder;
#ifdef _WIN32
    // The last character, not the last byte: in a double-byte code page a trail byte can be '\\'.
    const char* last = path.empty() ? nullptr : CharPrevA(path.c_str(), path.c_str() + path.size());
    // A single-byte last character ends one byte after its start. A double-byte one ends two bytes
    // after, so its trail byte isn't taken for a separator.
    const bool endsInBackslash = last != nullptr && *last == '\\' && last + 1 == path.c_str() + path.size();
#else
    const bool endsInBackslash = !path.empty() && path.back() == '\\';
#endif
    // "C:\Program Files" gets a backslash, while "D:\" keeps the one it has.
    if (!endsInBackslash)
        path += '\\';
    return path + "Orva Audio Systems\\OrvaMixer.exe";
}

std::filesystem::path mixerProgramPath()
{
#ifdef _WIN32
    if (const auto folder = platform::systemRegistry().getString(
            platform::RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion",
            "ProgramFilesDir"))
        return mixerPathUnderProgramFiles(*folder);
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    // Only the drive letter is used: "D:\WINDOWS" leads to "D:\Program Files".
    return mixerPathUnderProgramFiles(std::string(1, windows[0]) + ":\\Program Files");
#else
    return platform::installFolder() / platform::programFileName("OrvaMixer");
#endif
}

} // namespace orva::tray
