/*
 * Runs MainComponent against a scripted device and checks its tabs, polling, rate combo, settings
 * and scenes. The environment replaces the clock, the Vanta override, quitting and the exit code
 * with fixture members, so a test moves time by changing a number and reads the outcome from
 * counters and the device's log. Tests clear that log just before the action they check, because
 * construction already talks to the device. A last test covers the toolbar item factory on its
 * own.
 */
#include "orva/app/MainComponent.h"

#include "ScriptedDevice.h"
#include "orva/app/MixerCommands.h"
#include "orva/app/StartupDispatch.h"
#include "orva/app/toolbar/OrvaToolbarItemFactory.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/panels/widgets/PanelFonts.h"
#include "orva/scene/SceneFormat.h"

#include <gtest/gtest.h>

namespace orva::app
{

using namespace orva::card;
namespace
{

using orva::testing::ScriptedDevice;

// Sets up four adapters at indexes 0, 1, 3 and 5. The gaps matter: tab positions and adapter
// numbers differ, so code that mixes them up fails. With the override off, tab 1 is adapter 3.
class MainComponentTest : public ::testing::Test
{
protected:
    MainComponentTest()
    {
        device.addAdapter(0, 0x28);
        device.setValue(0, adapterControl(CONTROL_FIRMWAREREV), 9);
        device.addAdapter(1, 0x24); // legacy: no tab
        device.addAdapter(3, 0x33);
        device.addAdapter(5, 12564); // Vanta: a tab only with the override
        // Adapter 1 is left out because it gets no tab and so needs no rate or control blocks.
        for (int adapter : {0, 3, 5})
        {
            device.setValue(adapter, adapterControl(CONTROL_CLOCKRATE_SELECT), 48000);
            device.setBytes(adapter, adapterControl(CONTROL_FAST_SHARED_CONTROLS),
                            std::vector<uint8_t>(SharedControlsBlock::size(), 0));
            device.setBytes(adapter, adapterControl(CONTROL_SLOW_SHARED_CONTROLS),
                            std::vector<uint8_t>(SharedControlsBlock::size(), 0));
        }
    }

    MainComponentEnvironment environment()
    {
        MainComponentEnvironment env;
        env.deviceOpener = &device;
        // The callbacks capture the fixture, not copies of its values, so a change to now or vanta
        // is seen by components that already exist. The fixture outlives them, as they are locals
        // of the test bodies.
        env.milliseconds = [this] { return now; };
        env.vantaOverride = [this] { return vanta; };
        env.quit = [this] { ++quits; };
        env.setExitCode = [this](int code) { exitCode = code; };
        env.liveProgram = false;
        return env;
    }

    size_t slowReads(int adapter) const
    {
        return device.countGets(adapter, adapterControl(CONTROL_SLOW_SHARED_CONTROLS));
    }
    size_t fastReads(int adapter) const
    {
        return device.countGets(adapter, adapterControl(CONTROL_FAST_SHARED_CONTROLS));
    }

    // Declared first, so JUCE is up before the other members are built and goes down after them.
    juce::ScopedJuceInitialiser_GUI juce;
    ScriptedDevice device;
    uint32_t now = 5000;
    bool vanta = false;
    int quits = 0;
    int exitCode = 0;
};

TEST_F(MainComponentTest, OneTabPerServedAdapterWithItsLabel)
{
    MainComponent main(environment());
    ASSERT_NE(main.deviceChannel(), nullptr);
    ASSERT_EQ(main.tabCount(), 2);
    // Captions count from one: adapter 0 is shown as 1 and adapter 3 as 4.
    EXPECT_EQ(main.tabCaption(0), "1: Orva Tessel-e");
    EXPECT_EQ(main.tabCaption(1), "4: Orva Sela-A");
    EXPECT_EQ(main.tabAdapters(), (std::vector<int>{0, 3}));
    EXPECT_EQ(main.currentAdapter(), 0);
    EXPECT_EQ(quits, 0);

    // A second component is built because the check is on the tabs a new one gets; the first was
    // made with the override off.
    vanta = true;
    MainComponent withVanta(environment());
    EXPECT_EQ(withVanta.tabAdapters(), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(withVanta.tabCaption(2), "6: Orva OT-TB");
}

TEST_F(MainComponentTest, NothingToShowEndsTheProgramWithMinusTwo)
{
    // Adapters 1 and 5 stay present, but one is legacy and the other is Vanta without the
    // override, so no tab is left.
    device.removeAdapter(0);
    device.removeAdapter(3);
    MainComponent main(environment());
    EXPECT_EQ(main.deviceChannel(), nullptr);
    EXPECT_EQ(exitCode, exitNoAdapterTab);
    EXPECT_EQ(quits, 1);

    device.presentDevices.clear();
    MainComponent noDriver(environment());
    EXPECT_EQ(noDriver.deviceChannel(), nullptr);
    // The counter runs on across both components: one request from each.
    EXPECT_EQ(quits, 2);
}

TEST_F(MainComponentTest, PollsOnlyTheShownAdapterSlowAtMostEvery250Ms)
{
    MainComponent main(environment());
    // Construction runs the first tick at once, with the slow block.
    EXPECT_EQ(slowReads(0), 1u);
    EXPECT_EQ(fastReads(0), 0u);
    now += 100;
    main.pollNow();
    EXPECT_EQ(fastReads(0), 1u);
    // 100 + 150 = 250 ms since the first slow read, so the limit is inclusive: at exactly 250 the
    // slow block is due again.
    now += 150;
    main.pollNow();
    EXPECT_EQ(slowReads(0), 2u);
    // Adapter 3 has a tab, but hasn't been shown yet, so neither of its blocks may have been read.
    EXPECT_EQ(slowReads(3) + fastReads(3), 0u);

    main.selectTab(1);
    now += 16;
    main.pollNow();
    EXPECT_EQ(fastReads(3), 1u);
    EXPECT_EQ(quits, 0);
}

TEST_F(MainComponentTest, TheRateLabelUsesTheProgramFont)
{
    MainComponent main(environment());
    juce::ComboBox* combo = main.rateSelectCombo();
    ASSERT_NE(combo, nullptr);
    const juce::Label* label = nullptr;
    // The label has no accessor, so it is looked up among the combo's siblings by its text.
    for (juce::Component* sibling : combo->getParentComponent()->getChildren())
        if (auto* l = dynamic_cast<juce::Label*>(sibling); l != nullptr && l->getText() == "Rate Select:")
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFont().getTypefaceName(), applicationFont().getTypefaceName());
    EXPECT_TRUE(label->getFont().isBold());
}

TEST_F(MainComponentTest, RateComboFollowsTheCardAndWritesOnlyTheShownAdapter)
{
    MainComponent main(environment());
    juce::ComboBox* combo = main.rateSelectCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->getSelectedId(), 2);
    EXPECT_EQ(combo->getText(), "48.0 kHz");

