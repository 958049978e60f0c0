// Compiled only by the thread-safety test, which expects clang's analysis to refuse it: a read of
// guarded data without its mutex, and a function that needs the mutex called without it.

#include "orva/platform/Mutex.h"
#include "orva/platform/ThreadSafety.h"

namespace
{

struct Shared
{
    orva::platform::Mutex lock;
    int value ORVA_GUARDED_BY(lock) = 0;

    int readUnderLock() ORVA_REQUIRES(lock) { return value; }
};

} // namespace

int unguardedRead(Shared& shared)
{
    {
        const orva::platform::MutexLock held(shared.lock);
        shared.value = 1;
    }
    return shared.value + shared.readUnderLock();
}
