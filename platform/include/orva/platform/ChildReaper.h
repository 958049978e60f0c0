#pragma once

// POSIX: reaping the programs a process starts, through the signals that interrupt the wait.

#include <optional>
#include <sys/types.h>

namespace orva::platform
{

// Waits for `child` to end; its wait status, or none (errno says why) when it cannot be waited for.
std::optional<int> waitForChild(pid_t child);

// Reaps `child` on a detached thread once it ends, so that nobody waits for it and it never
// lingers as a zombie.
void reapWhenDone(pid_t child);

} // namespace orva::platform
