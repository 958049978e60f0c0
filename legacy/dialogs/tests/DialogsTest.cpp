/*
 * Builds the two dialogs without showing a window and reads their labels back by control id. The
 * about box gets its texts from the real composeAboutTexts, so these tests also cover how the
 * composed rows meet the box's fixed set of labels.
 */
#include "orva/legacy/dialogs/CAboutDlg.h"
#include "orva/legacy/dialogs/CPlay1Timing.h"

#include <gtest/gtest.h>

namespace orva::legacy::dialogs
{
namespace
{

class DialogsTest : public ::testing::Test
{
protected:
    // Starts JUCE's GUI before each test body and shuts it down only after the dialogs local to
    // that body are destroyed.
    juce::ScopedJuceInitialiser_GUI gui;
};

AboutTexts textsWithRows(int count)
{
    AboutFacts facts;
    facts.buildDate = "Sep 25 2017";
    facts.notice = "Notice";
    for (int i = 0; i < count; ++i)
    {
        CardFacts card;
        card.deviceId = 41; // the longest model name
        card.serial = 0x246211C8;
        card.pcbRevision = 2;
        facts.cards.push_back(card);
    }
    return composeAboutTexts(facts);
}

TEST_F(DialogsTest, AboutBoxShowsEightRowsAndCopiesEverything)
{
    const AboutTexts texts = textsWithRows(10); // a row per card
    juce::String copied;
    // The constructor calls the writer itself, so the text is already captured when the next line
    // runs.
    CAboutDlg box(texts, [&](const juce::String& text) { copied = text; });

    EXPECT_EQ(copied.toStdString(), texts.supportText);
    EXPECT_EQ(box.itemText(200), "Orva Mixer Version: 2.00 Build 23i");
    EXPECT_EQ(box.itemText(204), "Orva Tessel-e-SRC Serial Number: 2406330456 Rev: B");
    EXPECT_EQ(box.itemText(212), "Firmware Version: 0.0   Date: Dec 00, 2000");
    EXPECT_EQ(box.itemText(211), box.itemText(204)); // the eighth row
    EXPECT_EQ(box.itemText(220), "Notice");
    EXPECT_EQ(box.itemText(199), "");
    // The support text keeps the two cards the box has no room for.
    EXPECT_EQ(copied.length() - copied.replace("Tessel-e-SRC", "").length(), 10 * 12);
}

TEST_F(DialogsTest, AboutBoxLeavesUnusedRowsEmptyAndFitsItsLines)
{
    const AboutTexts texts = textsWithRows(1);
    // An empty writer is allowed; the constructor then skips the copy and the system clipboard
    // stays untouched.
    CAboutDlg box(texts, {});
    EXPECT_EQ(box.itemText(205), "");
    EXPECT_EQ(box.itemText(219), "");
    for (juce::Component* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
        {
            // Narrowed to at most 80 % the text still fits its line, and the line lies in the box.
            const float needed = label->getFont().getStringWidthFloat(label->getText());
            EXPECT_LE(needed * 0.8f, static_cast<float>(label->getWidth())) << label->getText();
            EXPECT_TRUE(box.getLocalBounds().contains(label->getBounds())) << label->getText();
        }
}

TEST_F(DialogsTest, Play1TimingPutsEachFigureBesideItsCaption)
{
    CPlay1Timing dialog({"2048", "256", "80000", "242%"});
    EXPECT_EQ(dialog.itemText(1007), "2048");
    EXPECT_EQ(dialog.itemText(1008), "256");
    EXPECT_EQ(dialog.itemText(1010), "80000");
    EXPECT_EQ(dialog.itemText(1011), "242%");
    // 1009 lies inside the id range but belongs to no row, so the lookup must come back empty.
    EXPECT_EQ(dialog.itemText(1009), "");
}

} // namespace
} // namespace orva::legacy::dialogs
