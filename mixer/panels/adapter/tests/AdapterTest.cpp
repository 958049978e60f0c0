/*
 * Checks the adapter panel as a JUCE component over a scripted device: its pixel layout for
 * several device ids, the way from a button click to a device write, the way from a status block
 * to the displays, and what it reads when shown. Clicks pass through the message loop, so a test
 * has to dispatch messages before it looks for the write. Blocks are handed to updateFromBlock()
 * directly and are visible as soon as it returns.
 */
#include "orva/panels/adapter/Adapter.h"

#include "ScriptedDevice.h"

#include <chrono>
#include <gtest/gtest.h>

namespace orva
{
namespace
{

using testing::ScriptedDevice;
namespace c = adapter_commands;

// Button clicks arrive through the message loop; runs it until the click has done its work.
// The bound is generous: on a loaded machine (under Wine above all) a posted message can wait seconds.
template <typename Done> bool dispatchUntil(Done done)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < giveUpAt)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    // Asks once more, so a click that finished during the last slice still counts.
    return done();
}

class AdapterTest : public ::testing::Test
{
protected:
    std::unique_ptr<Adapter> panel(uint16_t deviceId)
    {
        // Adapter 1 is used so that a panel addressing index 0 by mistake would not find its
        // device.
        device.addAdapter(1, deviceId);
        api.Open();
        return std::make_unique<Adapter>(api, 1);
    }
    std::vector<juce::Button*> commandButtons(const Adapter& a)
    {
        std::vector<juce::Button*> found;
        // The displays are buttons too, so the cast alone would count them; the command id
        // property picks out the ones that act.
        for (auto* child : a.getChildren())
            if (auto* b = dynamic_cast<juce::Button*>(child);
                b && b->getProperties().contains(commandIdProperty))
                found.push_back(b);
        return found;
    }

    // Declared first, so JUCE is running before the other members exist and shuts down after them.
    // Panels are locals of the tests and are gone before that.
    juce::ScopedJuceInitialiser_GUI gui;
    ScriptedDevice device;
    CMixerAPI api{device};
};

TEST_F(AdapterTest, TesselE50Layout)
{
    auto a = panel(48);
    EXPECT_EQ(a->getWidth(), 218);
    ASSERT_NE(a->buttonFor(c::rateLock), nullptr);
    // Two columns of 105 start at 4 and 111, leaving 2 between them and 2 at the right edge of
    // 218. Rows are 20 high and 21 apart.
    EXPECT_EQ(a->buttonFor(c::rateLock)->getBounds(), juce::Rectangle<int>(4, 69, 105, 20));
    EXPECT_EQ(a->buttonFor(c::trueLock)->getBounds(), juce::Rectangle<int>(4, 90, 105, 20));
    EXPECT_EQ(a->trueLockProgress().getBounds(), juce::Rectangle<int>(111, 90, 105, 20));
    EXPECT_EQ(a->frequencyDisplay(0).getBounds(), juce::Rectangle<int>(111, 48, 105, 20));
    EXPECT_EQ(a->buttonFor(4099)->getBounds(), juce::Rectangle<int>(4, 146, 105, 20));
    EXPECT_EQ(a->buttonFor(4111)->getButtonText(), "AES50");
    EXPECT_EQ(a->buttonFor(4111)->getY(), 146 + 12 * 21);
    // Sources end at 146 + 13 * 21 = 419; the converter header follows 14 lower.
    EXPECT_EQ(a->buttonFor(4125)->getBounds(), juce::Rectangle<int>(4, 433 + 20 + 21, 105, 20));
    EXPECT_EQ(a->srcRatioDisplay(7).getBounds(), juce::Rectangle<int>(111, 474 + 7 * 21, 105, 20));
    EXPECT_EQ(a->getHeight(), 474 + 8 * 21);
    // Every button carries its id and one handler serves them all.
    EXPECT_EQ(commandButtons(*a).size(), 2u + 13u + 8u);
}

TEST_F(AdapterTest, ZephraNCentresItsButtonsAndAddsIdentify)
{
    auto a = panel(24596);
    // A centred button starts at (218 - 105) / 2, rounded down from 56.5 to 56.
    EXPECT_EQ(a->buttonFor(4118)->getBounds(), juce::Rectangle<int>(56, 146, 105, 20));
    EXPECT_EQ(a->buttonFor(4119)->getY(), 167);
    // The two sources end at 146 + 2 * 21 = 188, and 28 more gives 216.
    EXPECT_EQ(a->buttonFor(c::identify)->getBounds(), juce::Rectangle<int>(56, 188 + 14 + 14, 105, 20));
    EXPECT_EQ(a->getHeight(), 216 + 21);
}

