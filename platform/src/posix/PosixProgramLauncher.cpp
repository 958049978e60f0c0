#include "orva/platform/ChildReaper.h"
#include "orva/platform/ProgramLauncher.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace orva::platform
{
namespace
{

bool isExecutableFile(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

// A plain name is searched along PATH, then in the current folder; a name with a folder part is
// used as given.
std::filesystem::path resolve(const std::filesystem::path& file)
{
    // A name such as ./tool has a folder part and so skips the search.
    if (file.has_parent_path())
        return file;
    if (const char* path = std::getenv("PATH"); path != nullptr)
    {
        std::string_view rest(path);
        while (true)
        {
            const size_t colon = rest.find(':');
            // Without a further colon the count is npos, so this takes the whole rest; empty
            // entries are skipped.
            const std::string_view dir = rest.substr(0, colon);
            if (!dir.empty())
            {
                const std::filesystem::path candidate = std::filesystem::path(dir) / file;
                if (isExecutableFile(candidate))
                    return candidate;
            }
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
    }
    const std::filesystem::path local = std::filesystem::current_path() / file;
    // An empty path tells launch that nothing was found, so a plain name matching only
    // non-executable files is reported as not found, not as access denied.
    return isExecutableFile(local) ? local : std::filesystem::path();
}

int failureCode(int error);

// 0 when the file can be run, else the failure code.
int runnableCheck(const std::filesystem::path& file)
{
    struct stat info
    {
    };
    if (::stat(file.c_str(), &info) != 0)
        return failureCode(errno);
    // Folders can pass the X_OK test too, so the file type is tested first.
    if (!S_ISREG(info.st_mode))
        return launchAccessDenied;
    return ::access(file.c_str(), X_OK) == 0 ? 0 : failureCode(errno);
}

int failureCode(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return launchFileNotFound;
    case EACCES:
    case EPERM:
    case ENOEXEC:
        return launchAccessDenied;
    default:
        return launchOutOfResources;
    }
}

class PosixProgramLauncher final : public ProgramLauncher
{
public:
    int launch(const std::filesystem::path& file) override
    {
        const std::filesystem::path program = resolve(file);
        if (program.empty())
            return launchFileNotFound;
        if (const int refused = runnableCheck(program); refused != 0)
            return refused;
        const std::string programText = program.string();
        char* argv[] = {const_cast<char*>(programText.c_str()), nullptr};
        pid_t pid = 0;
        const int error = ::posix_spawn(&pid, programText.c_str(), nullptr, nullptr, argv, environ);
        if (error != 0)
            return failureCode(error);
        // Started programs run on their own.
        reapWhenDone(pid);
        return launchSucceeded;
    }

    bool fileExists(const std::filesystem::path& file) const override
    {
        // With an error code argument the test yields false on failure instead of throwing.
        std::error_code error;
        return std::filesystem::is_regular_file(file, error);
    }
};

} // namespace

ProgramLauncher& systemProgramLauncher()
{
    static PosixProgramLauncher launcher;
    return launcher;
}

std::filesystem::path programFileName(const std::string& program)
{
    return program;
}

std::filesystem::path installFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link can't be read, the current folder stands in.
    return error ? std::filesystem::current_path() : self.parent_path();
}

} // namespace orva::platform
