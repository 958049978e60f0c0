#include "orva/platform/AtomicFile.h"

#include "orva/platform/UniqueFd.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orva::platform
{

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         unsigned mode)
{
    // mkstemp creates the name with O_CREAT | O_EXCL, so a link planted under it is never followed.
    std::string pattern = file.string() + ".XXXXXX";
    UniqueFd temporary(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!temporary.valid())
    {
        error = file.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    const int fd = temporary.get();
    // mkostemp's 0600 is subject to the umask; the file gets exactly the mode asked for.
    ::fchmod(fd, static_cast<mode_t>(mode));
    size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += size_t(n);
    }
    const int savedErrno = written == bytes.size() ? 0 : errno;
    const bool flushed = written == bytes.size() && ::fsync(fd) == 0;
    const int flushErrno = flushed ? 0 : (savedErrno != 0 ? savedErrno : errno);
    temporary.reset();
    if (!flushed || std::rename(pattern.c_str(), file.c_str()) != 0)
    {
        const int reason = flushed ? errno : flushErrno;
        ::unlink(pattern.c_str());
        error = file.string() + ": cannot be written (" + std::strerror(reason != 0 ? reason : EIO) + ")";
        return false;
    }
    return true;
}

} // namespace orva::platform
