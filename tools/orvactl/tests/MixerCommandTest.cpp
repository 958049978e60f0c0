// orvactl mm against a fake mixer library: what each command prints and writes, and its exit code.

#include "Commands.h"
#include "FakeMixerLibraries.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace orva::mixerapi::testing;

// What one command left behind, taken together so that a test can show err when the exit code is
// not the expected one.
struct Ran
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the mm commands inside the test process against one fake card with two destinations:
// "Adapter" with a custom block and a signed trim, and "Analog Out 1" with a volume, a source
// selector and one source line. The pointers lead into the driver's script, so a test can set a
// value before a command and look at it afterwards.
class MixerCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeDevice& card = addDevice(driver.script(), "Orva Pico", 0x0102);
        adapter = &addDestination(card, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Adapter", "Orva Pico", 1);
        // Shows up in the line list as user 0x00010007.
        adapter->record.dwUser = 0x10000 | 7;
        block = &addControl(card, *adapter, MIXERCONTROL_CONTROLTYPE_CUSTOM, "Shared", "Shared Controls");
        // Has to match the number of bytes in value on the next line.
        block->record.Metrics.cbCustomData = 6;
        block->value = {0xde, 0xad, 0xbe, 0xef, 0x01, 0x02};
        trim = &addControl(card, *adapter, MIXERCONTROL_CONTROLTYPE_SIGNED, "Trim", "Input Trim");
        // The negative lower bound gives the tests a control whose values have to be read and
        // written as signed.
        trim->record.Bounds.lMinimum = -960;
        trim->record.Bounds.lMaximum = 60;
        out1 = &addDestination(card, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Analog Out 1", "Analog Output 1");
        volume = &addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", "Volume", 0);
        // Only the low half is expected in the list, as "driver  12"; the high half is filled so
        // that a command printing the whole word would fail the test.
        volume->record.Bounds.dwReserved[2] = 0xABCD0000 | 12;
        // Uniform with three items: one value per item for all channels together, so a read gives
        // three numbers although the line has two channels.
        source = &addControl(card, *out1, MIXERCONTROL_CONTROLTYPE_MUX, "Source", "Monitor Source",
                             MIXERCONTROL_CONTROLF_UNIFORM, 3);
        source->itemTexts = {"Analog In 1", "Analog In 2", "Digital In"};
        // Replaces all flags of the line. The active flag is not among the new ones, so the list
        // must call this line inactive.
        addSource(*out1, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Monitor 1", "Monitor 1").record.fdwLine =
            MIXERLINE_LINEF_SOURCE;
    }

    Ran run(std::vector<std::string> args, orva::platform::MixerLibraryLoader& libraries)
    {
        // Goes in before the pointers are taken below; an insertion after that could move the
        // strings and leave argv pointing at freed memory.
        args.insert(args.begin(), "orvactl");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // A new context for each run keeps an exit code from one command out of the next.
        orvactl::Context context;
        context.mixerLibraries = &libraries;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const auto ended = orvactl::parseAndRun(
            "orvactl", int(argv.size()), argv.data(),
            [&context](orvactl::Command& app)
            {
                app.requireSubcommand();
                orvactl::addMixerCommand(app, context);
            },
            orvactl::exitBadArgument);
        // Text still in stdio's buffer has to reach the captured descriptor before the output is
        // collected.
        std::fflush(stdout);
        Ran ran;
        ran.out = ::testing::internal::GetCapturedStdout();
        ran.err = ::testing::internal::GetCapturedStderr();
        // The same choice main makes, so the tests see the exit code a user would get.
        ran.exitCode = ended ? *ended : context.exitCode;
        return ran;
    }
    Ran run(std::vector<std::string> args) { return run(std::move(args), loader); }

    static std::string id(const FakeControl* control) { return std::to_string(control->record.dwControlID); }

    FakeMixerLibrary driver{fakeDriverLibraryPath()};
    // The first path is the driver's own library and the second the system's, which is empty here,
    // so only the fake driver can be found.
    FakeMixerLoader loader{fakeDriverLibraryPath(), ""};
    FakeLine* adapter = nullptr;
    FakeLine* out1 = nullptr;
    FakeControl* block = nullptr;
    FakeControl* trim = nullptr;
    FakeControl* volume = nullptr;
    FakeControl* source = nullptr;
};

TEST_F(MixerCommandTest, DevicesLinesAndControlsAreListed)
{
    Ran ran = run({"mm", "devices"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    // The count covers destinations only; the source line under "Analog Out 1" is not part of it.
    EXPECT_EQ(ran.out, "0  mid 163  pid 0x0102  2 destinations  Orva Pico\n");

    ran = run({"mm", "lines", "0"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    // Sources are listed below their destination, numbered destination.source, so 1.0 is the first
    // source of destination 1.
    EXPECT_EQ(ran.out, "0       id 0xffff0000  user 0x00010007  DST_UNDEFINED   1ch   2 controls  active    "
                       "\"Adapter\"  Orva Pico\n"
                       "1       id 0xffff0001  user 0x00000000  DST_SPEAKERS    2ch   2 controls  active    "
                       "\"Analog Out 1\"  Analog Output 1\n"
                       "  1.0   id 0x00000001  user 0x00000000  SRC_LINE        2ch   0 controls  inactive  "
                       "\"Monitor 1\"  Monitor 1\n");

    // By the beginning of the short name and by line id alike.
    for (const char* line : {"Analog", "0xffff0001", "4294901761"})
    {
        // 0xffff0001 and 4294901761 are the same id in hexadecimal and decimal. "Analog" is enough
        // because no other destination's short name begins with it.
        ran = run({"mm", "controls", "0", line});
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        // The selector's items follow it on lines of their own, while the volume has none. Control
        // ids are taken from the fake, so the expected text does not depend on how it numbers
        // them.
        EXPECT_EQ(ran.out,
                  "    " + id(volume) +
                      "  VOLUME          ---    0 items  0..65535          driver  12  \"Volume\"  Volume\n"
                      "    " +
                      id(source) +
                      "  MUX             UM-    3 items  0..65535          driver   0  \"Source\"  "
                      "Monitor Source\n"
                      "         item 0  Analog In 1\n"
                      "         item 1  Analog In 2\n"
                      "         item 2  Digital In\n")
            << line;
    }
}

TEST_F(MixerCommandTest, ValuesAreReadPerChannelAndItemSignedWhereTheControlIs)
{
    setValues(*volume, {30000, 45000});
    // Stored as 4294966336, the unsigned form of -960; the command has to turn it back because the
    // control's type is signed.
    setValues(*trim, {static_cast<DWORD>(-960)});
    setValues(*source, {0, 1, 0});
    // Four shapes of value: one number per channel, one signed number, one number per item, and
    // raw bytes in hexadecimal for the custom block.
    const std::pair<const FakeControl*, std::string> cases[] = {
        {volume, "30000 45000\n"},
        {trim, "-960\n"},
        {source, "0 1 0\n"},
        {block, "de ad be ef 01 02\n"},
    };
    for (const auto& [control, printed] : cases)
    {
        const Ran ran = run({"mm", "get", "0", id(control)});
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        EXPECT_EQ(ran.out, printed);
    }
}

TEST_F(MixerCommandTest, ValuesAreWrittenOneForAllOrOneEach)
{
    struct Case
    {
        std::vector<std::string> values;
        int exitCode;
        std::vector<DWORD> stored; // from {1, 2}
    };
    // One value goes to both channels, two values go one to each, and 0x200 is read as 512. Three
    // values for two channels, or text that is no number, end with 2 and leave the stored values
    // as they were.
    const Case cases[] = {
        {{"40000"}, 0, {40000, 40000}},
        {{"100", "0x200"}, 0, {100, 512}},
        {{"1", "2", "3"}, 2, {1, 2}},
        {{"loud"}, 2, {1, 2}},
    };
    for (const Case& c : cases)
    {
        // Set anew for each case, so that a refused write can be told from an accepted one by
        // finding 1 and 2 again.
        setValues(*volume, {1, 2});
        std::vector<std::string> args{"mm", "set", "0", id(volume)};
        args.insert(args.end(), c.values.begin(), c.values.end());
        const Ran ran = run(args);
        EXPECT_EQ(ran.exitCode, c.exitCode) << c.values[0];
        EXPECT_EQ(valuesOf(*volume), c.stored) << c.values[0];
    }
    // The minus sign must reach the command as part of the value and not be taken for an option.
    Ran ran = run({"mm", "set", "0", id(trim), "-12"});
    EXPECT_EQ(ran.exitCode, 0) << ran.err;
    EXPECT_EQ(valuesOf(*trim), std::vector<DWORD>{static_cast<DWORD>(-12)});

    // The custom block can be read but not set: the command ends with 2 and the six bytes stay.
    ran = run({"mm", "set", "0", id(block), "1"});
    EXPECT_EQ(ran.exitCode, 2);
    EXPECT_EQ(block->value, (std::vector<uint8_t>{0xde, 0xad, 0xbe, 0xef, 0x01, 0x02}));

    // The failure stays in the script from here on, so this step comes after the writes that must
    // succeed. The value is well formed, hence 1 for a refusal and not 2 for a bad argument.
    driver.script().failures["SetControlDetails"] = MIXERR_INVALVALUE;
    ran = run({"mm", "set", "0", id(volume), "7"});
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_EQ(ran.err, "orvactl: the driver refused the write\n");
    // Checked after a refused write, so the way out through an error has to close the mixer too.
    EXPECT_TRUE(driver.script().openMixers.empty()) << "every command closes the mixer it opened";
}

TEST_F(MixerCommandTest, WhatIsMissingIsSaid)
{
    FakeMixerLibrary system(fakeSystemLibraryPath()); // bound, and without devices
    // none finds no library at all, while empty finds a system library that has no devices. The
    // two must give different messages.
    FakeMixerLoader none("", "");
    FakeMixerLoader empty("", fakeSystemLibraryPath());
    struct Case
    {
        std::vector<std::string> args;
        orva::platform::MixerLibraryLoader* libraries;
        int exitCode;
        std::string err;
    };
    // Text that cannot be read as a device or control number ends with 2; a readable number or
    // name that matches nothing ends with 1. Devices count from 0, so with one card device 1 is
    // already missing.
    const Case cases[] = {
        {{"mm", "devices"}, &none, 1, "orvactl: Unable to locate mixer device driver.\n"},
        {{"mm", "devices"}, &empty, 1, "orvactl: No mixer device drivers are available.\n"},
        {{"mm", "lines", "1"}, &loader, 1, "orvactl: no mixer device 1 (1 devices)\n"},
        {{"mm", "lines", "first"}, &loader, 2, "orvactl: bad mixer device \"first\"\n"},
        {{"mm", "controls", "0", "Digital"}, &loader, 1, "orvactl: no line \"Digital\" on mixer device 0\n"},
        {{"mm", "get", "0", "999"}, &loader, 1, "orvactl: no control 999 on mixer device 0\n"},
        {{"mm", "get", "0", "Volume"}, &loader, 2, "orvactl: bad control id \"Volume\"\n"},
    };
    for (const Case& c : cases)
    {
        const Ran ran = run(c.args, *c.libraries);
        EXPECT_EQ(ran.exitCode, c.exitCode) << c.args[1];
        EXPECT_EQ(ran.err, c.err);
        // Complaints belong on standard error alone, so that a script reading the output never
        // takes one for data.
        EXPECT_EQ(ran.out, "");
    }
}

} // namespace
