#pragma once

// A mutex that the thread-safety analysis knows as a capability (the standard library's is not
// annotated), and the scoped lock it is taken with, which condition variables wait on.

#include "orva/platform/ThreadSafety.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace orva::platform
{

class ORVA_CAPABILITY("mutex") Mutex
{
private:
    friend class MutexLock;
    std::mutex native;
};

// Holds a mutex for its scope; it may give it up and take it again in between.
class ORVA_SCOPED_CAPABILITY MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) ORVA_ACQUIRE(mutex) : held(mutex.native) {}
    ~MutexLock() ORVA_RELEASE() {}

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void unlock() ORVA_RELEASE() { held.unlock(); }
    void lock() ORVA_ACQUIRE() { held.lock(); }

    // Gives the mutex up until `condition` is notified (or wakes without cause) and takes it again:
    // the caller checks what it waits for in a loop.
    void wait(std::condition_variable& condition) { condition.wait(held); }
    // The same, waking at `deadline` at the latest; false once the deadline has passed.
    bool waitUntil(std::condition_variable& condition, std::chrono::steady_clock::time_point deadline)
    {
        return condition.wait_until(held, deadline) == std::cv_status::no_timeout;
    }

private:
    std::unique_lock<std::mutex> held;
};

} // namespace orva::platform
