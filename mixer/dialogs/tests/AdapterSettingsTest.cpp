/*
 * Drives the dialog itself with triggered clicks and checks the widgets, the model behind them and
 * what reaches the scripted driver. A triggered click is only posted, so each test runs the
 * message loop until an expected effect appears before it asserts anything. Configuration words
 * pass through CardConfigurationWords into one simulated register window, which both adapters
 * share. The same fake card serves as the clock, and reading it is what moves a store forward.
 */
#include "orva/dialogs/AdapterSettings.h"

#include "FakeStoreCard.h"
#include "ScriptedDevice.h"
#include "orva/dialogs/ConfigurationWord.h"
#include "orva/driver/CMixerAPI.h"

#include <chrono>
#include <gtest/gtest.h>

namespace orva
{
namespace
{

using testing::FakeStoreCard;
using testing::ScriptedDevice;

// Button clicks arrive through the message loop; runs it until the click has done its work.
// The bound is generous: on a loaded machine (under Wine above all) a posted message can wait seconds.
template <typename Done> bool dispatchUntil(Done done)
{
    // Uses the steady clock, so a change of the system time cannot shorten or extend the wait.
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    // Asks once more after the loop, so work finished in the last slice still counts as success at
    // the deadline.
    return done();
}

// Every adapter keeps the word of the one window; enough for the dialog's own behaviour.
class AdapterSettingsTest : public ::testing::Test
{
protected:
    // The driver reports a Sela-B and a Zephra, but the window shows identity 0x14 to both. That
    // model keeps a word whatever its firmware, so both adapters can store. The word starts as
    // none, which gives the index order and the default modes.
    void SetUp() override
    {
        device.addAdapter(0, 0x34, 0, 4);
        device.addAdapter(1, 0x2614, 0, 5);
        device.setValue(1, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_IDENTIFY), 0);
        device.registerWindow = card.window();
        card.setIdentity(0x14, 0);
        card.setWord(card::registers::configurationWord, configuration_word::none);
        api.Open();
    }

    // Must stay the first member: JUCE has to be running before any component exists and until the
    // last one is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    ScriptedDevice device;
    FakeStoreCard card;
    CMixerAPI api{device};
    // Comes after the API and the card because it refers to both; the card is passed here as the
    // clock.
    CardConfigurationWords words{api, card};
};

TEST_F(AdapterSettingsTest, LayoutAndLabels)
{
    AdapterSettings dialog(api, words);
    EXPECT_EQ(dialog.getWidth(), 332);
    EXPECT_EQ(dialog.getHeight(), 414);
    EXPECT_EQ(dialog.rowButton(0).getButtonText(), "1: Orva Sela-B in Slot 4");
    EXPECT_EQ(dialog.rowButton(1).getButtonText(), "2: Zephra 16 in Slot 5");
    EXPECT_EQ(dialog.rowButton(1).getBounds(), juce::Rectangle<int>(15, 46, 300, 24));
    EXPECT_TRUE(dialog.rowButton(0).isVisible());
    EXPECT_FALSE(dialog.rowButton(2).isVisible());
    EXPECT_TRUE(dialog.rowButton(0).getToggleState());
    // The first row is selected at the start, so there is nowhere to move up to.
    EXPECT_FALSE(dialog.moveUpButton().isEnabled());
    EXPECT_TRUE(dialog.moveDownButton().isEnabled());
    EXPECT_EQ(dialog.restartButton().getBounds(), juce::Rectangle<int>(227, 382, 85, 24));
}

TEST_F(AdapterSettingsTest, ModeButtonsFollowTheSelectedCard)
{
    AdapterSettings dialog(api, words);
    EXPECT_TRUE(dialog.channelModeGroup().isVisible());
    EXPECT_TRUE(dialog.modeButton(1).isVisible());
    EXPECT_FALSE(dialog.modeButton(2).isVisible()); // Sela-B: 2 and 4 channels only
    EXPECT_EQ(dialog.modeButton(3).getButtonText(), "16-Channel");
    EXPECT_EQ(dialog.modeButton(3).getBounds(), juce::Rectangle<int>(119, 260, 97, 24));

    dialog.rowButton(1).triggerClick();
    // Waits for both halves of the identify pulse, not just for the selection, because the log is
    // compared in full below.
    ASSERT_TRUE(dispatchUntil([&] { return device.sets().size() == 2; }));
    EXPECT_EQ(dialog.model().selectedAdapter(), 1);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(dialog.modeButton(k).isVisible()) << k;
    // The Zephra's word is none, so its mode is the default 16.
    EXPECT_TRUE(dialog.modeButton(3).getToggleState());
    // The row click sent the identify pulse to the Zephra.
    const card::ControlAddress identify = card::lineControl(card::LINE_ZEPHRA, card::CONTROL_IDENTIFY);
    const std::vector<ScriptedDevice::Set> pulse = {{1, identify, 1}, {1, identify, 0}};
    EXPECT_EQ(device.sets(), pulse);

    // Button 5 stands for 32 channels; choosing it must also release the 16-channel button.
    dialog.modeButton(5).triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return dialog.model().entry(1).channelMode == 32; }));
    EXPECT_EQ(dialog.model().entry(1).channelMode, 32);
    EXPECT_TRUE(dialog.modeButton(5).getToggleState());
    EXPECT_FALSE(dialog.modeButton(3).getToggleState());
}

