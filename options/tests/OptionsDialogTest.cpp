/*
 * Runs the real dialog over DriverOptions and the fake device list, checking first what it shows
 * and then what its controls do. Both tests enumerate the cards before building the dialog, which
 * then opens on the first one. Triggered clicks and the typed text are awaited through the message
 * loop, while steps and row selection are checked straight after the call. Closing and restarting
 * only raise counters in the fixture.
 */
#include "orva/options/OptionsDialog.h"

#include "FakeDeviceList.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{

using namespace orva::options;
using orva::options::testing::card;
using orva::options::testing::FakeDeviceList;

// Clicks arrive through the message loop; runs it until the click has done its work.
// The bound is generous: on a loaded machine (under Wine above all) a posted message can wait seconds.
template <typename Done> bool dispatchUntil(Done done)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tested before each 10 ms slice, so a change that has already happened costs
    // no wait.
    while (!done() && std::chrono::steady_clock::now() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    // Asks once more, so that work finished in the last slice before the deadline still counts.
    return done();
}

class OptionsDialogTest : public ::testing::Test
{
protected:
    // Declared first so that JUCE is running before the other members are built and shuts down
    // after they are gone.
    juce::ScopedJuceInitialiser_GUI gui;
    // The first card stores MIDI on, against its model's default of off, and a DeviceCount of 32,
    // which allows counts up to 16. The second stores nothing and shows its defaults.
    FakeDeviceList devices{{card("PCI\\VEN_1E7B&DEV_0030", "PCI bus 3, device 0, function 0", 3,
                                 {{"MIDI", 1}, {"DeviceCount", 32}, {"NumWaveDevices", 10}}),
                            card("PCI\\VEN_1E7B&DEV_0033", "PCI bus 5, device 0, function 0")}};
    std::vector<OptionsMessage> messages;
    // Comes after devices and messages because it uses both, the second through the callback.
    DriverOptions options{devices, [this](const OptionsMessage& m) { messages.push_back(m); }};
    int restarts = 0, closes = 0;
};

TEST_F(OptionsDialogTest, ShowsTheFirstCardWithItsControlsAndHidesTheChannelModes)
{
    options.enumerate();
    OptionsDialog dialog(
        options, [this] { ++restarts; }, [this] { ++closes; });
    EXPECT_EQ(dialog.getWidth(), 315);
    EXPECT_EQ(dialog.getHeight(), 218);
    EXPECT_EQ(dialog.cardList().getModel()->getNumRows(), 2);
    EXPECT_EQ(dialog.cardList().getSelectedRow(), 0);
    EXPECT_EQ(dialog.topologyBox().getButtonText(), "Topology Driver");
    EXPECT_EQ(dialog.midiBox().getButtonText(), "MIDI Driver");
    EXPECT_TRUE(dialog.topologyBox().getToggleState());
    EXPECT_TRUE(dialog.midiBox().getToggleState());
    EXPECT_EQ(dialog.waveField().getText(), "10");
    const std::pair<const char*, juce::Component*> ids[] = {
        {"1000", &dialog.cardList()},  {"1001", &dialog.topologyBox()},   {"1002", &dialog.midiBox()},
        {"1003", &dialog.waveField()}, {"1008", &dialog.restartButton()}, {"1009", &dialog.waveUpDown()},
        {"2", &dialog.closeButton()}};
    // findChildWithID looks at direct children only, so each control has to sit directly in the
    // dialog, not in a nested panel.
    for (const auto& [id, control] : ids)
        EXPECT_EQ(dialog.findChildWithID(id), control) << id;
    for (const char* hidden : {"1004", "1005", "1006", "1007"})
    {
        // Asserts because the next line dereferences the result; these controls must exist and yet
        // stay invisible.
        ASSERT_NE(dialog.findChildWithID(hidden), nullptr) << hidden;
        EXPECT_FALSE(dialog.findChildWithID(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(dialog.restartButton().getButtonText(), "Restart Windows");
    EXPECT_EQ(dialog.closeButton().getButtonText(), "Close");
    int visibleChildren = 0;
    for (auto* child : dialog.getChildren())
        visibleChildren += child->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleChildren, 9);         // list, two boxes, field, arrows, two labels, two buttons
    EXPECT_EQ(devices.cards[0].writes, 1); // the stored count is kept in step once on loading
}

TEST_F(OptionsDialogTest, ClicksKeysAndTheListDriveTheLoadedCard)
{
    options.enumerate();
    OptionsDialog dialog(
        options, [this] { ++restarts; }, [this] { ++closes; });

    dialog.midiBox().triggerClick();
    // The fixture stores MIDI, so at() finds it from the first pass on; for a name not stored it
    // would throw.
    ASSERT_TRUE(dispatchUntil([&] { return devices.cards[0].settings.at("MIDI") == 0; }));
    EXPECT_FALSE(dialog.midiBox().getToggleState());

    dialog.waveField().setText("99", true);
    // Waits for the corrected text: 99 is over the limit of 16, so the field is rewritten and 16
    // is stored.
    ASSERT_TRUE(dispatchUntil([&] { return dialog.waveField().getText() == "16"; }));
    EXPECT_EQ(devices.cards[0].settings.at("NumWaveDevices"), 16u);
    dialog.waveUpDown().onStep(-1);
    EXPECT_EQ(dialog.waveField().getText(), "15");
    EXPECT_EQ(devices.cards[0].settings.at("NumWaveDevices"), 15u);

    // Card 1 has no settings, so MIDI goes back on by its model's default and the count to 8,
    // replacing the off and 15 left by card 0.
    dialog.cardList().selectRow(1);
    EXPECT_EQ(options.currentCard(), 1);
    EXPECT_TRUE(dialog.midiBox().getToggleState());
    EXPECT_EQ(dialog.waveField().getText(), "8");
    EXPECT_EQ(devices.cards[1].writes, 0);

    // Escape is reported as handled at once, but the close callback is awaited through the loop
    // like a click.
    EXPECT_TRUE(dialog.keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    ASSERT_TRUE(dispatchUntil([&] { return closes == 1; }));
    dialog.restartButton().triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return restarts == 1; }));
    EXPECT_TRUE(messages.empty());
}

} // namespace
