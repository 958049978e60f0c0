#include "orva/app/FrameClock.h"

namespace orva::app
{

// JUCE's Windows frames come from the display's own vertical blank, and it paints after them.
struct FrameClock::Ticks
{
    juce::VBlankAttachment frames;
};

FrameClock::FrameClock(juce::Component& component, double, std::function<void()> onFrame)
    : ticks(std::make_unique<Ticks>(Ticks{juce::VBlankAttachment(&component, std::move(onFrame))}))
{
}

FrameClock::~FrameClock() = default;

} // namespace orva::app
