/*
 * Checks that an installed face keeps its name, height and plain style, and that a missing one
 * still yields a font of the wanted height and boldness.
 */
#include "orva/desktop/DialogFont.h"

#include <gtest/gtest.h>

namespace orva::desktop
{
namespace
{

TEST(DialogFont, KeepsAnInstalledFaceAndStandsInForAMissingOneOffWindows)
{
    const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    // An empty list stops the test here, as the next line takes its first entry.
    ASSERT_FALSE(installed.isEmpty());
    const juce::String present = installed[0];

    const juce::Font kept = dialogFont(present, 12.0f);
    EXPECT_EQ(kept.getTypefaceName(), present);
    EXPECT_EQ(kept.getHeight(), 12.0f);
    EXPECT_FALSE(kept.isBold());

    const juce::Font standIn = dialogFont("No Such Face Here", 14.0f, juce::Font::bold);
#ifdef _WIN32
    // The system's font mapper stands in.
    EXPECT_EQ(standIn.getTypefaceName(), "No Such Face Here");
#else
    // Only the face is swapped; the height and style checked below must be those asked for.
    EXPECT_EQ(standIn.getTypefaceName(), standInFace);
#endif
    EXPECT_EQ(standIn.getHeight(), 14.0f);
    EXPECT_TRUE(standIn.isBold());
}

} // namespace
} // namespace orva::desktop
