/*
 * Drives the store of a card's configuration word through its mapped register window, on a
 * simulated machine inside the test's own process. A store writes the word and a start command,
 * and the test ticks the machine until the status settles. The outcome is then read from the
 * window, from the machine and through CMixerAPI. Stored words take effect with a restart or with
 * a new machine built from saved state, and the last tests check which state files are refused.
 */
#include "SimulatedDriver.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif
#include <vector>

namespace orva::sim
{

using namespace orva::card;
namespace
{

using testing::load;
using testing::storeReg;
using testing::StoreResult;
using testing::storeWord;

// A test must call use() before the other helpers, as the machine and its client do not exist
// until then.
class RegisterWindowTest : public ::testing::Test
{
protected:
    // The old client is dropped first, since it was opened on the machine that is replaced next.
    // This lets a test call use() twice, the second time with a saved state.
    void use(MachineDescription description, MachineState state = {})
    {
        api.reset();
        machine = std::make_unique<SimulatedMachine>(std::move(description), std::move(state));
        opener = std::make_unique<testing::MachineOpener>(*machine);
        api = std::make_unique<CMixerAPI>(*opener);
        ASSERT_EQ(api->Open(), 0);
    }
    // The fixture has no thread that ticks the machine, so the store gets this function to move it
    // on while it waits. It looks up the machine at each call.
    std::function<void()> ticking()
    {
        return [this]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            machine->tick();
        };
    }
    // Maps the window, runs one complete store and unmaps again. The 300 ms are passed on as the
    // store's time limit, so a stalled card ends in a result and not in a hang.
    StoreResult store(int adapter, uint32_t word)
    {
        void* w = api->MapAdapterMemory(adapter);
        EXPECT_NE(w, nullptr);
        const StoreResult r = storeWord(w, word, ticking(), std::chrono::milliseconds(300));
        api->UnmapAdapterMemory(adapter);
        return r;
    }
    // The request is two 4-byte words, low byte first: the adapter, then the kind. Only the low
    // bytes are filled, so both must stay below 256; fault(0, 2) sends 0 in the first word and 2
    // in the second.
    void fault(int adapter, uint32_t kind)
    {
        std::vector<uint8_t> in(8, 0);
        in[0] = uint8_t(adapter);
        in[4] = uint8_t(kind);
        ASSERT_TRUE(machine->handle(card::simulation::storeFault, in, {}, 0).ok);
    }

