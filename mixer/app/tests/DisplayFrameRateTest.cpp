#include "orva/app/DisplayFrameRate.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

juce::Displays::Display displayAt(std::optional<double> rate, bool isMain)
{
    juce::Displays::Display display;
    display.verticalFrequencyHz = rate;
    display.isMain = isMain;
    return display;
}

TEST(DisplayFrameRate, FramesRunAtTheMainDisplaysRateOrACommonMonitors)
{
    struct Case
    {
        const char* name;
        std::vector<juce::Displays::Display> displays;
        double expectedHz;
    };
    const Case cases[] = {
        {"no display", {}, unratedDisplayHz},
        {"no rate", {displayAt(std::nullopt, true)}, unratedDisplayHz},
        {"rate 0", {displayAt(0.0, true)}, unratedDisplayHz},
        {"rounds to 0", {displayAt(0.4, true)}, unratedDisplayHz},
        {"the main one's", {displayAt(144.0, false), displayAt(59.94, true)}, 59.94},
        {"no main one: the first", {displayAt(75.0, false), displayAt(144.0, false)}, 75.0},
        {"main one unrated", {displayAt(144.0, false), displayAt(std::nullopt, true)}, unratedDisplayHz},
    };
    for (const Case& c : cases)
    {
        juce::Array<juce::Displays::Display> displays;
        for (const juce::Displays::Display& display : c.displays)
            displays.add(display);
        EXPECT_DOUBLE_EQ(mainDisplayFrameHz(displays), c.expectedHz) << c.name;
    }
}

} // namespace
} // namespace orva::app
