/*
 * Runs CMixerState through real CMixerAPI bindings against a scripted fake driver, then compares
 * the values held by the fake controls, the scene text and the recorded message boxes. The fixture
 * builds the cards, gives every control a known value and opens one binding per card; files go to
 * a scratch folder. The cases cover the exact saved text, the round trip, odd and malformed
 * scenes, size limits, the number of driver reads, and saves during which the driver fails.
 */
#include "orva/legacy/scenes/CMixerState.h"

#include "FakeMixerLibraries.h"
#include "ScratchFolder.h"
#include "orva/card/MixerViewRequests.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orva::legacy::scenes
{
namespace
{

using namespace mixerapi;
using namespace mixerapi::testing;

// Two cards: the first with an output (volume, mute, meter, overload; a monitor source with a
// level and a play source), a record line with its source selectors and a converter line; the
// second with one output.
class CMixerStateTest : public ::testing::Test
{
protected:
    // The devices are scripted before the bindings open them. The control pointers kept here refer
    // to records inside the script, so the tests can set and read values without going through a
    // binding.
    void SetUp() override
    {
        FakeMixerScript& script = driver.script();
        FakeDevice& tessel = addDevice(script, "Orva Tessel");
        FakeLine& out1 = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out 1", "Output 1");
        // The final 0 leaves out the uniform flag, so this control has a value for each of the two
        // channels. Mute takes the default flags and is saved as a single value.
        volume = &addControl(tessel, out1, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
        mute = &addControl(tessel, out1, MIXERCONTROL_CONTROLTYPE_MUTE, "Mute", "Mute");
        // Meter and Overload must be missing from a saved scene and refuse values from a file.
        meter = &addControl(tessel, out1, MIXERCONTROL_CONTROLTYPE_PEAKMETER, "Meter", "Meter", 0);
        overload = &addControl(tessel, out1, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Overload", "Overload", 0);
        FakeLine& monitor = addSource(out1, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Mon 1", "Monitor 1");
        level = &addControl(tessel, monitor, orva::card::levelFaderControlType, "Level", "Level", 0);
        // The negative minimum makes the range signed: -960 and 120 are accepted, 121 is not.
        level->record.Bounds.lMinimum = -960;
        level->record.Bounds.lMaximum = 120;
        FakeLine& play = addSource(out1, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "Play 1", "Play 1");
        // Shares the short name "Volume" with its destination but sits on a wave-out source, which
        // a save leaves out. A value applied to the wrong line would show here.
        playVolume = &addControl(tessel, play, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
        FakeLine& record = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "Rec 1", "Record 1");
        // Uniform with 4 items, so its state is four flags of which at most one is set in these
        // tests.
        sourceLeft = &addControl(tessel, record, MIXERCONTROL_CONTROLTYPE_MUX, "Source Left", "Source Left",
                                 MIXERCONTROL_CONTROLF_UNIFORM, 4);
        FakeLine& zephra = addDestination(tessel, MIXERLINE_COMPONENTTYPE_DST_LINE, "Zephra", "Zephra");
        // On a destination of the line type, which a save skips together with its controls.
        zephraTrim = &addControl(tessel, zephra, MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Trim", "Trim");

        FakeDevice& pico = addDevice(script, "Orva Pico");
        FakeLine& picoOut = addDestination(pico, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Out 1", "Output 1");
        picoVolume = &addControl(pico, picoOut, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);

        resetValues();

        for (UINT device = 0; device < 2; ++device)
        {
            apis.push_back(std::make_unique<CMixerAPI>(loader, messageBox));
            ASSERT_EQ(apis.back()->Open(device, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        }
    }
    void TearDown() override
    {
        // One test closes a binding itself, so this also meets one that is already closed.
        for (auto& api : apis)
            api->Close();
    }

    // The values differ from control to control, so one written to the wrong place is noticed.
    // Source Left has its third flag set, which a scene states as item 2.
    void resetValues()
    {
        setValues(*volume, {1000, 2000});
        setValues(*mute, {1});
        setValues(*meter, {5, 6});
        setValues(*overload, {3, 4});
        setValues(*level, {static_cast<DWORD>(-60), 120});
        setValues(*playVolume, {7, 8});
        setValues(*sourceLeft, {0, 0, 1, 0});
        setValues(*zephraTrim, {9});
        setValues(*picoVolume, {11, 12});
    }

    // Each call builds a new object that borrows the bindings, so no state passes from one save or
    // restore to the next except through the driver.
    CMixerState state() { return CMixerState({apis[0].get(), apis[1].get()}, messageBox); }

    // Takes copies, and includes the controls a scene must not touch, so comparing two snapshots
    // also catches stray writes.
    std::vector<std::vector<DWORD>> everyValue() const
    {
        std::vector<std::vector<DWORD>> all;
        for (const FakeControl* control :
             {volume, mute, meter, overload, level, playVolume, sourceLeft, zephraTrim, picoVolume})
            all.push_back(valuesOf(*control));
        return all;
    }

    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / name;
        // Binary mode keeps the line ends as given. The temporary stream is destroyed at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A blank line precedes destination and source headers but not card headers. The multiplexer
    // appears as an item number, not as its four flags.
    const std::string savedScene = "[MIX: Orva Tessel]\r\n"
                                   "\r\n[DST: Out 1]\r\nVolume: 1000 2000\r\nMute: 1\r\n"
                                   "\r\n[SRC: Mon 1]\r\nLevel: -60 120\r\n"
                                   "\r\n[DST: Rec 1]\r\nSource Left: 2\r\n"
                                   "[MIX: Orva Pico]\r\n"
                                   "\r\n[DST: Out 1]\r\nVolume: 11 12\r\n";

    // Members are destroyed in reverse order, so the bindings go before the message box, loader
    // and driver they work with.
    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    RecordingMessageBox messageBox;
    std::vector<std::unique_ptr<CMixerAPI>> apis;
    const platform::testing::ScratchFolder scratch{"scenes"};
    // Refers into `scratch`, which therefore has to be declared first.
    const std::filesystem::path& folder = scratch.path();
    FakeControl *volume, *mute, *meter, *overload, *level, *playVolume, *sourceLeft, *zephraTrim, *picoVolume;
};

TEST_F(CMixerStateTest, SavesWriteableControlsOfEveryCardInOrder)
{
    EXPECT_EQ(state().SceneText(), savedScene);
}

TEST_F(CMixerStateTest, ACardWithoutBindingIsLeftOut)
{
    // Covers both kinds of skipped binding at once, a null one and a closed one; the second card
    // must still be saved.
    apis[0]->Close();
    EXPECT_EQ(CMixerState({nullptr, apis[0].get(), apis[1].get()}, messageBox).SceneText(),
              "[MIX: Orva Pico]\r\n\r\n[DST: Out 1]\r\nVolume: 11 12\r\n");
}

TEST_F(CMixerStateTest, SaveAndRestoreGiveBackEveryWriteableControl)
{
    const std::filesystem::path path = folder / "scene.oms";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(state().Save(path));
    // Taken after the save. Each writeable control in the scene is then given other values, so
    // equality at the end proves that the restore wrote them all back.
    const auto before = everyValue();

    setValues(*volume, {1, 2});
    setValues(*mute, {0});
    setValues(*level, {static_cast<DWORD>(-960), static_cast<DWORD>(-960)});
    setValues(*sourceLeft, {1, 0, 0, 0});
    setValues(*picoVolume, {0, 0});
    ASSERT_TRUE(state().Restore(path));
    EXPECT_EQ(everyValue(), before);
    EXPECT_TRUE(messageBox.shown.empty());
}

TEST_F(CMixerStateTest, HandWrittenScenesApplyWhatTheyCanPlace)
{
    // The same values as resetValues sets, expected wherever a case does not name the control.
    const std::vector<DWORD> volumeBefore = {1000, 2000};
    const std::vector<DWORD> levelBefore = {static_cast<DWORD>(-60), 120};
    const std::vector<DWORD> sourceBefore = {0, 0, 1, 0};
    std::string hugeLine = "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume:";
    // Each " 5" adds two bytes, so the line holds about five million values. The parser keeps a
    // bounded number of them and the control uses the first two.
    while (hugeLine.size() < 10 * 1024 * 1024)
        hugeLine += " 5";
    // The texts end their lines with a bare line feed, unlike saved scenes. In the multiplexer
    // cases -1 clears all four flags and 3 sets the last one.
    const struct
    {
        const char* name;
        std::string text;
        std::vector<DWORD> volume;
        std::vector<DWORD> level;
        std::vector<DWORD> sourceLeft;
    } cases[] = {
        {"one value leaves the other channel",
         "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 5\n",
         {5, 2000},
         levelBefore,
         sourceBefore},
        {"extra values are ignored",
         "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 5 6 7 8\n",
         {5, 6},
         levelBefore,
         sourceBefore},
        {"blank lines at the end",
         "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 5 6\n\n\n\r\n",
         {5, 6},
         levelBefore,
         sourceBefore},
        {"a 10 MB line", hugeLine, {5, 5}, levelBefore, sourceBefore},
        {"no line end at all",
         "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 5 6",
         {5, 6},
         levelBefore,
         sourceBefore},
        {"lines in any order",
         "[MIX: Orva Tessel]\n[DST: Rec 1]\nSource Left: 0\n[DST: Out 1]\nVolume: 5 6\n",
         {5, 6},
         levelBefore,
         {1, 0, 0, 0}},
        {"source of the current destination",
         "[MIX: Orva Tessel]\n[DST: Out 1]\n[SRC: Mon 1]\nLevel: -120 -30\n",
         volumeBefore,
         {static_cast<DWORD>(-120), static_cast<DWORD>(-30)},
         sourceBefore},
        {"multiplexer none",
         "[MIX: Orva Tessel]\n[DST: Rec 1]\nSource Left: -1\n",
         volumeBefore,
         levelBefore,
         {0, 0, 0, 0}},
        {"multiplexer item",
         "[MIX: Orva Tessel]\n[DST: Rec 1]\nSource Left: 3\n",
         volumeBefore,
         levelBefore,
         {0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        // Every case starts from the same values, so the order of the table does not matter.
        resetValues();
        state().RestoreText(c.text, "hand.oms");
        EXPECT_EQ(valuesOf(*volume), c.volume) << c.name;
        EXPECT_EQ(valuesOf(*level), c.level) << c.name;
        EXPECT_EQ(valuesOf(*sourceLeft), c.sourceLeft) << c.name;
        EXPECT_TRUE(messageBox.shown.empty()) << c.name;
    }
}

TEST_F(CMixerStateTest, MalformedOrForeignFilesChangeNothing)
{
    std::string binary(4096, '\0');
    // A fixed pattern rather than random bytes, so each run sees the same input: 0, 138, 25 and so
    // on. As 251 is prime, every 251 bytes run through all values from 0 to 250, line feeds and
    // brackets included.
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919) % 251);
    // The card and line exist, so the control line is reached, and the name is turned away because
    // it cannot fit a short name field.
    const std::string hugeName =
        "[MIX: Orva Tessel]\n[DST: Out 1]\n" + std::string(10 * 1024 * 1024, 'V') + ": 1 2\n";
    // `messages` counts the boxes expected: one for each header naming a card the machine lacks,
    // none for anything else that is passed over. Several values sit just outside a limit, such as
    // 121 for a maximum of 120 and item 4 of a multiplexer with items 0 to 3.
    const struct
    {
        const char* name;
        std::string text;
        size_t messages;
    } cases[] = {
        {"truncated header", "[MIX: Orva Tessel]\n[DST: Ou", 0},
        {"truncated value", "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 1000 20x", 0},
        {"unknown control", "[MIX: Orva Tessel]\n[DST: Out 1]\nBass: 1 2\n", 0},
        {"unknown line", "[MIX: Orva Tessel]\n[DST: Out 9]\nVolume: 1 2\n[SRC: Mon 1]\nLevel: 1 1\n", 0},
        {"source before any destination", "[MIX: Orva Tessel]\n[SRC: Mon 1]\nLevel: 1 1\n", 0},
        {"value out of range",
         "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 70000 1\n[SRC: Mon 1]\nLevel: 121 0\n", 0},
        {"multiplexer item out of range", "[MIX: Orva Tessel]\n[DST: Rec 1]\nSource Left: 4\n", 0},
        {"value beyond 32 bits", "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 99999999999 1\n", 0},
        {"line without colon", "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume 1 2\n", 0},
        {"read-only or meter control", "[MIX: Orva Tessel]\n[DST: Out 1]\nMeter: 1 1\nOverload: 0 0\n", 0},
        {"wrong card", "[MIX: Orva Tessel-e]\n[DST: Out 1]\nVolume: 1 2\n", 1},
        {"wrong card twice", "[MIX: Other]\nVolume: 1 2\n[MIX: Another]\n[DST: Out 1]\nVolume: 1 2\n", 2},
        {"case differs", "[MIX: orva tessel]\n[DST: Out 1]\nVolume: 1 2\n", 1},
        {"controls before any header", "Volume: 1 2\nMute: 0\n", 0},
        {"foreign xml scene", "<?xml version=\"1.0\"?>\n<SCENE><ADAPTER index=\"0\"/></SCENE>\n", 0},
        {"binary garbage", binary, 0},
        {"a 10 MB name", hugeName, 0},
    };
    // Taken once for the whole table, since no case may change a value; a change would also fail
    // the cases after it.
    const auto before = everyValue();
    for (const auto& c : cases)
    {
        messageBox.shown.clear();
        // Restore reports success here, because content that cannot be placed is passed over and
        // is not a failure.
        ASSERT_TRUE(state().Restore(write("bad.oms", c.text))) << c.name;
        EXPECT_EQ(everyValue(), before) << c.name;
        EXPECT_EQ(messageBox.shown.size(), c.messages) << c.name;
    }
    messageBox.shown.clear();
    // RestoreText uses the path for its messages alone, so the file need not exist.
    state().RestoreText("[MIX: Orva Tessel-e]\n", "/x/y.oms");
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Unable to locate 'Orva Tessel-e' specified in '/x/y.oms'!");
    EXPECT_EQ(messageBox.shown[0].second, "Orva Mixer");
}

#ifndef _WIN32
TEST_F(CMixerStateTest, OnlyARegularFileWithinTheLimitIsRead)
{
    // A device reports a size of 0 and never ends; a pipe without a writer blocks a plain read.
    ASSERT_EQ(::mkfifo((folder / "pipe.oms").c_str(), 0600), 0);
    // The device is reached through a link, so the check has to look at what the link leads to.
    std::filesystem::create_symlink("/dev/zero", folder / "zero.oms");
    const std::string scene = "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 1 2\n";
    // Exceeds the limit by the length of `scene`. The text in front is valid, so applying even the
    // beginning of the file would change the volume.
    const std::filesystem::path huge = write("huge.oms", scene + std::string(maxSceneFileBytes, '\n'));
    const struct
    {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {folder / "pipe.oms", "Unable to open '" + (folder / "pipe.oms").string() + "'!"},
        {folder / "zero.oms", "Unable to open '" + (folder / "zero.oms").string() + "'!"},
        {folder, "Unable to open '" + folder.string() + "'!"},
        {huge, "Unable to restore '" + huge.string() + "': the file is damaged!"},
    };
    const auto before = everyValue();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        messageBox.shown.clear();
        // Every refusal must leave the values alone and show exactly one box; the oversized file
        // has a different text from those that cannot be opened.
        EXPECT_FALSE(state().Restore(c.file));
        EXPECT_EQ(everyValue(), before);
        ASSERT_EQ(messageBox.shown.size(), 1u);
        EXPECT_EQ(messageBox.shown[0].first, c.message);
        EXPECT_EQ(messageBox.shown[0].second, "Orva Mixer");
    }
    // Exactly the limit is a scene still.
    EXPECT_TRUE(
        state().Restore(write("full.oms", scene + std::string(maxSceneFileBytes - scene.size(), '\n'))));
    EXPECT_EQ(valuesOf(*volume), (std::vector<DWORD>{1, 2}));
}
#endif

TEST_F(CMixerStateTest, RepeatedHeadersReadEachCardAndLineOnce)
{
    // The last card header of each round is the first card's, so the closing "Out 1" belongs to it
    // and not to the second card.
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "[MIX: Orva Pico]\n[MIX: Orva Tessel]\n[DST: Out 1]\n[SRC: Mon 1]\n[DST: Rec 1]\n";
    text += "[DST: Out 1]\nVolume: 5 6\n";
    // Drops the calls made while the fixture opened the bindings, so the counts below belong to
    // the restore alone.
    driver.script().calls.clear();
    ASSERT_TRUE(state().RestoreText(text, "repeated.oms"));
    EXPECT_EQ(valuesOf(*volume), (std::vector<DWORD>{5, 6}));
    EXPECT_TRUE(messageBox.shown.empty());
    // Both cards' capabilities, the first card's three destinations and the two sources of Out 1.
    EXPECT_EQ(driver.script().callsOf("GetDevCaps"), 2u);
    // The last 1 is the second card's destination: a card's destinations are read as soon as its
    // header is applied, even if no destination header follows. Rec 1 has no sources and adds
    // nothing.
    EXPECT_EQ(driver.script().callsOf("GetLineInfo"), 3u + 2u + 1u);
}

TEST_F(CMixerStateTest, AFileNamingMoreThanAFewMissingCardsIsDamagedAndAppliesNothing)
{
    const std::string applied = "[MIX: Orva Tessel]\n[DST: Out 1]\nVolume: 5 6\n";
    // Builds sections for cards that do not exist, each with a different name and a control line
    // that must reach no card.
    const auto missing = [](int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "[MIX: Orva Card " + std::to_string(i) + "]\nVolume: 1 2\n";
        return text;
    };
    // A box for each card the machine lacks, up to five; the rest of the file applies.
    ASSERT_TRUE(state().RestoreText(missing(5) + applied, "five.oms"));
    // Five is the largest number still accepted, since the restore gives up when the count exceeds
    // it.
    ASSERT_EQ(messageBox.shown.size(), 5u);
    EXPECT_EQ(messageBox.shown[4].first, "Unable to locate 'Orva Card 4' specified in 'five.oms'!");
    EXPECT_EQ(valuesOf(*volume), (std::vector<DWORD>{5, 6}));

    resetValues();
    const auto before = everyValue();
    // The valid section now comes first. It must still not be applied, which holds only if the
    // cards are counted before any control is written.
    for (const std::string& text : {applied + missing(6), applied + missing(1000)})
    {
        messageBox.shown.clear();
        EXPECT_FALSE(state().Restore(write("many.oms", text)));
        EXPECT_EQ(everyValue(), before);
        // One box for the whole file, in place of one for each missing card.
        ASSERT_EQ(messageBox.shown.size(), 1u);
        EXPECT_EQ(messageBox.shown[0].first,
                  "Unable to restore '" + (folder / "many.oms").string() + "': the file is damaged!");
    }
}

TEST_F(CMixerStateTest, FilesThatCannotBeOpenedOrWrittenSaySo)
{
    const std::filesystem::path missing = folder / "missing.oms";
    EXPECT_FALSE(state().Restore(missing));
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Unable to open '" + missing.string() + "'!");

    messageBox.shown.clear();
    // The parent folder does not exist and Save does not create it, so the write itself fails.
    EXPECT_FALSE(state().Save(folder / "no-such-folder" / "scene.oms"));
    ASSERT_EQ(messageBox.shown.size(), 1u);
    EXPECT_EQ(messageBox.shown[0].first, "Unable to Save Mixer State.");
    EXPECT_EQ(messageBox.shown[0].second, "Orva Mixer");
}

TEST_F(CMixerStateTest, ASaveDuringWhichTheDriverWentAwayLeavesTheOldSceneAsItWas)
{
    // The second line is nothing a save would produce, so any rewrite of the file is noticed.
    const std::filesystem::path path = write("scene.oms", "[MIX: Orva Tessel]\r\nthe good scene\r\n");
    // Wherever in the walk the driver is found gone: the cards, the lines, their controls, a value.
    for (const char* entry : {"GetDevCaps", "GetLineInfo", "GetLineControls", "GetControlDetails"})
    {
        SCOPED_TRACE(entry);
        // Replaces the whole list, so in each round a single driver function fails, at a different
        // depth of the walk.
        driver.script().failures = {{entry, MMSYSERR_NODRIVER}};
        messageBox.shown.clear();
        EXPECT_FALSE(state().Save(path));
        std::ifstream file(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
                  "[MIX: Orva Tessel]\r\nthe good scene\r\n");
        ASSERT_EQ(messageBox.shown.size(), 1u);
        EXPECT_EQ(messageBox.shown[0].first, "Unable to Save Mixer State.");
    }

    // Values the card refuses with the driver still there are left out, and the scene is saved.
    driver.script().failures = {{"GetControlDetails", MMSYSERR_ERROR}};
    messageBox.shown.clear();
    // An error other than a missing driver does not count as a loss, so the save goes ahead.
    EXPECT_TRUE(state().Save(path));
    EXPECT_TRUE(messageBox.shown.empty());
    std::ifstream file(path, std::ios::binary);
    // The headers stay although their values were left out. Source Left is still written, as -1,
    // because its selection starts at "none" and the failed read does not change it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}),
              "[MIX: Orva Tessel]\r\n\r\n[DST: Out 1]\r\n\r\n[SRC: Mon 1]\r\n\r\n[DST: Rec 1]\r\n"
              "Source Left: -1\r\n[MIX: Orva Pico]\r\n\r\n[DST: Out 1]\r\n");
}

} // namespace
} // namespace orva::legacy::scenes