    // Each of the three members builds on the one before it. Destruction runs in reverse, so the
    // client goes first and the machine last.
    std::unique_ptr<SimulatedMachine> machine;
    std::unique_ptr<testing::MachineOpener> opener;
    std::unique_ptr<CMixerAPI> api;
};

TEST_F(RegisterWindowTest, WindowCarriesIdentityAndStoredWord)
{
    use(testing::machineFromFile("default.json"));
    void* w = api->MapAdapterMemory(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(load(w, card::registers::deviceId) & 0xFF, 0x30u);
    EXPECT_EQ(load(w, card::registers::firmwareRevision) & 0xFFFF, 0x0B10u);
    // With no saved state given, the window shows a word of all ones, which the failure tests
    // below use as the old value.
    EXPECT_EQ(load(w, card::registers::configurationWord), 0xFFFFFFFFu);
    EXPECT_TRUE(api->UnmapAdapterMemory(0));
    void* z = api->MapAdapterMemory(2);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(load(z, card::registers::deviceId) & 0xFF, 0x14u);
    api->UnmapAdapterMemory(2);
    // The machine has no adapter 7, and mapping it must give null and not a neighbour's window.
    EXPECT_EQ(api->MapAdapterMemory(7), nullptr);
}

TEST_F(RegisterWindowTest, StoreCompletesThroughBothBusyPhases)
{
    use(testing::machineFromFile("default.json"));
    int saved = 0;
    machine->onStored([&] { ++saved; });
    EXPECT_EQ(store(0, 0x0800), StoreResult::Completed);
    // The callback must run once for one store, neither at each busy phase nor not at all.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(machine->adapter(0)->window().storedWord(), 0x0800u);
    EXPECT_EQ(api->GetValue(0, adapterControl(CONTROL_SETTINGS_STORE_COUNT)), 1u);
    // Sela-A expects the start command without bit 14.
    EXPECT_EQ(store(1, 0x0401), StoreResult::Completed);
    // The word holds the channel mode in its second byte and the position in its low byte: 0x0401
    // is 4 << 8 | 1.
    EXPECT_EQ(machine->adapter(1)->window().storedWord(), 0x0401u);
}

TEST_F(RegisterWindowTest, FaultsMakeTheStoreFailAndKeepTheOldWord)
{
    use(testing::machineFromFile("default.json"));
    fault(0, 1); // stall
    EXPECT_EQ(store(0, 0x1000), StoreResult::Failed);
    EXPECT_EQ(machine->adapter(0)->window().storedWord(), 0xFFFFFFFFu);
    // Replaces the stall with an error, so the same store fails in another way and must leave the
    // same old word.
    fault(0, 2); // error
    EXPECT_EQ(store(0, 0x1000), StoreResult::Failed);
    EXPECT_EQ(machine->adapter(0)->window().storedWord(), 0xFFFFFFFFu);
    void* w = api->MapAdapterMemory(0);
    // After a failed store neither the error bit nor a busy bit may remain, or the next store
    // would meet a card that looks occupied.
    EXPECT_EQ(load(w, card::registers::storeStatus) &
                  (card::registers::statusError | card::registers::statusBusyMask),
              0u);
    // The window shows the old word again and not the 0x1000 that the failed store wrote to it.
    EXPECT_EQ(load(w, card::registers::configurationWord), 0xFFFFFFFFu);
    api->UnmapAdapterMemory(0);
    fault(0, 0);
    // With the fault cleared the very same store goes through, so the failures before did not
    // leave the card stuck.
    EXPECT_EQ(store(0, 0x1000), StoreResult::Completed);
}

TEST_F(RegisterWindowTest, WrongStartOrCardWithoutStoreReportsAnError)
{
    use(testing::machineFromFile("default.json"));
    void* w = api->MapAdapterMemory(0);
    // The steps are done by hand to give the card the wrong start command; the word and the
    // prepare value come before it, as the start acts on them.
    storeReg(w, card::registers::configurationWord, 0x0800);
    storeReg(w, card::registers::storePrepare, card::registers::storePrepareValue);
    storeReg(w, card::registers::storeCommand,
             card::registers::storeStartWithoutBit14); // bit 14 is set on this card
    machine->tick();
    EXPECT_NE(load(w, card::registers::storeStatus) & card::registers::statusError, 0u);
    api->UnmapAdapterMemory(0);
    // The legacy card keeps no word.
    EXPECT_EQ(store(4, 0x0800), StoreResult::Failed);
}

TEST_F(RegisterWindowTest, RestartAppliesStoredOrderAndChannelMode)
{
    use(testing::machineFromJson(R"({"adapters":[
        {"index":0,"deviceId":48,"firmwareRevision":16,"channelMode":32},
        {"index":1,"deviceId":51,"channelMode":8}]})"));
    EXPECT_EQ(api->GetDeviceID(0), 0x30);
    // Tessel-e-50 to position 1 with 8 channels, Sela-A to position 0 with 4.
    ASSERT_EQ(store(0, 8 << 8 | 1), StoreResult::Completed);
    // The two words are 0x0801 for the first card and 0x0400 for the second, so their positions do
    // not clash.
    ASSERT_EQ(store(1, 4 << 8 | 0), StoreResult::Completed);
    EXPECT_EQ(GetChannelMode(*api, 0), 32); // nothing changes before the restart
    // Written to the card at index 0; after the restart the same card is expected at index 1,
    // still with this value.
    api->SetControl(0, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME), uint32_t(-123));