TEST_F(AdapterSettingsTest, OnlyTheClickedRowsCardIsIdentified)
{
    AdapterSettings dialog(api, words);
    dialog.rowButton(1).triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return dialog.model().selectedAdapter() == 1; }));
    // Drops the pulse sent by the first click, so that the check below sees only what the second
    // click causes.
    device.clearLog();

    // Back to the Sela-B, which has no unit to identify: the Zephra that loses the selection
    // gets no pulse either.
    dialog.rowButton(0).triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return dialog.model().selectedAdapter() == 0; }));
    EXPECT_TRUE(device.sets().empty());
    EXPECT_TRUE(dialog.rowButton(0).getToggleState());
    EXPECT_FALSE(dialog.rowButton(1).getToggleState());
}

// The selection follows the card, not the row: the Sela-B moves to row 1 and stays selected, and
// the Zephra takes row 0. Moving up becomes possible because row 0 is now above the selected card.
TEST_F(AdapterSettingsTest, MoveDownRelabelsTheRows)
{
    AdapterSettings dialog(api, words);
    dialog.moveDownButton().triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return dialog.model().entry(0).position == 1; }));
    EXPECT_EQ(dialog.rowButton(0).getButtonText(), "1: Zephra 16 in Slot 5");
    EXPECT_EQ(dialog.rowButton(1).getButtonText(), "2: Orva Sela-B in Slot 4");
    EXPECT_TRUE(dialog.rowButton(1).getToggleState());
    EXPECT_TRUE(dialog.moveUpButton().isEnabled());
}

// Only the Sela-B's mode is changed by hand, yet two words are stored, since the Zephra's default
// of 16 channels in row 1 also differs from none. The words are 0x0200 and 0x1001.
TEST_F(AdapterSettingsTest, SaveStoresTheChangedWords)
{
    AdapterSettings dialog(api, words);
    dialog.modeButton(0).triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return dialog.model().entry(0).channelMode == 2; }));
    dialog.saveButton().triggerClick();
    // The list of completed stores is checked instead of the window, because the second word
    // overwrites the first there.
    ASSERT_TRUE(dispatchUntil([&] { return card.storedWords.size() == 2; }));
    // Both adapters read the one window: the Sela-B's new word first, then the Zephra's.
    const std::vector<uint32_t> stored = {configuration_word::compose(2, 0),
                                          configuration_word::compose(16, 1)};
    EXPECT_EQ(card.storedWords, stored);
}

TEST_F(AdapterSettingsTest, PaintsWithoutADisplay)
{
    AdapterSettings dialog(api, words);
    // Renders into an image without opening a window. The pixel lies near the top right corner, to
    // the right of the row buttons, which end at x = 315.
    const juce::Image image = dialog.createComponentSnapshot(dialog.getLocalBounds());
    EXPECT_EQ(image.getPixelAt(330, 2).getARGB(), 0xff3f3f3fu);
}

} // namespace
} // namespace orva
