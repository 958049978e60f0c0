/*
 * Runs a callback when a descriptor becomes readable, through JUCE's Linux event loop, from
 * construction to destruction. With a negative descriptor, or on another platform, it does
 * nothing.
 */
#include "orva/tray/gui/DescriptorWatch.h"

#include <juce_events/juce_events.h>

namespace orva::tray
{

DescriptorWatch::DescriptorWatch(int descriptor, std::function<void()> onReadable) : descriptor(descriptor)
{
#if JUCE_LINUX
    if (descriptor >= 0)
        juce::LinuxEventLoop::registerFdCallback(descriptor,
                                                 [callback = std::move(onReadable)](int) { callback(); });
#else
    juce::ignoreUnused(onReadable);
#endif
}

DescriptorWatch::~DescriptorWatch()
{
#if JUCE_LINUX
    if (descriptor >= 0)
        juce::LinuxEventLoop::unregisterFdCallback(descriptor);
#endif
}

} // namespace orva::tray
