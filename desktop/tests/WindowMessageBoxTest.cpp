/*
 * Checks the options boxFor builds without opening a box, so no display or click is needed. The
 * icon must pass through unchanged, and the fixed caption wins over the binding's when it is not
 * empty.
 */
#include "orva/desktop/WindowMessageBox.h"

#include <gtest/gtest.h>

namespace orva::desktop
{
namespace
{

TEST(WindowMessageBox, ShowsTheBindingsTextUnderItsOwnOrTheProgramsCaption)
{
    struct Case
    {
        juce::MessageBoxIconType icon;
        juce::String fixedCaption;
        juce::String title;
    };
    const Case cases[] = {
        {juce::MessageBoxIconType::WarningIcon, {}, "OmixerOpen"},
        {juce::MessageBoxIconType::NoIcon, {}, "OmixerOpen"},
        {juce::MessageBoxIconType::WarningIcon, "Orva Mixer", "Orva Mixer"},
    };
    for (const Case& c : cases)
    {
        const WindowMessageBox boxes(c.icon, c.fixedCaption);
        // The three escaped bytes are one UTF-8 character; the message matches only if boxFor
        // decodes them together.
        const juce::MessageBoxOptions box =
            boxes.boxFor("GetProcAddress failed \xe2\x80\x93 1", "OmixerOpen");
        EXPECT_EQ(box.getIconType(), c.icon);
        EXPECT_EQ(box.getTitle(), c.title);
        EXPECT_EQ(box.getMessage(), juce::String::fromUTF8("GetProcAddress failed \xe2\x80\x93 1"));
        // Asserted, because the next line reads button 0.
        ASSERT_EQ(box.getNumButtons(), 1);
        EXPECT_EQ(box.getButtonText(0), "OK");
    }
}

} // namespace
} // namespace orva::desktop
