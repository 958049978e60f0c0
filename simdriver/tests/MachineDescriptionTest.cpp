/*
 * Checks how a machine description in JSON becomes a list of adapters, both from text through
 * parseMachine and from a file through loadMachine. Each returns a result holding an optional
 * machine and an error text, and the tests look at the one that fits the case. The bad inputs are
 * matched by part of the error text, which names the offending key with its path or the file. The
 * last test stands apart and covers the rule that decides by device id and firmware whether a
 * configuration is stored.
 */
#include "orva/sim/MachineDescription.h"

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orva::sim
{
namespace
{

TEST(MachineDescriptionTest, ShippedMachinesLoad)
{
    const std::filesystem::path dir(ORVA_MACHINES_DIR);
    for (const char* name :
         {"default.json", "legacy.json", "vanta.json", "tessel-e-firmware-8.json", "empty.json"})
    {
        const MachineLoadResult r = loadMachine(dir / name);
        // EXPECT lets the remaining files be tried after a failure, and the message carries the
        // loader's own reason.
        EXPECT_TRUE(r.machine.has_value()) << name << ": " << r.error;
    }
    const MachineLoadResult def = loadMachine(dir / "default.json");
    ASSERT_TRUE(def.machine);
    // The size has to be asserted before adapters[0] is used, and the optional unit before it is
    // dereferenced; otherwise a wrong file would end in undefined behaviour instead of a failed
    // test.
    ASSERT_EQ(def.machine->adapters.size(), 5u);
    EXPECT_EQ(def.machine->adapters[0].deviceId, 0x30);
    ASSERT_TRUE(def.machine->adapters[0].unit);
    EXPECT_EQ(def.machine->adapters[0].unit->deviceId, 38);
    EXPECT_EQ(def.machine->adapters[0].olinkModule, 1);
}

TEST(MachineDescriptionTest, DefaultsFillWhatIsNotGiven)
{
    // Gives just the two keys that are required, as the error cases below confirm for index. The
    // other fields then show their defaults: channel mode 16, no unit and no OLink module.
    const MachineLoadResult r = parseMachine(R"({"adapters":[{"index":2,"deviceId":40}]})");
    ASSERT_TRUE(r.machine);
    const AdapterDescription& a = r.machine->adapters.at(0);
    EXPECT_EQ(a.index, 2);
    EXPECT_EQ(a.channelMode, 16);
    EXPECT_FALSE(a.unit);
    EXPECT_EQ(a.olinkModule, 0);
}

TEST(MachineDescriptionTest, BadFilesNameTheKey)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // The messages are fragments looked up with find, so "must be 2" stands for the start of a
    // longer text. Keys are given as a path with array positions: a bad kind in the first input of
    // the first adapter is adapters[0].inputs[0].kind. The last case breaks off in the middle of
    // the array and has no key to name.
    const Case cases[] = {
        {R"({"adapters":[{"index":0,"deviceId":40,"colour":1}]})", "\"adapters[0].colour\": unknown key"},
        {R"({"cards":[]})", "\"cards\": unknown key"},
        {R"({"adapters":[{"index":0,"deviceId":"40"}]})", "\"adapters[0].deviceId\": must be an integer"},
        {R"({"adapters":[{"index":0,"deviceId":40,"channelMode":12}]})",
         "\"adapters[0].channelMode\": must be 2"},
        {R"({"adapters":[{"index":9,"deviceId":40}]})", "\"adapters[0].index\": must lie between 0 and 7"},
        {R"({"adapters":[{"deviceId":40}]})", "\"adapters[0].index\": is required"},
        {R"({"adapters":[{"index":1,"deviceId":40},{"index":1,"deviceId":41}]})",
         "\"adapters[1].index\": is used twice"},
        {R"({"adapters":[{"index":0,"deviceId":40,"unit":{"firmwareRevision":3}}]})",
         "\"adapters[0].unit.deviceId\": is required"},
        {R"({"adapters":[{"index":0,"deviceId":40,"unit":{"deviceId":38,"speed":1}}]})",
         "\"adapters[0].unit.speed\": unknown key"},
        {R"({"adapters":[{"index":0,"deviceId":40,"inputs":[{"source":0,"kind":"hum"}]}]})",
         "\"adapters[0].inputs[0].kind\": must be"},
        {R"({"adapters":[{"index":0,"deviceId":40,"storesConfiguration":1}]})",
         "\"adapters[0].storesConfiguration\": must be true or false"},
        {R"({"adapters":{}})", "\"adapters\": must be an array"},
        {R"({"adapters":[)", "not valid JSON"},
    };
    for (const Case& c : cases)
    {
        const MachineLoadResult r = parseMachine(c.json);
        EXPECT_FALSE(r.machine) << c.json;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.json << " gave " << r.error;
    }
}

TEST(MachineDescriptionTest, AtMostEightAdapters)
{
    std::string json = R"({"adapters":[)";
    // Indexes run only from 0 to 7, so the ninth adapter has to reuse one: 8 % 8 is 0. The
    // expected text shows that the excess number is reported, and not the repeated index.
    for (int i = 0; i < 9; ++i)
        json += std::string(i ? "," : "") + R"({"index":)" + std::to_string(i % 8) + R"(,"deviceId":40})";
    json += "]}";
    EXPECT_NE(parseMachine(json).error.find("at most eight"), std::string::npos);
}

TEST(MachineDescriptionTest, MissingFileIsReported)
{
    const MachineLoadResult r = loadMachine("/nonexistent/machine.json");
    EXPECT_FALSE(r.machine);
    EXPECT_NE(r.error.find("/nonexistent/machine.json"), std::string::npos);
}

#ifndef _WIN32
TEST(MachineDescriptionTest, OnlyARegularFileWithinTheLimitIsRead)
{
    // A pipe would block the driver's start, a device would be read without end.
    const platform::testing::ScratchFolder scratch{"machine"};
    const std::filesystem::path dir = scratch.path();
    // The pipe must really exist, or the loader would fail for a missing file and the case would
    // prove nothing about file types.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    // Fifteen bytes of valid JSON followed by as many spaces as the limit allows make the file
    // fifteen bytes too long. The content would parse, so its size is the one reason left to
    // refuse it.
    std::ofstream(dir / "huge.json") << R"({"adapters":[]})" << std::string(maxMachineFileBytes, ' ');
    const std::pair<const char*, const char*> cases[] = {
        {"pipe.json", "not a regular file"},
        {"zero.json", "not a regular file"},
        {"huge.json", "larger than"},
    };
    for (const auto& [name, problem] : cases)
    {
        const MachineLoadResult r = loadMachine(dir / name);
        EXPECT_FALSE(r.machine) << name;
        // The error has to start its reason right after the full path and a colon, so that the
        // user can tell which file was refused and why.
        EXPECT_NE(r.error.find((dir / name).string() + ": " + problem), std::string::npos) << r.error;
    }
}
#endif

TEST(MachineDescriptionTest, StoringFollowsDeviceAndFirmware)
{
    // The shift binds tighter than the bitwise or, so the argument has 12 in its low byte and 10
    // in the next: 2560 + 12 = 2572. Device 0x28 changes its answer between 10 and 11 in that
    // upper byte. The 0x30, 0x33 and 0x2714 store already at the low values tried here, and 0x20
    // does not even at 99.
    EXPECT_FALSE(storesConfigurationByDefault(0x28, 12 | 10 << 8));
    EXPECT_TRUE(storesConfigurationByDefault(0x28, 12 | 11 << 8));
    EXPECT_TRUE(storesConfigurationByDefault(0x30, 13));
    EXPECT_TRUE(storesConfigurationByDefault(0x33, 1));
    EXPECT_TRUE(storesConfigurationByDefault(0x2714, 1));
    EXPECT_FALSE(storesConfigurationByDefault(0x20, 99));
}

} // namespace
} // namespace orva::sim