    // A poll that finds 32000 leaves the combo on item 2. A poll does follow the card to a rate
    // the combo offers, as the end of the next test shows with 48000.
    device.setValue(0, adapterControl(CONTROL_CLOCKRATE_SELECT), 32000);
    main.pollNow();
    EXPECT_EQ(combo->getSelectedId(), 2);

    main.selectTab(1);
    // Cleared after the tab change, so that only the write caused by the combo is compared.
    device.clearLog();
    // The synchronous notification runs the listener inside this call, so the write is in the log
    // by the next line. Item 4 stands for 96000, and it must go to adapter 3 alone.
    combo->setSelectedId(4, juce::sendNotificationSync);
    EXPECT_EQ(device.sets(),
              (std::vector<ScriptedDevice::Set>{{3, adapterControl(CONTROL_CLOCKRATE_SELECT), 96000}}));
}

TEST_F(MainComponentTest, AChoiceOnItsWayThroughTheMessageLoopIsNotUndoneByAPoll)
{
    MainComponent main(environment());
    juce::ComboBox* combo = main.rateSelectCombo();
    ASSERT_NE(combo, nullptr);
    device.clearLog();
    // A pick in the pop-up reaches the listeners through the message loop; a poll comes first.
    combo->setSelectedId(4, juce::sendNotificationAsync);
    // The card still says 48000 here. If this poll put the combo back to item 2, the waiting
    // listener would read that ID when it runs and the pick of 96000 would be lost.
    main.pollNow();
    // Runs the message loop for 50 ms so that the queued change reaches the listener.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
    EXPECT_EQ(device.sets(),
              (std::vector<ScriptedDevice::Set>{{0, adapterControl(CONTROL_CLOCKRATE_SELECT), 96000}}));
    // The display follows the card: one that kept its rate shows it again.
    device.setValue(0, adapterControl(CONTROL_CLOCKRATE_SELECT), 48000);
    main.pollNow();
    EXPECT_EQ(combo->getSelectedId(), 2);
}

TEST_F(MainComponentTest, DriverLossAsksToQuitAndTheTickFinishes)
{
    MainComponent main(environment());
    device.failEverything = true;
    main.pollNow();
    // Exactly one request is expected from the failing tick, and pollNow must return normally
    // after it.
    EXPECT_EQ(quits, 1);
}

TEST_F(MainComponentTest, ShowFlagsComeFromSettingsAndButtons)
{
    MainComponent main(environment());
    juce::PropertySet settings;
    // ShowRecord is left out of the settings on purpose: a missing key has to leave its button on.
    settings.setValue("ShowPlay", false);
    settings.setValue("Zoom", -1.0);
    main.loadSettings(settings);
    EXPECT_FALSE(main.showFlags().play);
    EXPECT_FALSE(main.showButton(toolbar_ids::showPlay)->getToggleState());
    EXPECT_TRUE(main.showButton(toolbar_ids::showRecord)->getToggleState());

    // triggerClick only posts the click, so the message loop has to run before the result can be
    // checked.
    main.showButton(toolbar_ids::showRecord)->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    EXPECT_FALSE(main.showFlags().record);
    EXPECT_FALSE(main.showButton(toolbar_ids::showRecord)->getToggleState());

    juce::PropertySet saved;
    main.saveSettings(saved);
    // Each fallback is the opposite of the expected value, or another number for the zoom, so a
    // key that was never saved fails the check.
    EXPECT_FALSE(saved.getBoolValue("ShowRecord", true));
    EXPECT_FALSE(saved.getBoolValue("ShowPlay", true));
    EXPECT_TRUE(saved.getBoolValue("ShowAdapter", false));
    EXPECT_DOUBLE_EQ(saved.getDoubleValue("Zoom", 0), -1.0);
}

TEST_F(MainComponentTest, StoredZoomOutsideTheOfferedRangeFallsBackToAutomatic)
{
    // Pairs of stored value and expected zoom. 0.4 and 2.5 lie outside 0.5 to 2.0 and give -1, the
    // automatic setting, as does text that is no number; the two limits themselves are kept.
    const std::pair<juce::var, float> cases[] = {{0.0, -1.0f},  {-2.0, -1.0f}, {0.4, -1.0f},
                                                 {2.5, -1.0f},  {"x", -1.0f},  {0.5, 0.5f},
                                                 {1.25, 1.25f}, {2.0, 2.0f},   {-1.0, -1.0f}};
    for (const auto& [stored, zoom] : cases)
    {
        MainComponent main(environment());
        // No case expects 1.0, so a load that left the zoom alone would be caught.
        main.setZoom(1.0f);
        juce::PropertySet settings;
        settings.setValue("Zoom", stored);
        main.loadSettings(settings);
        EXPECT_EQ(main.zoom(), zoom) << stored.toString();
        juce::PropertySet saved;
        main.saveSettings(saved);
        EXPECT_DOUBLE_EQ(saved.getDoubleValue("Zoom", 99), zoom) << stored.toString();
    }
    // The scale belongs to the desktop, not to one component, so it is put back to 1 after the
    // last case.
    juce::Desktop::getInstance().setGlobalScaleFactor(1.0f);
}

TEST_F(MainComponentTest, ScenesAndDefaultsWalkEveryTab)
{
    MainComponent main(environment());
    device.clearLog();
    main.restoreDefaults();
    EXPECT_EQ(device.sets(),
              (std::vector<ScriptedDevice::Set>{{0, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0},
                                                {3, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0}}));

    juce::XmlElement root(scene::sceneTag);
    main.saveScene(root);
    ASSERT_EQ(root.getNumChildElements(), 2);
    // Child 1 belongs to the second tab, and its Card attribute holds the adapter index 3, not the
    // tab position.
    EXPECT_EQ(root.getChildElement(1)->getIntAttribute("Card"), 3);

    // Only the element naming adapter 3 matches a tab; the adapter-7 element is ignored.
    auto scene = juce::parseXML(R"(<Scene><Adapter Card="7" DeviceID="51"/><Adapter Card="3" DeviceID="51">
        <LINE_ADAPTER><CONTROL_CLOCKRATE_SELECT Value="44100"/></LINE_ADAPTER></Adapter></Scene>)");
    device.clearLog();
    main.restoreScene(*scene);
    // The order is part of the check: the mixer lock is written as 0 before the rate. Adapter 0
    // has a tab but no element in the scene, so it gets no write.
    EXPECT_EQ(device.sets(),
              (std::vector<ScriptedDevice::Set>{{3, adapterControl(CONTROL_MIXER_LOCK), 0},
                                                {3, adapterControl(CONTROL_CLOCKRATE_SELECT), 44100}}));
}

// Gives the factory the target it requires while ignoring whatever the items report.
class NullToolbarTarget : public ToolbarTarget
{
public:
    void rateChosen(uint32_t) override {}
    void showButtonToggled(int, bool) override {}
};

TEST(ToolbarIcons, ArchiveHoldsTheSceneIconsAsDrawings)
{
    // This test has no fixture, so it must start JUCE itself, before any component or drawing is
    // made.
    juce::ScopedJuceInitialiser_GUI juce;
    NullToolbarTarget target;
    OrvaToolbarItemFactory factory(target, nullptr);
    for (const char* name : {"document-open.svg", "document-save-as.svg"})
    {
        const std::unique_ptr<juce::Drawable> icon = factory.icon(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_FALSE(icon->getDrawableBounds().isEmpty()) << name;
    }
    EXPECT_EQ(factory.icon("missing.svg"), nullptr);

    juce::Array<int> items;
    factory.getDefaultItemSet(items);
    // The negative IDs are JUCE's own: -1 is a separator bar, -2 a spacer and -3 a flexible
    // spacer. The positive ones are the program's items.
    EXPECT_EQ(items, (juce::Array<int>{-1, 1, 2, -1, 5, -1, 7, 8, 9, -1, -3, -2, -1}));
    std::unique_ptr<juce::ToolbarItemComponent> open(factory.createItem(toolbar_ids::open));
    ASSERT_NE(open, nullptr);
    // ID 3 is not in the default set, and the factory answers it with null instead of an item.
    EXPECT_EQ(factory.createItem(3), nullptr);
}

} // namespace
} // namespace orva::app
