#include "orva/app/FrameClock.h"

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace orva::app
{
namespace
{

void paintEveryWindow()
{
    for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
        if (juce::ComponentPeer* peer = juce::ComponentPeer::getPeer(i))
            peer->performAnyPendingRepaintsNow();
}

} // namespace

struct FrameClock::Ticks
{
    int fd = -1;
    std::function<void()> onFrame;
};

FrameClock::FrameClock(juce::Component&, double frameHz, std::function<void()> onFrame)
    : ticks(std::make_unique<Ticks>())
{
    ticks->onFrame = std::move(onFrame);
    ticks->fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    jassert(ticks->fd >= 0);
    if (ticks->fd < 0)
        return;
    // The pace JUCE gave its windows: the rate in whole hertz, the period in whole milliseconds (16 ms
    // at 60 Hz, to which the 16 ms poll is fitted).
    const int periodMs = 1000 / juce::jlimit(1, 1000, juce::roundToInt(frameHz));
    itimerspec period{};
    period.it_interval.tv_sec = periodMs / 1000;
    period.it_interval.tv_nsec = static_cast<long>(periodMs % 1000) * 1000000L;
    period.it_value = period.it_interval;
    ::timerfd_settime(ticks->fd, 0, &period, nullptr);
    Ticks* t = ticks.get();
    juce::LinuxEventLoop::registerFdCallback(ticks->fd,
                                             [t](int fd)
                                             {
                                                 // Frames missed while the loop was busy are not caught up.
                                                 uint64_t expirations = 0;
                                                 if (::read(fd, &expirations, sizeof(expirations)) < 0)
                                                     return;
                                                 t->onFrame();
                                                 paintEveryWindow();
                                             });
}

FrameClock::~FrameClock()
{
    if (ticks->fd < 0)
        return;
    juce::LinuxEventLoop::unregisterFdCallback(ticks->fd);
    ::close(ticks->fd);
}

} // namespace orva::app
