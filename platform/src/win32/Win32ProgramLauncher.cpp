/*
 * Starts programs through the shell and supplies the Windows executable suffix and installation
 * folder. Callers share one stateless launcher object.
 */
#ifdef _WIN32

#include "orva/platform/ProgramLauncher.h"

#include <windows.h>
#include <shellapi.h>

namespace orva::platform
{
namespace
{

class Win32ProgramLauncher final : public ProgramLauncher
{
public:
    int launch(const std::filesystem::path& file) override
    {
        // A null verb asks for the file type's default action. The number is passed on unchanged:
        // above 32 means started, otherwise an error code.
        const HINSTANCE result = ShellExecuteW(nullptr, nullptr, file.c_str(), L"", nullptr, SW_SHOWDEFAULT);
        return static_cast<int>(reinterpret_cast<INT_PTR>(result));
    }

    bool fileExists(const std::filesystem::path& file) const override
    {
        // With an error code the check does not throw on a file system error; it answers false.
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    }
};

} // namespace

ProgramLauncher& systemProgramLauncher()
{
    static Win32ProgramLauncher launcher;
    return launcher;
}

std::filesystem::path programFileName(const std::string& program)
{
    return program + ".exe";
}

std::filesystem::path installFolder()
{
    return L"C:\\Program Files\\Orva Audio Systems";
}

} // namespace orva::platform

#endif
