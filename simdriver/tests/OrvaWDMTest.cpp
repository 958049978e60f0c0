/*
 * Exercises a mixer library through its exported mixer calls while a simulated machine, described
 * by legacy.json, answers behind a socket. A second client, CMixerAPI, talks to the same machine,
 * so a value written on one side is read back or heard on the other. Callbacks put what they
 * receive into Notifications objects under a lock, and the test's thread waits there for a given
 * message and id. The machine must be served, and its socket folder put into the environment,
 * before a mixer is opened. Mixers opened through the fixture are closed again in TearDown, while
 * the machine is still served.
 */
#include "OrvaWDMLibrary.h"
#include "SimulatedDriver.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/MultimediaMixer.h"
#include "orva/platform/SocketDeviceFile.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orva::sim
{

using namespace orva::card;
namespace
{

namespace mm = platform::mm;

// What a callback receives, waited for on the test's thread.
struct Notifications
{
    // Guards entries. A test that reads entries directly has to take it too, because the callback
    // can append at the same moment.
    std::mutex lock;
    std::condition_variable arrived;
    // One received call. The id is the callback's first parameter, which the tests compare with a
    // control id for a control change and with a line id for a line change.
    struct Entry
    {
        HMIXER mixer;
        UINT message;
        DWORD_PTR instance, id;
    };
    std::vector<Entry> entries;

    // The instance value given at open is the address of the Notifications object, so that object
    // must stay at its place for as long as calls can arrive. The second message parameter is
    // dropped.
    static void callback(HMIXER mixer, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
    {
        auto* self = reinterpret_cast<Notifications*>(instance);
        std::lock_guard guard(self->lock);
        self->entries.push_back({mixer, message, instance, param1});
        self->arrived.notify_all();
    }
    // Waits until a notification of this kind and id came; the deadline only keeps a broken
    // build from hanging.
    bool waitFor(UINT message, DWORD_PTR id)
    {
        std::unique_lock guard(lock);
        // The predicate searches the whole history, so a notification that came before the wait
        // still counts. Entries are not consumed: a second wait for the same message and id
        // returns at once, and a test that needs a new one has to use another id or a fresh
        // object.
        return arrived.wait_for(guard, std::chrono::seconds(20),
                                [&]
                                {
                                    for (const Entry& e : entries)
                                        if (e.message == message && e.id == id)
                                            return true;
                                    return false;
                                });
    }
};

// A callback that holds its thread on its first call until the test lets it go.
struct HeldCallback
{
    // Filled only after the release, through its own lock, so an entry here shows that the
    // callback got past the hold.
    Notifications heard;
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;

    // The first call parks here until released is set. Later calls find it already set, so they
    // pass straight through and are recorded like the first.
    static void callback(HMIXER mixer, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2)
    {
        auto* self = reinterpret_cast<HeldCallback*>(instance);
        {
            std::unique_lock guard(self->lock);
            self->entered = true;
            self->changed.notify_all();
            // Waiting gives up the lock, which lets the test's thread see entered and later set
            // released. There is no deadline, so the thread stays here until the test lets it go.
            self->changed.wait(guard, [&] { return self->released; });
        }
        // The instance is replaced by the address of heard, since Notifications::callback casts it
        // to its own type. The inner scope has ended by now, so the two locks are not held
        // together.
        Notifications::callback(mixer, message, reinterpret_cast<DWORD_PTR>(&self->heard), param1, param2);
    }
};

// A callback that closes its own mixer at its first call.
struct SelfClosingCallback
{
    // Comes first because the test fills this struct by position in a brace list.
    testing::OrvaWDMLibrary& lib;
    std::mutex lock;
    std::condition_variable closedIt;
    // Empty until the first call has closed the mixer, so it serves as the "already done" mark as
    // well as the result.
    std::optional<MMRESULT> closeResult;

    static void callback(HMIXER mixer, UINT, DWORD_PTR instance, DWORD_PTR, DWORD_PTR)
    {
        auto* self = reinterpret_cast<SelfClosingCallback*>(instance);
        // Held across the close, so the waiting test sees either no result or the finished one.
        std::lock_guard guard(self->lock);
        // A further notification must not close the handle a second time, as that would replace
        // the first result with an error code.
        if (self->closeResult)
            return;
        self->closeResult = self->lib.close(mixer);
        self->closedIt.notify_all();
    }
};

// Gives each test a freshly served machine, the library under test and a second client on the same
// machine. The helpers turn the C-style records into short calls; those that return a value use
// EXPECT, because gtest's ASSERT works only in functions returning void.
class OrvaWDMTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test calls into a
        // library that lacks a function.
        ASSERT_TRUE(lib().complete()) << ::dlerror();
        // Comes first because both the environment variable and the opener are taken from the
        // served machine. The variable is overwritten for each test, so it names the current
        // socket folder and not the previous test's.
        served = std::make_unique<testing::ServedMachine>(testing::machineFromFile("legacy.json"));
        ::setenv("ORVA_DEVICE_DIR", served->socketPath().parent_path().c_str(), 1);
        api = std::make_unique<CMixerAPI>(served->opener());
        ASSERT_EQ(api->Open(), 0);
    }
    // Runs before the fixture's members are destroyed, so the mixers close while the machine is
    // still there. The results are ignored, since the list may hold a null handle from a failed
    // open.
    void TearDown() override
    {
        for (HMIXER h : opened)
            lib().close(h);
    }
    testing::OrvaWDMLibrary& lib() { return testing::orvaWDMLibrary(); }

    // Records the handle for TearDown even when the open failed; it is then null and the failure
    // is already reported. A test that closes such a handle itself should take it out of opened.
    HMIXER openMixer(UINT device, DWORD_PTR callback = 0, DWORD_PTR instance = 0, DWORD flags = 0)
    {
        HMIXER h = nullptr;
        EXPECT_EQ(lib().open(&h, device, callback, instance, flags), MMSYSERR_NOERROR);
        opened.push_back(h);
        return h;
    }
    MIXERLINEA lineByType(HMIXER h, DWORD type)
    {
        MIXERLINEA line{};
        line.cbStruct = sizeof(line);
        line.dwComponentType = type;
        // The flags hold just the query and no MIXER_OBJECTF_HMIXER, so this also relies on a
        // handle being accepted where a device number could stand.
        EXPECT_EQ(lib().getLineInfo(reinterpret_cast<HMIXEROBJ>(h), &line, MIXER_GETLINEINFOF_COMPONENTTYPE),
                  0u);
        return line;
    }
    // The buffer is sized from the line's own control count, and the same count goes into the
    // request. They have to agree: a request for one control fewer than the line has is refused,
    // as the table of bad records below shows.
    std::vector<MIXERCONTROLA> controlsOf(HMIXER h, const MIXERLINEA& line)
    {
        std::vector<MIXERCONTROLA> controls(line.cControls);
        MIXERLINECONTROLSA lc{};
        lc.cbStruct = sizeof(lc);
        lc.dwLineID = line.dwLineID;
        lc.cControls = line.cControls;
        lc.cbmxctrl = sizeof(MIXERCONTROLA);
        lc.pamxctrl = controls.data();
        EXPECT_EQ(lib().getLineControls(reinterpret_cast<HMIXEROBJ>(h), &lc, MIXER_GETLINECONTROLSF_ALL), 0u);
        return controls;
    }
    // Matches the short name exactly, including case. On a miss it reports a failure and returns a
    // zeroed control, so the test goes on and its later checks may fail as a consequence.
    MIXERCONTROLA named(HMIXER h, const MIXERLINEA& line, const char* shortName)
    {
        for (const MIXERCONTROLA& c : controlsOf(h, line))
            if (std::strcmp(c.szShortName, shortName) == 0)
                return c;
        ADD_FAILURE() << shortName;
        return {};
    }
    // Only the buffer's address is stored, so the buffer must outlive the record and hold channels
    // times items times size bytes, with an item count of 0 counting as one. A source list of 16
    // items with 4-byte booleans on one channel needs 64 bytes.
    MIXERCONTROLDETAILS detailsFor(const MIXERCONTROLA& c, DWORD channels, void* buffer, DWORD size)
    {
        MIXERCONTROLDETAILS d{};
        d.cbStruct = sizeof(d);
        d.dwControlID = c.dwControlID;
        d.cChannels = channels;
        d.cMultipleItems = c.cMultipleItems;
        d.cbDetails = size;
        d.paDetails = buffer;
        return d;
    }
    // Sends a request to the simulation over a connection of its own, apart from the library and
    // from api. Each word takes four bytes, so {2, 1, 0, 0} becomes 16 bytes of input, and no
    // output is expected. A failed ASSERT leaves only this helper, not the calling test.
    void simulation(uint32_t code, std::vector<uint32_t> words)
    {
        auto file = platform::SocketDeviceFile::connect(served->socketPath());
        ASSERT_TRUE(file);
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            platform::wire::putU32(in.data() + 4 * i, words[i]);
        std::vector<uint8_t> none;
        ASSERT_TRUE(file->control(code, in, none).ok);
    }

    // Callbacks may come until the mixers are closed in TearDown, so what they fill outlives it.
    Notifications heard;
    HeldCallback held;
    // Declared before api, so it is destroyed after it: the client goes away while its machine is
    // still served.
    std::unique_ptr<testing::ServedMachine> served;
    std::unique_ptr<CMixerAPI> api;
    std::vector<HMIXER> opened;
};

// Checks the device count, the capability copy and the three ways to name a mixer: by device
// number, by handle with the handle flag, and by handle without it.
TEST_F(OrvaWDMTest, DevicesCapabilitiesAndIds)
{
    EXPECT_EQ(lib().getNumDevs(), 6u);
    // A short size copies only that much; the rest of the caller's memory is untouched.
    uint8_t raw[64];
    std::memset(raw, 0xEE, sizeof(raw));
    ASSERT_EQ(lib().getDevCaps(2, reinterpret_cast<MIXERCAPSA*>(raw), 8), MMSYSERR_NOERROR);
    // Puts the first 16-bit field together from its bytes, low byte first. The shift binds tighter
    // than the or, so 0xA3 | 0x00 << 8 gives 163.
    EXPECT_EQ(raw[0] | raw[1] << 8, 163);
    EXPECT_EQ(raw[2], 6); // Tessel
    // Eight bytes were asked for, at offsets 0 to 7, so offset 8 is the first that must keep the
    // fill value.
    EXPECT_EQ(raw[8], 0xEE);
    MIXERCAPSA caps{};
    ASSERT_EQ(lib().getDevCaps(2, &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Orva Tessel");
    // Six devices have the numbers 0 to 5, so 6 is the first number out of range.
    EXPECT_EQ(lib().getDevCaps(6, &caps, sizeof(caps)), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(lib().getDevCaps(0, nullptr, sizeof(caps)), MMSYSERR_INVALPARAM);

    const HMIXER h = openMixer(3);
    // Starts at a number that is no device, so a call that reports success without writing the id
    // is noticed.
    UINT id = 99;
    EXPECT_EQ(lib().getID(reinterpret_cast<HMIXEROBJ>(h), &id, MIXER_OBJECTF_HMIXER), MMSYSERR_NOERROR);
    EXPECT_EQ(id, 3u);
    // With no object flag the same argument may be a handle or a plain device number: the handle
    // gives 3, the number 5 gives itself, and 6 is refused as a device number.
    EXPECT_EQ(lib().getID(reinterpret_cast<HMIXEROBJ>(h), &id, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(lib().getID(reinterpret_cast<HMIXEROBJ>(uintptr_t(5)), &id, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(id, 5u);
    EXPECT_EQ(lib().getID(reinterpret_cast<HMIXEROBJ>(uintptr_t(6)), &id, 0), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(lib().getID(reinterpret_cast<HMIXEROBJ>(h), nullptr, 0), MMSYSERR_INVALPARAM);
    // The handle's caps by the handle itself.
    ASSERT_EQ(lib().getDevCaps(reinterpret_cast<UINT_PTR>(h), &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_STREQ(caps.szPname, "Orva Tessel-SRC");
}

// A refused open has to say why, and after a close each kind of call must recognise the handle as
// dead.
TEST_F(OrvaWDMTest, OpenRefusesWhatThisPlatformCannotDeliverAndAClosedHandleIsDead)
{
    HMIXER h = nullptr;
    EXPECT_EQ(lib().open(nullptr, 0, 0, 0, 0), MMSYSERR_INVALPARAM);
    // The window callback is refused by its flag even though a callback value is given. The
    // function callback below is a known flag, so there the null callback is what gets reported.
    EXPECT_EQ(lib().open(&h, 0, 1, 0, CALLBACK_WINDOW), MMSYSERR_INVALFLAG);
    EXPECT_EQ(lib().open(&h, 0, 0, 0, CALLBACK_FUNCTION), MMSYSERR_INVALPARAM);
    EXPECT_EQ(lib().open(&h, 9, 0, 0, 0), MMSYSERR_BADDEVICEID);

    // Opened directly and not through openMixer, because the test closes this handle itself and
    // TearDown should not see it.
    ASSERT_EQ(lib().open(&h, 0, 0, 0, 0), MMSYSERR_NOERROR);
    // Fetched while the handle is alive, so the calls after the close get a well-formed record and
    // the handle is the one thing wrong with them.
    const MIXERLINEA line = lineByType(h, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    ASSERT_EQ(lib().close(h), MMSYSERR_NOERROR);
    EXPECT_EQ(lib().close(h), MMSYSERR_INVALHANDLE);
    const auto obj = reinterpret_cast<HMIXEROBJ>(h);
    MIXERLINEA again = line;
    EXPECT_EQ(lib().getLineInfo(obj, &again, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_DESTINATION),
              MMSYSERR_INVALHANDLE);
    // Without the handle flag a dead handle still gets the handle error, not the bad-device code
    // that the plain number 6 gets in the test above.
    EXPECT_EQ(lib().getLineInfo(obj, &again, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_INVALHANDLE);
    UINT id = 0;
    EXPECT_EQ(lib().getID(obj, &id, MIXER_OBJECTF_HMIXER), MMSYSERR_INVALHANDLE);
    uint32_t value = 0;
    MIXERCONTROLA some{};
    // The control is zeroed and names nothing looked up, yet the handle's error is expected, so
    // the handle's state has to decide the result.
    MIXERCONTROLDETAILS d = detailsFor(some, 1, &value, 4);
    EXPECT_EQ(lib().getControlDetails(obj, &d, MIXER_OBJECTF_HMIXER), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(lib().setControlDetails(obj, &d, MIXER_OBJECTF_HMIXER), MMSYSERR_INVALHANDLE);
}

// Reads and writes the same controls through the library and through api. The list control is
// checked in both directions, because the library shows one boolean per source where the device
// channel has a single source index.
TEST_F(OrvaWDMTest, ValuesTextsAndTheBlockAgreeWithTheDeviceChannel)
{
    const HMIXER h = openMixer(2); // the Tessel, adapter 2
    const auto obj = reinterpret_cast<HMIXEROBJ>(h);
    const MIXERLINEA adapterLine = lineByType(h, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    uint32_t value = 0;
    MIXERCONTROLDETAILS d = detailsFor(named(h, adapterLine, "Firmware Rev"), 1, &value, 4);
    ASSERT_EQ(lib().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_NOERROR);
    EXPECT_EQ(value, api->GetValue(2, adapterControl(CONTROL_FIRMWAREREV)));

    // A record line's left source: list texts, then a selection written here and read there.
    const MIXERLINEA record = lineByType(h, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    const MIXERCONTROLA left = named(h, record, "Source Left");
    std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(left.cMultipleItems);
    // The size is that of one list text, not of the array; the item count from the control says
    // how many follow each other.
    d = detailsFor(left, 1, texts.data(), sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
    ASSERT_EQ(lib().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_LISTTEXT), MMSYSERR_NOERROR);
    EXPECT_STREQ(texts[0].szName, "Digital In 1 Left");
    std::vector<MIXERCONTROLDETAILS_BOOLEAN> items(left.cMultipleItems);
    // Setting item 7 alone selects the source with index 7, which is the plain value api reads
    // back below.
    items[7].fValue = 1;
    d = detailsFor(left, 1, items.data(), sizeof(MIXERCONTROLDETAILS_BOOLEAN));
    ASSERT_EQ(lib().setControlDetails(obj, &d, MIXER_SETCONTROLDETAILSF_VALUE), MMSYSERR_NOERROR);
    EXPECT_EQ(api->GetValue(2, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT)), 7u);
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 12), 0);
    // Clears the 7 written above, so a stale flag cannot pass for an answer. Filling in place
    // keeps the vector's storage, so the pointer in d stays valid for the next call.
    std::fill(items.begin(), items.end(), MIXERCONTROLDETAILS_BOOLEAN{});
    ASSERT_EQ(lib().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_NOERROR);
    // The device now holds 12, so exactly items[12] must be 1 and the other items 0.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].fValue, i == 12 ? 1 : 0) << i;

    // The 1184-byte block through the custom detail, with a stride wider than the block.
    std::vector<uint8_t> block(1200, 0xEE);
    d = detailsFor(named(h, adapterLine, "Slow Controls"), 1, block.data(), 1184);
    ASSERT_EQ(lib().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_NOERROR);
    EXPECT_EQ(block[8] & 2, 2); // the slow variant's flag
    // The buffer has 1200 bytes and the detail size is 1184, so this is the first byte past the
    // block and has to keep the fill value.
    EXPECT_EQ(block[1184], 0xEE);
    // One byte less than the block needs is refused and not answered with a shortened block.
    d.cbDetails = 1183;
    EXPECT_EQ(lib().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_VALUE), MMSYSERR_INVALPARAM);
}

// Sends records that are wrong in a known way and checks the exact code. Buffers are filled with
// 0xEE beforehand, so a write by a refused call shows up.
TEST_F(OrvaWDMTest, BadRecordsGetThePlatformsCodesAndNothingIsWrittenPastABuffer)
{
    const HMIXER h = openMixer(0);
    const auto obj = reinterpret_cast<HMIXEROBJ>(h);
    const MIXERLINEA record = lineByType(h, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    const MIXERCONTROLA left = named(h, record, "Source Left");

    MIXERLINEA line{};
    line.cbStruct = sizeof(line) - 1;
    EXPECT_EQ(lib().getLineInfo(obj, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_INVALPARAM);
    EXPECT_EQ(lib().getLineInfo(obj, nullptr, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_INVALPARAM);
    // The size is made right again before the next two calls, so that they reach the unknown line
    // and the unknown query.
    line.cbStruct = sizeof(line);
    line.dwLineID = 4242;
    EXPECT_EQ(lib().getLineInfo(obj, &line, MIXER_GETLINEINFOF_LINEID), MIXERR_INVALLINE);
    EXPECT_EQ(lib().getLineInfo(obj, &line, 7), MMSYSERR_INVALFLAG);

    // One bad request for a line's controls, with the fields that vary between cases and the code
    // expected back.
    struct ControlsCase
    {
        const char* what;
        DWORD cbStruct, lineId, count, recordSize, query;
        MMRESULT result;
    };
    // The text in each row names what is wrong in it. A control record has 148 bytes, so 147 is
    // just too small, and query 0 asks for the controls of the whole line.
    const ControlsCase controlCases[] = {
        {"short record", sizeof(MIXERLINECONTROLSA) - 4, record.dwLineID, record.cControls, 148, 0,
         MMSYSERR_INVALPARAM},
        {"small control records", sizeof(MIXERLINECONTROLSA), record.dwLineID, record.cControls, 147, 0,
         MMSYSERR_INVALPARAM},
        {"fewer controls than the line", sizeof(MIXERLINECONTROLSA), record.dwLineID, record.cControls - 1,
         148, 0, MMSYSERR_INVALPARAM},
        {"unknown line", sizeof(MIXERLINECONTROLSA), 4242, 1, 148, 0, MIXERR_INVALLINE},
        {"type the line lacks", sizeof(MIXERLINECONTROLSA), record.dwLineID, 1, 148,
         MIXER_GETLINECONTROLSF_ONEBYTYPE, MIXERR_INVALCONTROL},
    };
    for (const ControlsCase& c : controlCases)
    {
        std::vector<MIXERCONTROLA> buffer(record.cControls + 1);
        std::memset(buffer.data(), 0xEE, buffer.size() * sizeof(MIXERCONTROLA));
        MIXERLINECONTROLSA lc{};
        lc.cbStruct = c.cbStruct;
        lc.dwLineID = c.lineId;
        // Matters only to the by-type query in the last row. The record keeps this field in a
        // union with the control id, and the queries for a whole line do not use it.
        lc.dwControlType = MIXERCONTROL_CONTROLTYPE_PEAKMETER + 77;
        lc.cControls = c.count;
        lc.cbmxctrl = c.recordSize;
        lc.pamxctrl = buffer.data();
        EXPECT_EQ(lib().getLineControls(obj, &lc, c.query), c.result) << c.what;
        // A refused request must not have started on the first record, so its first byte is still
        // the fill value.
        EXPECT_EQ(reinterpret_cast<uint8_t*>(buffer.data())[0], 0xEE) << c.what;
    }

    // One bad request for a control's details. The items and size columns also decide how large a
    // buffer the loop allocates.
    struct DetailsCase
    {
        const char* what;
        DWORD cbStruct, controlId, channels, items, size, query;
        MMRESULT result;
    };
    // The source list has 16 items, so 8 is a wrong count. Query 0 is for values and query 1 for
    // list texts, which do not fit into 4-byte slots; 5 is no query at all.
    const DetailsCase detailCases[] = {
        {"short record", sizeof(MIXERCONTROLDETAILS) - 8, left.dwControlID, 1, 16, 4, 0, MMSYSERR_INVALPARAM},
        {"unknown control", sizeof(MIXERCONTROLDETAILS), 0x7FFFFF, 1, 0, 4, 0, MIXERR_INVALCONTROL},
        {"wrong item count", sizeof(MIXERCONTROLDETAILS), left.dwControlID, 1, 8, 4, 0, MMSYSERR_INVALPARAM},
        {"three channels of a stereo line", sizeof(MIXERCONTROLDETAILS), left.dwControlID, 3, 16, 4, 0,
         MMSYSERR_INVALPARAM},
        {"list texts into 4-byte slots", sizeof(MIXERCONTROLDETAILS), left.dwControlID, 1, 16, 4, 1,
         MMSYSERR_INVALPARAM},
        {"unknown query", sizeof(MIXERCONTROLDETAILS), left.dwControlID, 1, 16, 4, 5, MMSYSERR_INVALFLAG},
    };
    for (const DetailsCase& c : detailCases)
    {
        // As large as the record says, since a set reads that much of it.
        const size_t claimed = size_t(c.channels) * std::max<DWORD>(c.items, 1) * c.size;
        // At least 72 bytes, so offset 64 can be checked in each row. Three channels of 16 items
        // with 4 bytes claim 192 and get 200; an item count of 0 is taken as 1 and claims 4, which
        // leaves the minimum.
        std::vector<uint8_t> buffer(std::max<size_t>(16 * 4, claimed) + 8, 0xEE);
        MIXERCONTROLDETAILS d{};
        d.cbStruct = c.cbStruct;
        d.dwControlID = c.controlId;
        d.cChannels = c.channels;
        d.cMultipleItems = c.items;
        d.cbDetails = c.size;
        d.paDetails = buffer.data();
        EXPECT_EQ(lib().getControlDetails(obj, &d, c.query), c.result) << c.what;
        EXPECT_EQ(buffer[0], 0xEE) << c.what;
        // Sixteen 4-byte items end at offset 64, so this byte lies just behind a one-channel
        // answer.
        EXPECT_EQ(buffer[16 * 4], 0xEE) << c.what;
        // Value queries have the number 0 for reading and for writing, so these rows can be
        // repeated as a set. The other query numbers are about reading and are left out.
        if (c.query == 0)
        {
            EXPECT_EQ(lib().setControlDetails(obj, &d, c.query), c.result) << c.what;
        }
    }
    // The record is good except for its missing buffer, so the null pointer has to be what is
    // refused.
    MIXERCONTROLDETAILS d = detailsFor(left, 1, nullptr, 4);
    EXPECT_EQ(lib().getControlDetails(obj, &d, 0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(lib().getControlDetails(obj, nullptr, 0), MMSYSERR_INVALPARAM);
}

// One mixer listens while changes come from another handle, from the device channel and from a
// stream that stops.
TEST_F(OrvaWDMTest, CallbacksHearChangesFromEveryClientAndFromTheSignals)
{
    const HMIXER listening = openMixer(2, reinterpret_cast<DWORD_PTR>(&Notifications::callback),
                                       reinterpret_cast<DWORD_PTR>(&heard), CALLBACK_FUNCTION);
    // Opened without a callback. It makes the changes and looks up the ids, so what the listener
    // hears does not come from its own calls.
    const HMIXER other = openMixer(2);
    const MIXERLINEA out1 = lineByType(other, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    const MIXERCONTROLA mute = named(other, out1, "Mute");

    // Through this library from another handle.
    uint32_t on = 1;
    MIXERCONTROLDETAILS d = detailsFor(mute, 1, &on, 4);
    ASSERT_EQ(lib().setControlDetails(reinterpret_cast<HMIXEROBJ>(other), &d, 0), MMSYSERR_NOERROR);
    EXPECT_TRUE(heard.waitFor(MM_MIXM_CONTROL_CHANGE, mute.dwControlID));

    // Through the device channel.
    const MIXERCONTROLA volume = named(other, out1, "Volume");
    // The level is signed but travels as an unsigned word, so -200 is sent as 0xFFFFFF38.
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_VOLUME), uint32_t(-200)), 0);
    EXPECT_TRUE(heard.waitFor(MM_MIXM_CONTROL_CHANGE, volume.dwControlID));

    // A play stream starting makes its line active.
    MIXERLINEA play{};
    play.cbStruct = sizeof(play);
    play.dwComponentType = MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
    ASSERT_EQ(lib().getLineInfo(reinterpret_cast<HMIXEROBJ>(other), &play, MIXER_GETLINEINFOF_COMPONENTTYPE),
              0u);
    // The line number is in the low 16 bits of dwUser; the mask drops the upper half before
    // comparing.
    EXPECT_EQ(play.dwUser & 0xFFFF, LINE_PLAY_0);
    // legacy.json runs a stream on the Tessel's play pair 0; stop it.
    EXPECT_TRUE(play.fdwLine & MIXERLINE_LINEF_ACTIVE);
    // The active flag was checked first because stopping a stream that does not run would change
    // nothing, and the wait below would run into its deadline.
    simulation(card::simulation::setStream, {2, 1, 0, 0});
    EXPECT_TRUE(heard.waitFor(MM_MIXM_LINE_CHANGE, play.dwLineID));

    // The mixer is still open, so the callback may append while this loop runs; the lock keeps the
    // vector from being reallocated under the iteration.
    std::lock_guard guard(heard.lock);
    for (const auto& e : heard.entries)
    {
        // An entry carries the handle of the mixer that listens, not of the one that made the
        // change.
        EXPECT_EQ(e.mixer, listening);
        EXPECT_EQ(e.instance, reinterpret_cast<DWORD_PTR>(&heard));
    }
}

// Two mixers on one card and one on another show that changes reach each listener of a card, stay
// within that card, and stop for a handle once it is closed.
TEST_F(OrvaWDMTest, EveryOpenMixerHearsItsOwnCardAndNoneHearsAfterItIsClosed)
{
    Notifications first, second, otherCard;
    const auto listen = [&](UINT device, Notifications& n)
    {
        return openMixer(device, reinterpret_cast<DWORD_PTR>(&Notifications::callback),
                         reinterpret_cast<DWORD_PTR>(&n), CALLBACK_FUNCTION);
    };
    const HMIXER a = listen(2, first);
    const HMIXER b = listen(2, second);
    const HMIXER c = listen(0, otherCard);
    const MIXERCONTROLA mute = named(a, lineByType(a, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), "Mute");
    // Looked up on the other card's own handle, since the test does not assume that both cards
    // give their mute the same id.
    const MIXERCONTROLA otherMute = named(c, lineByType(c, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), "Mute");

    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    ASSERT_EQ(api->SetControl(0, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    EXPECT_TRUE(first.waitFor(MM_MIXM_CONTROL_CHANGE, mute.dwControlID));
    EXPECT_TRUE(second.waitFor(MM_MIXM_CONTROL_CHANGE, mute.dwControlID));
    EXPECT_TRUE(otherCard.waitFor(MM_MIXM_CONTROL_CHANGE, otherMute.dwControlID));

    ASSERT_EQ(lib().close(a), MMSYSERR_NOERROR);
    // Taken out of the list so that the loop further down, which asserts each close, does not meet
    // a dead handle.
    std::erase(opened, a);
    // The count is taken after close has returned, so it includes whatever came up to then, and
    // from here on it must not grow. The lambda is called on the spot and drops the lock before
    // the next change is made.
    const size_t heardBeforeClose = [&]
    {
        std::lock_guard g(first.lock);
        return first.entries.size();
    }();
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 0), 0);
    // The volume is changed last and serves as the marker to wait for. The second listener already
    // has a mute entry, so waiting for mute again would return at once and prove nothing.
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_VOLUME), uint32_t(-300)), 0);
    const MIXERCONTROLA volume = named(b, lineByType(b, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), "Volume");
    EXPECT_TRUE(second.waitFor(MM_MIXM_CONTROL_CHANGE, volume.dwControlID));
    {
        // The second listener has heard the later change by now, so the closed mixer would have
        // had its chance to hear something too.
        std::lock_guard g(first.lock);
        EXPECT_EQ(first.entries.size(), heardBeforeClose);
    }
    // The changes were made on both cards, so a notification sent under the wrong handle would
    // show up in one of these two lists.
    for (const auto& [n, h] : {std::pair<Notifications*, HMIXER>{&second, b}, {&otherCard, c}})
    {
        std::lock_guard g(n->lock);
        for (const auto& e : n->entries)
            EXPECT_EQ(e.mixer, h);
    }

    // With every mixer closed, a new one is watched again.
    for (HMIXER h : opened)
        ASSERT_EQ(lib().close(h), MMSYSERR_NOERROR);
    // These handles are dead now; the list starts again with the mixer opened next.
    opened.clear();
    // A new, empty object is needed, since the older ones hold a mute entry that would satisfy the
    // wait. Mute was set to 0 above, so setting it to 1 is a real change.
    Notifications later;
    listen(2, later);
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    EXPECT_TRUE(later.waitFor(MM_MIXM_CONTROL_CHANGE, mute.dwControlID));
}

// Closing from inside the callback means that the close runs on the very thread that delivers
// notifications. It must neither block there nor keep a later mixer from being served.
TEST_F(OrvaWDMTest, TheLastMixerClosedFromItsOwnCallbackEndsTheWatchAndANewMixerIsWatchedAgain)
{
    SelfClosingCallback closing{lib(), {}, {}, {}};
    HMIXER h = nullptr;
    // Opened directly, because the callback closes this handle and TearDown should not try again.
    ASSERT_EQ(lib().open(&h, 2, reinterpret_cast<DWORD_PTR>(&SelfClosingCallback::callback),
                         reinterpret_cast<DWORD_PTR>(&closing), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    {
        // The predicate covers a callback that finished before this point, and the lock is kept
        // while the result is read.
        std::unique_lock guard(closing.lock);
        ASSERT_TRUE(closing.closedIt.wait_for(guard, std::chrono::seconds(20),
                                              [&] { return closing.closeResult.has_value(); }));
        EXPECT_EQ(*closing.closeResult, MMSYSERR_NOERROR);
    }
    // The handle must be dead on this thread as well, which confirms that the close inside the
    // callback took effect.
    EXPECT_EQ(lib().close(h), MMSYSERR_INVALHANDLE);

    const HMIXER later = openMixer(2, reinterpret_cast<DWORD_PTR>(&Notifications::callback),
                                   reinterpret_cast<DWORD_PTR>(&heard), CALLBACK_FUNCTION);
    const MIXERCONTROLA mute = named(later, lineByType(later, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), "Mute");
    // Mute is still 1 from the change that triggered the close, so 0 is a real change that the new
    // mixer can hear.
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 0), 0);
    EXPECT_TRUE(heard.waitFor(MM_MIXM_CONTROL_CHANGE, mute.dwControlID));
}

// Holding the callback thread lets changes pile up behind it. Once it is released the client must
// be told of changed lines, as it can no longer be told of each change.
TEST_F(OrvaWDMTest, AClientThatFellBehindHearsThatEveryDestinationChanged)
{
    openMixer(2, reinterpret_cast<DWORD_PTR>(&HeldCallback::callback), reinterpret_cast<DWORD_PTR>(&held),
              CALLBACK_FUNCTION);
    // This one change brings the callback thread into the hold. The flood below may start only
    // after entered is seen, or the callbacks could keep up with it.
    ASSERT_EQ(api->SetControl(2, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    {
        std::unique_lock guard(held.lock);
        ASSERT_TRUE(held.changed.wait_for(guard, std::chrono::seconds(20), [&] { return held.entered; }));
    }
    // While the callback thread is held, more changes than the driver keeps.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(api->SetControl(2, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0), 0);
    {
        // Set under the lock so that the callback cannot check the flag, find it unset and then
        // miss the wake-up that follows.
        std::lock_guard guard(held.lock);
        held.released = true;
    }
    held.changed.notify_all();
    // Line changes are expected here although the test touched only controls. Their ids are the
    // line numbers themselves, and two destinations are checked.
    EXPECT_TRUE(held.heard.waitFor(MM_MIXM_LINE_CHANGE, LINE_ADAPTER));
    EXPECT_TRUE(held.heard.waitFor(MM_MIXM_LINE_CHANGE, LINE_ZEPHRA));
}

} // namespace
} // namespace orva::sim
