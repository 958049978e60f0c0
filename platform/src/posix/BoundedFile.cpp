#include "orva/platform/BoundedFile.h"

#include "orva/platform/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::platform
{

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::missing : FileRead::failed;
    struct stat status
    {
    };
    if (::fstat(fd.get(), &status) != 0)
        return FileRead::failed;
    if (!S_ISREG(status.st_mode))
        return FileRead::notRegular;
    std::string text;
    std::size_t length = 0;
    const std::size_t reported = status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0;
    text.resize(std::min(reported, maxBytes) + 1);
    for (;;)
    {
        if (length == text.size())
        {
            if (length > maxBytes)
                return FileRead::tooLarge;
            text.resize(std::min(std::max<std::size_t>(2 * length, 4096), maxBytes + 1));
        }
        const ssize_t n = ::read(fd.get(), text.data() + length, text.size() - length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FileRead::failed;
        if (n == 0)
            break;
        length += static_cast<std::size_t>(n);
    }
    if (length > maxBytes)
        return FileRead::tooLarge;
    text.resize(length);
    bytes = std::move(text);
    return FileRead::read;
}

} // namespace orva::platform
