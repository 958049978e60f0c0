#pragma once

#include <filesystem>
#include <string>

namespace orva::platform
{

// Starts programs the way the shell's default verb would: a plain file name is looked up, a path is
// taken as it is. Results follow the shell's convention: greater than 32 means started, 32 or less is
// a failure code (2: file not found, 5: access denied, 8: out of resources). Nothing is ever run
// through a command interpreter.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    virtual int launch(const std::filesystem::path& file) = 0;
    // Whether a regular file of that name exists (a plain name is taken from the current folder).
    virtual bool fileExists(const std::filesystem::path& file) const = 0;
};

inline constexpr int launchSucceeded = 33;
inline constexpr int launchFileNotFound = 2;
inline constexpr int launchAccessDenied = 5;
inline constexpr int launchOutOfResources = 8;

constexpr bool launchWorked(int result)
{
    return result > 32;
}

ProgramLauncher& systemProgramLauncher();

// The program file of one of the suite's programs: "OMixer" is "OMixer.exe" on Windows.
std::filesystem::path programFileName(const std::string& program);

// The fixed folder the suite is installed in: "C:\Program Files\Orva Audio Systems" on Windows,
// the folder of the running program elsewhere.
std::filesystem::path installFolder();

} // namespace orva::platform
