/*
 * Checks that rateUnratedDisplays gives a rate to displays that report none or one too low to use,
 * and leaves the others alone.
 */
#include "orva/app/DisplayFrameRate.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

TEST(DisplayFrameRate, OnlyDisplaysWithoutARateGetOne)
{
    const std::optional<double> reported[] = {std::nullopt, 0.0, 0.4, 59.94, 144.0};
    const double expected[] = {unratedDisplayHz, unratedDisplayHz, unratedDisplayHz, 59.94, 144.0};
    juce::Array<juce::Displays::Display> displays;
    for (const std::optional<double>& rate : reported)
    {
        juce::Displays::Display display;
        display.verticalFrequencyHz = rate;
        displays.add(display);
    }
    // The three are the missing rate, 0.0 and 0.4.
    EXPECT_EQ(rateUnratedDisplays(displays), 3);
    for (int i = 0; i < displays.size(); ++i)
    {
        ASSERT_TRUE(displays[i].verticalFrequencyHz.has_value()) << i;
        EXPECT_DOUBLE_EQ(*displays[i].verticalFrequencyHz, expected[i]) << i;
    }
    // A second run finds nothing to change, so the replacement rate itself counts as a valid one.
    EXPECT_EQ(rateUnratedDisplays(displays), 0);
}

} // namespace
} // namespace orva::app
