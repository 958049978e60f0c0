#include "orva/app/ProgramQuit.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
#include "orva/platform/UniqueFd.h"

#include <fcntl.h>
#include <unistd.h>
#endif

namespace orva::app
{

#if JUCE_LINUX
namespace
{

void keepRunLoopAwake()
{
    static int readEnd = -1;
    if (readEnd >= 0)
        return;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd = ends[0];
    const platform::UniqueFd writeEnd(ends[1]);
    // The byte is never read: the descriptor stays readable until the program ends.
    juce::LinuxEventLoop::registerFdCallback(readEnd, [](int) {});
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = ::write(writeEnd.get(), &wake, 1);
}

} // namespace
#endif

void quitProgram()
{
    juce::JUCEApplicationBase::quit();
#if JUCE_LINUX
    keepRunLoopAwake();
#endif
}

} // namespace orva::app