TEST_F(AdapterTest, ZephraTrimRows)
{
    auto a = panel(10004);
    juce::Button* first = a->buttonFor(4133);
    ASSERT_NE(first, nullptr);
    // 6 OT-TB sources from 146, then 14, then the header.
    const int header = 146 + 6 * 21 + 14;
    // Trim buttons are narrower but end at 121 + 95 = 216, the same right edge as the displays.
    EXPECT_EQ(first->getBounds(), juce::Rectangle<int>(121, header + 21, 95, 20));
    EXPECT_EQ(first->getButtonText(), "+4 dBu");
    EXPECT_EQ(first->findColour(juce::TextButton::buttonColourId), juce::Colour(0xff205e7b));
    // Eight channels give two input trims, 4133 and 4134, and two output trims, 4141 and 4142,
    // hence four rows in the height below.
    EXPECT_EQ(a->buttonFor(4135), nullptr);
    EXPECT_NE(a->buttonFor(4142), nullptr);
    EXPECT_EQ(a->getHeight(), header + 21 + 4 * 21);
}

TEST_F(AdapterTest, ClickWritesAndShowsTheNewState)
{
    auto a = panel(40);
    a->buttonFor(4101)->triggerClick();
    ASSERT_TRUE(dispatchUntil([&] { return !device.sets().empty(); }));
    ASSERT_EQ(device.sets().size(), 1u);
    // 4101 is the third Tessel source, so the write is 256 + 2.
    EXPECT_EQ(device.sets()[0].value, 258u);
    EXPECT_TRUE(a->buttonFor(4101)->getToggleState());
}

TEST_F(AdapterTest, StatusBlockReachesTheDisplays)
{
    auto a = panel(48);
    card::SharedControlsBlock b;
    b.setHasStatusFields(true);
    b.setMeasuredSampleRate(44100);
    // Source 12 is the last of the thirteen names on this card.
    b.setCurrentClockSource(12);
    b.setTrueLockEnabled(1);
    b.setTrueLockStatus(0x14);
    b.setDigitalInSrcRatio(1, 0x10000);
    a->updateFromBlock(b);
    EXPECT_EQ(a->frequencyDisplay(0).getButtonText(), "44.1 kHz");
    EXPECT_EQ(a->frequencyDisplay(0).findColour(juce::TextButton::buttonColourId), juce::Colour(0xff00ff00));
    EXPECT_EQ(a->currentSourceDisplay().getButtonText(), "AES50");
    EXPECT_EQ(a->trueLockProgress().getText(), "Working");
    EXPECT_DOUBLE_EQ(a->trueLockProgress().getProgress(), 0.6);
    EXPECT_EQ(a->srcRatioDisplay(0).getButtonText(), "1.000 : 1");
    EXPECT_TRUE(a->buttonFor(c::trueLock)->getToggleState());
}

TEST_F(AdapterTest, ShownAgainItReadsTheSlowBlockAtOnce)
{
    card::SharedControlsBlock slow;
    slow.setHasStatusFields(true);
    slow.setMeasuredSampleRate(96000);
    // The bytes are stored under the slow block's control, so the panel can fetch them itself
    // without updateFromBlock().
    device.setBytes(1, card::adapterControl(card::CONTROL_SLOW_SHARED_CONTROLS),
                    std::vector<uint8_t>(slow.data(), slow.data() + slow.size()));
    auto a = panel(40);
    device.clearLog();
    a->setVisible(true); // made a visible child with its view: the view's first poll follows
    EXPECT_EQ(device.countGets(1, card::adapterControl(card::CONTROL_SLOW_SHARED_CONTROLS)), 0u);
    // Only a show that follows a hide reads the block. The count stays at 1 after the last hide,
    // which reads nothing.
    a->setVisible(false);
    a->setVisible(true);
    EXPECT_EQ(device.countGets(1, card::adapterControl(card::CONTROL_SLOW_SHARED_CONTROLS)), 1u);
    EXPECT_EQ(a->frequencyDisplay(0).getButtonText(), "96.0 kHz");
    a->setVisible(false);
    EXPECT_EQ(device.countGets(1, card::adapterControl(card::CONTROL_SLOW_SHARED_CONTROLS)), 1u);
}

TEST_F(AdapterTest, PaintsWithoutADisplay)
{
    auto a = panel(48);
    // The snapshot paints the panel and its children into an image, so the drawing code runs
    // without a window.
    const juce::Image image = a->createComponentSnapshot(a->getLocalBounds());
    EXPECT_EQ(image.getWidth(), 218);
}

} // namespace
} // namespace orva
