#include "orva/app/DisplayFrameRate.h"

namespace orva::app
{

int rateUnratedDisplays(juce::Array<juce::Displays::Display>& displays)
{
    int changed = 0;
    for (juce::Displays::Display& display : displays)
    {
        // JUCE rounds the rate to whole hertz and treats 0 as none.
        if (display.verticalFrequencyHz.has_value() && *display.verticalFrequencyHz >= 0.5)
            continue;
        display.verticalFrequencyHz = unratedDisplayHz;
        ++changed;
    }
    return changed;
}

void rateUnratedDesktopDisplays()
{
    // Desktop hands out its display list as const only; the list itself is an ordinary member.
    auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
    rateUnratedDisplays(displays.displays);
}

} // namespace orva::app
