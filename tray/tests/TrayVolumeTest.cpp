/*
 * Tests how TrayVolume registers hot keys, acts on presses, takes edits and stores its sets, using
 * fake mixer devices, a scratch registry and hot keys that only record what is asked of them.
 * After the start-up check, the tests add devices, start a tray and then look at recorded calls,
 * device values or stored sets. Hot key ids are 1018 + 100 * set + function, with the functions in
 * the order Vol Max, Vol Up, Vol Dn and Mute, so 1219 is Vol Up of set 2.
 */
#include "orva/tray/TrayVolume.h"

#include "ScratchRegistry.h"
#include "TrayFixture.h"
#include "orva/tray/HotKeySetStore.h"

#include <map>
#include <set>

namespace
{

using namespace orva::tray;
using namespace orva::tray::testing;
using orva::platform::FileRegistry;
using orva::platform::testing::ScratchRegistry;

// Hot keys as a desktop would grant them: a key another program holds, or one already given under
// another id, is refused.
class RecordingHotKeys : public orva::platform::GlobalHotKeys
{
public:
    bool registerHotKey(int id, uint32_t modifiers, uint32_t virtualKey) override
    {
        // Recorded before any refusal, so attempts also holds the ids that were turned down.
        attempts.push_back(id);
        const Key key{modifiers, virtualKey};
        if (heldElsewhere.count(key) != 0)
            return false;
        for (const auto& [other, held] : registered)
            if (held == key && other != id)
                return false;
        registered[id] = key;
        return true;
    }
    bool unregisterHotKey(int id) override
    {
        unregistered.push_back(id);
        return registered.erase(id) != 0;
    }
    // There is nothing to wait on; the tests deliver a press by calling hotKeyPressed themselves.
    int eventDescriptor() const override { return -1; }
    void dispatchEvents() override {}

    using Key = std::pair<uint32_t, uint32_t>;
    std::map<int, Key> registered;
    std::set<Key> heldElsewhere;
    std::vector<int> attempts;
    std::vector<int> unregistered;
};

class TrayVolumeTest : public TrayFixture
{
protected:
    // Saves the sets first so that the tray reads them from the registry, as it would in use.
    TrayVolume& startTray(const HotKeySets& stored)
    {
        saveHotKeySets(*registry, stored);
        return startTray();
    }
    TrayVolume& startTray()
    {
        tray = std::make_unique<TrayVolume>(mixer ? *mixer : makeMixer(), *registry);
        tray->start(hotKeys);
        return *tray;
    }