    ASSERT_TRUE(machine->handle(card::simulation::restart, {}, {}, 0).ok);
    // A second client is opened after the restart, so the order and modes it reports are read from
    // the rearranged machine.
    CMixerAPI fresh(*opener);
    ASSERT_EQ(fresh.Open(), 0);
    EXPECT_EQ(fresh.GetDeviceID(0), 0x33);
    EXPECT_EQ(fresh.GetDeviceID(1), 0x30);
    EXPECT_EQ(GetChannelMode(fresh, 0), 4);
    EXPECT_EQ(GetChannelMode(fresh, 1), 8);
    // The card's mixer values went with it.
    EXPECT_EQ(int32_t(fresh.GetValue(1, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME))), -123);
}

TEST_F(RegisterWindowTest, StateSurvivesTheDaemonThroughTheStateFile)
{
    use(testing::machineFromFile("default.json"));
    ASSERT_EQ(store(0, 16 << 8 | 0), StoreResult::Completed);
    api->SetControl(1, lineControl(LINE_OUT_2, CONTROL_VOLUME), uint32_t(-250));
    platform::testing::ScratchFolder folder{"sim"};
    const auto file = folder.path() / "state.json";
    std::string error;
    ASSERT_TRUE(saveState(machine->state(), file, error)) << error;
    // A finished save leaves no temporary file beside the state file.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    StateLoadResult loaded = loadState(file);
    ASSERT_TRUE(loaded.state) << loaded.error;
    // Same description as before, now with the loaded state. Building the machine applies the
    // stored word just as a restart does, so the channel mode is 16 without another step.
    use(testing::machineFromFile("default.json"), *loaded.state);
    EXPECT_EQ(GetChannelMode(*api, 0), 16);
    EXPECT_EQ(int32_t(api->GetValue(1, lineControl(LINE_OUT_2, CONTROL_VOLUME))), -250);
    void* w = api->MapAdapterMemory(0);
    EXPECT_EQ(load(w, card::registers::configurationWord), 16u << 8);
    api->UnmapAdapterMemory(0);
}

TEST_F(RegisterWindowTest, DamagedStateFileIsRefused)
{
    platform::testing::ScratchFolder folder{"sim"};
    const auto file = folder.path() / "state.json";
    EXPECT_TRUE(loadState(file).state); // none yet: an empty state
    // The texts are a JSON document that breaks off, a card with nothing but its index, and a card
    // whose values entry has two numbers.
    for (const char* text : {"{", R"({"cards":[{"index":0}]})", R"({"cards":[{"index":0,"deviceId":48,
        "storedWord":1,"values":[[1,2]]}]})"})
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is loaded, and opening it replaces the previous text.
        std::ofstream(file) << text;
        const StateLoadResult r = loadState(file);
        EXPECT_FALSE(r.state) << text;
        EXPECT_NE(r.error.find(file.string()), std::string::npos);
    }
}

#ifndef _WIN32
TEST_F(RegisterWindowTest, AStateFileThatIsNoRegularFileOrTooLargeIsRefused)
{
    // A pipe would block the driver's start, a device would be read without end.
    platform::testing::ScratchFolder folder{"sim"};
    const auto file = folder.path() / "state.json";
    // Each case pairs the expected wording with the step that creates the file. The oversized one
    // is a complete JSON document followed by spaces, 12 bytes over the limit, so its size is the
    // one reason to refuse it.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"not a regular file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"not a regular file", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"larger than",
         [&] { std::ofstream(file) << R"({"cards":[]})" << std::string(maxStateFileBytes, ' '); }},
    };
    for (const auto& [problem, plant] : cases)
    {
        // The pipe and the link can be created only where nothing exists. Removing takes away the
        // link itself, not its target, and a missing file on the first round is no error.
        std::filesystem::remove(file);
        plant();
        const StateLoadResult r = loadState(file);
        EXPECT_FALSE(r.state) << problem;
        EXPECT_NE(r.error.find(file.string() + ": " + problem), std::string::npos) << r.error;
    }
}
#endif

} // namespace
} // namespace orva::sim
