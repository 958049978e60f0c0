#include "orva/app/FrameClock.h"

#include <cmath>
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
    const auto periodNs = static_cast<long>(std::lround(1e9 / juce::jlimit(1.0, 1000.0, frameHz)));
    itimerspec period{};
    period.it_interval.tv_sec = periodNs / 1000000000L;
    period.it_interval.tv_nsec = periodNs % 1000000000L;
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