    // Members are destroyed in reverse order, so tray goes while the hot keys and the registry it
    // was given still exist.
    ScratchRegistry scratch{"tray"};
    FileRegistry* const registry = &scratch.registry;
    RecordingHotKeys hotKeys;
    std::unique_ptr<TrayVolume> tray;
};

// The devices build up through the test, so the third check has one of another maker beside one of
// the cards' own.
TEST_F(TrayVolumeTest, StartUpExitsWithOneUnlessADeviceReportsTheCardsMaker)
{
    // No devices.
    EXPECT_EQ(startupExitCode(makeMixer()), 1);
    EXPECT_FALSE(mixer->IsAttached());

    // Devices of another maker only.
    addCard().caps.wMid = 1;
    EXPECT_EQ(startupExitCode(makeMixer()), 1);

    // One of the cards' maker among them.
    addCard("Orva Pico");
    EXPECT_EQ(startupExitCode(makeMixer()), 0);

    // Capabilities that cannot be read do not count.
    script().failures["GetDevCaps"] = MMSYSERR_ERROR;
    EXPECT_EQ(startupExitCode(makeMixer()), 1);
}

TEST_F(TrayVolumeTest, NothingStoredRegistersNoKeys)
{
    addCard();
    TrayVolume& started = startTray();
    EXPECT_EQ(started.sets(), HotKeySets{});
    EXPECT_TRUE(hotKeys.attempts.empty());
    // True although no key was granted: it tells that registration took place, not that it took
    // any keys.
    EXPECT_TRUE(started.hotKeysRegistered());
}

TEST_F(TrayVolumeTest, OnlyActiveSetsRegisterTheirKeysAndATakenKeyIsLeftOut)
{
    FakeDevice& card = addCard();
    FakeControl& volume = addVolume(card, addOutput(card, 0), 100);
    HotKeySets sets{};
    sets[0].channels = 0b1; // keys, but inactive
    sets[0].key = {0x70, 0x71, 0x72, 0x73};
    sets[2].active = 1;
    sets[2].key = {0, 0x26, 0x28, 0x26}; // no "Vol Max"; "Mute" repeats "Vol Up"
    sets[2].modifiers = {0, modifierCtrl, modifierCtrl, modifierCtrl};
    sets[3].active = 1;
    sets[3].key = {0x41, 0, 0, 0};
    hotKeys.heldElsewhere.insert({0, 0x41});
    startTray(sets);

    // 1218 has key 0 and is not tried. 1221 repeats the Ctrl + 0x26 of 1219 and 1318 is held
    // elsewhere, so of four attempts two succeed.
    EXPECT_EQ(hotKeys.attempts, (std::vector<int>{1219, 1220, 1221, 1318}));
    EXPECT_EQ(hotKeys.registered.size(), 2u);
    EXPECT_EQ(hotKeys.registered.at(1219), (RecordingHotKeys::Key{modifierCtrl, 0x26}));
    EXPECT_EQ(hotKeys.registered.at(1220), (RecordingHotKeys::Key{modifierCtrl, 0x28}));

    // A press carrying the inactive set's id does nothing at all.
    script().calls.clear();
    EXPECT_EQ(tray->hotKeyPressed(1019), ActionResult::Done);
    EXPECT_TRUE(script().calls.empty());
    EXPECT_EQ(valuesOf(volume).at(0), 100u);
}

TEST_F(TrayVolumeTest, AnActiveSetWithoutChannelsOpensAndClosesAndChangesNothing)
{
    FakeDevice& card = addCard();
    addVolume(card, addOutput(card, 0), 100);
    HotKeySets sets{};
    sets[1].active = 1;
    sets[1].key[1] = 0x26;
    startTray(sets);
    script().calls.clear();
    EXPECT_EQ(tray->hotKeyPressed(1119), ActionResult::Done);
    EXPECT_EQ(script().callsOf("Open"), 1u);
    EXPECT_EQ(script().callsOf("Close"), 1u);
    // With no channel bit set, no line's controls are looked up, though the mixer is still opened
    // and closed.
    EXPECT_EQ(script().callsOf("GetLineControls"), 0u);
    EXPECT_EQ(script().callsOf("SetControlDetails"), 0u);
}

TEST_F(TrayVolumeTest, EachFunctionOfAnActiveSetActsOnItsMixerAndChannels)
{
    addCard("Orva Pico");
    FakeDevice& second = addCard();
    FakeLine& line = addOutput(second, 4);
    FakeControl& volume = addVolume(second, line, 100);
    FakeControl& mute = addMute(second, line, 0);
    HotKeySets sets{};
    sets[3].active = 1;
    sets[3].mixer = 1;
    sets[3].channels = 1u << 4;
    startTray(sets);

    // The presses build on one another: 100 goes up to 165, that comes down to 104, and Vol Max
    // then sets 65535, so their order matters.
    const std::pair<int, DWORD> presses[] = {{1319, 165}, {1320, 104}, {1318, 65535}};
    for (const auto& [id, expected] : presses)
    {
        EXPECT_EQ(tray->hotKeyPressed(id), ActionResult::Done);
        EXPECT_EQ(valuesOf(volume).at(0), expected) << id;
    }
    tray->hotKeyPressed(1321);
    EXPECT_EQ(valuesOf(mute).at(0), 1u);
}

TEST_F(TrayVolumeTest, TogglingASetLetsGoOfAllKeysAndTakesTheActiveOnesAgain)
{
    addCard();
    HotKeySets sets{};
    sets[0].key[3] = 0xAD;
    startTray(sets);
    EXPECT_TRUE(hotKeys.registered.empty());

    tray->toggleActive(0);
    // 4 sets times 4 functions: each id is let go, whether or not it held a key.
    EXPECT_EQ(hotKeys.unregistered.size(), 16u);
    EXPECT_EQ(hotKeys.registered.count(1021), 1u);
    EXPECT_EQ(tray->sets()[0].active, 1);

    tray->unregisterHotKeys();
    EXPECT_TRUE(hotKeys.registered.empty());
    EXPECT_FALSE(tray->hotKeysRegistered());
    // Letting go again while nothing is registered asks nothing of the desktop.
    tray->unregisterHotKeys();
    // Still 16 + 16; another full round would have made it 48.
    EXPECT_EQ(hotKeys.unregistered.size(), 32u);
}

TEST_F(TrayVolumeTest, EditsTakeEffectAtOnceAndAreSavedWhenAsked)
{
    addCard();
    startTray();
    tray->selectMixer(2, 1);
    tray->clickChannel(2, 2, true, false);
    tray->learnKey(1219, 0x75, modifierAlt | modifierShift);
    const HotKeySet& set = tray->sets()[2];
    EXPECT_EQ(set.mixer, 1u);
    EXPECT_EQ(set.channels, 0b1100u);
    EXPECT_EQ(set.key[1], 0x75u);
    EXPECT_EQ(set.modifiers[1], modifierAlt | modifierShift);
    // The registry still loads as empty sets, since the edits have changed only the tray's own
    // copy.
    EXPECT_EQ(loadHotKeySets(*registry), HotKeySets{});

    EXPECT_TRUE(tray->saveSets());
    EXPECT_EQ(loadHotKeySets(*registry), tray->sets());
}

TEST_F(TrayVolumeTest, AKeyWithoutACodeOnThisPlatformKeepsTheFunctionsKey)
{
    addCard();
    startTray();
    EXPECT_TRUE(tray->learnKey(1219, 0x75, modifierAlt));
    // Code 0 stands for a key without a code; the refusal must leave the modifiers alone too, not
    // just the key.
    EXPECT_FALSE(tray->learnKey(1219, 0, modifierCtrl | modifierShift));
    EXPECT_EQ(tray->sets()[2].key[1], 0x75u);
    EXPECT_EQ(tray->sets()[2].modifiers[1], modifierAlt);
}

} // namespace
