/*
 * Checks the icon placement in message boxes and the dark colours of message boxes and menus. The
 * icon area is computed from a text rectangle alone, while colours are looked up on an instance
 * that the fixture installs as the default look.
 */
#include "orva/app/ProgramLookAndFeel.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

class ProgramLookAndFeelTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::LookAndFeel::setDefaultLookAndFeel(&look); }
    // Runs before the members are destroyed, so JUCE is never left with a default that points to a
    // dead object.
    void TearDown() override { juce::LookAndFeel::setDefaultLookAndFeel(nullptr); }

    // Declared first so that JUCE is initialised before the look is built and shut down after it
    // is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    ProgramLookAndFeel look;
};

TEST_F(ProgramLookAndFeelTest, MessageBoxIconsStandWholeBesideTheirText)
{
    // Text areas of message boxes (text and buttons): one line, several lines, and one too low for
    // the whole icon, which then shrinks.
    for (const juce::Rectangle<int> textArea :
         {juce::Rectangle<int>(20, 20, 430, 60), juce::Rectangle<int>(20, 20, 600, 140),
          juce::Rectangle<int>(20, 20, 310, 30)})
    {
        const juce::Rectangle<float> icon = ProgramLookAndFeel::alertIconArea(textArea);
        // The icon may use only the strip at the left edge of the text area. Its width is 40 at
        // most: heights 60 and 140 give 40, and height 30 gives 30.
        const juce::Rectangle<float> room = textArea.withWidth(ProgramLookAndFeel::alertIconSpace).toFloat();
        EXPECT_TRUE(room.contains(icon)) << textArea.toString();
        EXPECT_EQ(icon.getWidth(), float(std::min(40, textArea.getHeight()))) << textArea.toString();
    }
}

TEST_F(ProgramLookAndFeelTest, MessageBoxesShareTheProgramsDarkColours)
{
    EXPECT_EQ(look.findColour(juce::AlertWindow::backgroundColourId), juce::Colour(0xff3f3f3f));
    EXPECT_EQ(look.findColour(juce::AlertWindow::textColourId), juce::Colours::white);
}

TEST_F(ProgramLookAndFeelTest, MenusAreDark)
{
    EXPECT_EQ(look.findColour(juce::PopupMenu::backgroundColourId), juce::Colour(0xff202020));
    EXPECT_EQ(look.findColour(juce::PopupMenu::textColourId), juce::Colours::white);
}

} // namespace
} // namespace orva::app
