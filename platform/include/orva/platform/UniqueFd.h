#pragma once

// POSIX: the one owner of a file descriptor, closed when the owner goes. Move-only, so a descriptor
// is closed exactly once whichever path gives it up.

#include <unistd.h>
#include <utility>

namespace orva::platform
{

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int descriptor) : fd(descriptor) {}
    ~UniqueFd() { reset(); }

    UniqueFd(UniqueFd&& other) noexcept : fd(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }

    // Closes the descriptor held, if any, and takes `descriptor` instead.
    void reset(int descriptor = -1)
    {
        if (fd >= 0 && fd != descriptor)
            ::close(fd);
        fd = descriptor;
    }

    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd, -1); }

private:
    int fd = -1;
};

} // namespace orva::platform
