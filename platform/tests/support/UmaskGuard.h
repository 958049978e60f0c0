#pragma once

#include <sys/stat.h>

namespace orva::platform::testing
{

// Sets the process's umask for the life of the guard.
class UmaskGuard
{
public:
    explicit UmaskGuard(mode_t mask) : previous(::umask(mask)) {}
    ~UmaskGuard() { ::umask(previous); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    const mode_t previous;
};

} // namespace orva::platform::testing
