#include "orva/app/DisplayFrameRate.h"

namespace orva::app
{

double mainDisplayFrameHz(const juce::Array<juce::Displays::Display>& displays)
{
    const juce::Displays::Display* main = nullptr;
    for (const juce::Displays::Display& display : displays)
        if (main == nullptr || (display.isMain && !main->isMain))
            main = &display;
    // JUCE rounds the rate to whole hertz and treats 0 as none.
    if (main == nullptr || !main->verticalFrequencyHz.has_value() || *main->verticalFrequencyHz < 0.5)
        return unratedDisplayHz;
    return *main->verticalFrequencyHz;
}

double handOverDesktopFramePacing()
{
    // Desktop hands out its display list as const only; the list itself is an ordinary member.
    auto& displays = const_cast<juce::Displays&>(juce::Desktop::getInstance().getDisplays());
    const double frameHz = mainDisplayFrameHz(displays.displays);
    for (juce::Displays::Display& display : displays.displays)
        display.verticalFrequencyHz = slowedDisplayHz;
    return frameHz;
}

} // namespace orva::app
