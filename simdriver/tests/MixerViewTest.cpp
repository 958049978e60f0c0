/*
 * Sends the multimedia-mixer view's requests straight to a SimulatedMachine and compares the
 * answers with the mixer API opened on the same machine. A test first calls use to build the
 * machine and open the API; ask then packs words into a request and returns an Answer, and the
 * other helpers turn answers into lines, controls, values and change entries. Lines are found
 * first, controls are looked up on a line, and values are read or written by control id. Both
 * views work on one machine, so a value set through one can be checked through the other.
 */
#include "SimulatedDriver.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/DeviceWire.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace orva::sim
{

using namespace orva::card;
namespace
{

namespace mr = mixer_requests;
using platform::wire::getU32;
using platform::wire::putU32;

// The reply to one request, with two levels of failure: ok tells whether the frame was accepted at
// all, and result gives the multimedia code inside an accepted frame.
struct Answer
{
    bool ok = false; // the frame's own status
    std::vector<uint8_t> bytes;
    // A refused frame has no bytes, so it yields 0xFFFFFFFF. That differs from MMSYSERR_NOERROR,
    // and a check for success therefore fails on it.
    MMRESULT result() const { return bytes.size() >= 4 ? getU32(bytes.data()) : 0xFFFFFFFF; }
    // Counts in units of four bytes with the result as word 0. The length is not checked, so the
    // reply must be known to hold at least 4 * (i + 1) bytes.
    uint32_t word(size_t i) const { return getU32(bytes.data() + 4 * i); }
};

// The view's requests sent to a machine in-process, with the device channel beside them.
class MixerViewTest : public ::testing::Test
{
protected:
    // The opener is built on the machine and the API on the opener, which fixes the order of these
    // steps. As a helper with an ASSERT it returns void.
    void use(MachineDescription description)
    {
        machine = std::make_unique<SimulatedMachine>(std::move(description));
        opener = std::make_unique<testing::MachineOpener>(*machine);
        api = std::make_unique<CMixerAPI>(*opener);
        ASSERT_EQ(api->Open(), 0);
    }

    // Packs the words one after the other and appends the extra bytes unchanged, which is how line
    // records and control values travel. A capacity smaller than the default lets a test see what
    // happens when the reply does not fit.
    Answer ask(uint32_t code, std::vector<uint32_t> words, size_t capacity = 65536,
               std::span<const uint8_t> extra = {})
    {
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            putU32(in.data() + 4 * i, words[i]);
        in.insert(in.end(), extra.begin(), extra.end());
        std::vector<uint8_t> out(capacity);
        const RequestOutcome r = machine->handle(code, in, out, 1);
        // Cuts the buffer to the length the machine reports. A refused request is cut to nothing,
        // so stale zeros cannot be taken for a successful result.
        out.resize(r.ok ? r.outLength : 0);
        return {r.ok, std::move(out)};
    }

    // The record goes both ways: its fields say which line is meant, and on success the whole
    // record is replaced by the answer. On failure it keeps what the caller put in.
    MMRESULT lineInfo(uint32_t device, DWORD query, MIXERLINEA& line)
    {
        const auto* raw = reinterpret_cast<const uint8_t*>(&line);
        const Answer a = ask(mr::getLineInfo, {device, query}, 65536, std::span(raw, sizeof(line)));
        // The record starts after the four-byte result and is copied out, since a byte buffer
        // gives no guarantee of alignment.
        if (a.result() == MMSYSERR_NOERROR)
            std::memcpy(&line, a.bytes.data() + 4, sizeof(line));
        return a.result();
    }
    MIXERLINEA destination(uint32_t device, DWORD index)
    {
        MIXERLINEA line{};
        line.dwDestination = index;
        EXPECT_EQ(lineInfo(device, MIXER_GETLINEINFOF_DESTINATION, line), MMSYSERR_NOERROR);
        return line;
    }
    // Several destinations can share a type; the answer is the first of them. For the wave-in type
    // that is LINE_RECORD_0, which the tests that write a record source depend on.
    MIXERLINEA byType(uint32_t device, DWORD type)
    {
        MIXERLINEA line{};
        line.dwComponentType = type;
        EXPECT_EQ(lineInfo(device, MIXER_GETLINEINFOF_COMPONENTTYPE, line), MMSYSERR_NOERROR);
        return line;
    }
    // Asks with room for exactly as many controls as the line claims to have. The reply holds the
    // number of records in word 2 and the records themselves from byte 12 on.
    std::vector<MIXERCONTROLA> controlsOf(uint32_t device, const MIXERLINEA& line)
    {
        const Answer a =
            ask(mr::getLineControls, {device, MIXER_GETLINECONTROLSF_ALL, line.dwLineID, 0, line.cControls});
        EXPECT_EQ(a.result(), MMSYSERR_NOERROR);
        // Reads the count only after a success, as a refused reply has no third word; the caller
        // then gets an empty list.
        std::vector<MIXERCONTROLA> controls(a.result() == 0 ? a.word(2) : 0);
        for (size_t i = 0; i < controls.size(); ++i)
            std::memcpy(&controls[i], a.bytes.data() + 12 + i * sizeof(MIXERCONTROLA), sizeof(MIXERCONTROLA));
        return controls;
    }
    // Looks a control up by its short name, which must match in full. If there is none, the test
    // is marked as failed but goes on with a zeroed control.
    MIXERCONTROLA named(uint32_t device, const MIXERLINEA& line, const std::string& shortName)
    {
        for (const MIXERCONTROLA& c : controlsOf(device, line))
            if (shortName == c.szShortName)
                return c;
        ADD_FAILURE() << "no control " << shortName << " on " << line.szName;
        return {};
    }
    // Returns the values behind the two leading words of the reply. A list control gives one value
    // per item, so a multiplexer of 16 items read for one channel gives 16 values.
    std::vector<uint32_t> details(uint32_t device, const MIXERCONTROLA& c, uint32_t channels)
    {
        const Answer a = ask(mr::getControlDetails, {device, MIXER_GETCONTROLDETAILSF_VALUE, c.dwControlID,
                                                     channels, c.cMultipleItems});
        EXPECT_EQ(a.result(), MMSYSERR_NOERROR);
        std::vector<uint32_t> v;
        // Starting at byte 8 and testing for a full word leaves the result empty when the reply is
        // short, instead of reading past its end.
        for (size_t at = 8; at + 4 <= a.bytes.size(); at += 4)
            v.push_back(getU32(a.bytes.data() + at));
        return v;
    }
    // The values follow the five request words as extra bytes, four bytes each. A stereo control
    // takes two values with channels set to 2; with the default of one channel, a single value is
    // sent for the whole control.
    MMRESULT setDetails(uint32_t device, const MIXERCONTROLA& c, std::vector<uint32_t> values,
                        uint32_t channels = 1)
    {
        std::vector<uint8_t> data(4 * values.size());
        for (size_t i = 0; i < values.size(); ++i)
            putU32(data.data() + 4 * i, values[i]);
        return ask(mr::setControlDetails,
                   {device, MIXER_SETCONTROLDETAILSF_VALUE, c.dwControlID, channels, c.cMultipleItems}, 65536,
                   data)
            .result();
    }
    // Moves since forward to the position in word 1 of the reply, so a second call returns just
    // what has happened after the first. Word 3 is the number of entries and the pairs start at
    // word 4: entry 1 is in words 6 and 7. In each pair the message comes first and the id of the
    // control or line second.
    std::vector<std::pair<uint32_t, uint32_t>> changesSince(uint32_t device, uint32_t& since)
    {
        const Answer a = ask(mr::changes, {device, since, 1000});
        EXPECT_EQ(a.result(), MMSYSERR_NOERROR);
        since = a.word(1);
        std::vector<std::pair<uint32_t, uint32_t>> found;
        for (uint32_t i = 0; i < a.word(3); ++i)
            found.emplace_back(a.word(4 + 2 * i), a.word(5 + 2 * i));
        return found;
    }

    // Members are destroyed in reverse order, so the API goes before the opener and the opener
    // before the machine they work on.
    std::unique_ptr<SimulatedMachine> machine;
    std::unique_ptr<testing::MachineOpener> opener;
    std::unique_ptr<CMixerAPI> api;
};

TEST_F(MixerViewTest, EveryAdapterIsAMixerDeviceWithItsModelByteAndName)
{
    // Index 2 is left out on purpose of the numbering check: seven adapters with indexes up to 7
    // have to become devices 0 to 6.
    use(testing::machineFromJson(R"({"adapters":[
        {"index":0,"deviceId":16},{"index":1,"deviceId":32},{"index":3,"deviceId":33},{"index":4,"deviceId":34},
        {"index":5,"deviceId":35},{"index":6,"deviceId":36},{"index":7,"deviceId":37}]})"));
    EXPECT_EQ(ask(mr::getNumDevs, {}).word(1), 7u);
    struct Case
    {
        uint32_t device;
        uint8_t modelByte;
        const char* name;
    };
    // Device 2 is adapter 3: absent adapters take no device number.
    for (const Case& c :
         {Case{0, 1, "OrvaONE"}, Case{1, 2, "OrvaTWO-A"}, Case{2, 3, "OrvaTWO-B"}, Case{3, 4, "OrvaTWO-C"},
          Case{4, 5, "Orva Pico"}, Case{5, 6, "Orva Tessel"}, Case{6, 7, "Orva Tessel-SRC"}})
    {
        const Answer a = ask(mr::getDevCaps, {c.device});
        ASSERT_EQ(a.result(), MMSYSERR_NOERROR);
        MIXERCAPSA caps;
        std::memcpy(&caps, a.bytes.data() + 4, sizeof(caps));
        EXPECT_EQ(caps.wMid, 163);
        // The model byte appears as the product id, and it is not the device id from the JSON:
        // device id 16 gives 1 and 32 gives 2.
        EXPECT_EQ(caps.wPid, c.modelByte);
        EXPECT_STREQ(caps.szPname, c.name);
        EXPECT_GT(caps.cDestinations, 3u);
    }
    // Seven devices are numbered from 0, so 7 is the first number without a device.
    EXPECT_EQ(ask(mr::getDevCaps, {7}).result(), MMSYSERR_BADDEVICEID);

    use(testing::machineFromFile("default.json"));
    const uint8_t expected[] = {10, 15, 13, 11, 2}; // Tessel-e-50, Sela-A, Zephra 8, Zephra(n), OrvaTWO-A
    // The manufacturer and product ids are the first two 16-bit fields of the caps record. Read
    // together as one word, the product id is the upper half, and the shift by 16 leaves it alone.
    for (uint32_t d = 0; d < 5; ++d)
        EXPECT_EQ(getU32(ask(mr::getDevCaps, {d}).bytes.data() + 4) >> 16, expected[d]) << d;
}

TEST_F(MixerViewTest, LinesFollowTheComponentTypesOfTheOlderMixersViews)
{
    use(testing::machineFromFile("legacy.json"));
    // The Tessel: 16 channels, 22 play mixes per output, OLink module and a Zephra.
    const uint32_t tessel = 2;
    MIXERCAPSA caps;
    std::memcpy(&caps, ask(mr::getDevCaps, {tessel}).bytes.data() + 4, sizeof(caps));
    std::vector<DWORD> types;
    for (DWORD d = 0; d < caps.cDestinations; ++d)
        types.push_back(destination(tessel, d).dwComponentType);
    std::vector<DWORD> want{MIXERLINE_COMPONENTTYPE_DST_UNDEFINED};
    want.insert(want.end(), 16, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    want.insert(want.end(), 8, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    want.push_back(MIXERLINE_COMPONENTTYPE_DST_DIGITAL);
    want.push_back(MIXERLINE_COMPONENTTYPE_DST_LINE);
    EXPECT_EQ(types, want);

    const MIXERLINEA adapterLine = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    // The low 16 bits of dwUser hold the driver's own number for the line, so they are masked out
    // before the comparison.
    EXPECT_EQ(adapterLine.dwUser & 0xFFFF, LINE_ADAPTER);
    const MIXERLINEA out2 = destination(tessel, 2);
    EXPECT_EQ(out2.dwLineID, LINE_OUT_2);
    EXPECT_EQ(out2.dwUser, LINE_OUT_2 | 0x10000u);
    // The 22 play mixes take source numbers 0 to 21 and the 16 sends 22 to 37.
    EXPECT_EQ(out2.cConnections, 22u + 16u);
    EXPECT_EQ(out2.cChannels, 1u);

    // Sources of an output: the play mixes, then record and play sends; each source has its own id.
    const auto source = [&](DWORD d, DWORD s)
    {
        MIXERLINEA line{};
        line.dwDestination = d;
        line.dwSource = s;
        EXPECT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_SOURCE, line), MMSYSERR_NOERROR);
        return line;
    };
    // Play mixes are named from one, so source 10 is LINE_PLAYMIX_11. Outputs need no such shift,
    // because destination 0 is the adapter line and destination 2 is LINE_OUT_2.
    const MIXERLINEA mix = source(2, 10);
    EXPECT_EQ(mix.dwComponentType, MIXERLINE_COMPONENTTYPE_SRC_DIGITAL);
    EXPECT_EQ(mix.dwUser, LINE_PLAYMIX_11 | 0x10000u);
    EXPECT_TRUE(mix.fdwLine & MIXERLINE_LINEF_SOURCE);
    // Source 22 is the first one after the play mixes and therefore the first record send. It has
    // two channels, unlike the output it feeds.
    const MIXERLINEA send = source(2, 22);
    EXPECT_EQ(send.dwComponentType, MIXERLINE_COMPONENTTYPE_SRC_LINE);
    EXPECT_EQ(send.dwUser, LINE_SRC_RECORD_0);
    EXPECT_EQ(send.cChannels, 2u);
    EXPECT_STREQ(send.szShortName, "Rec 1");
    // The same send on the next output must have another line id, as an id stands for the path
    // from source to destination and not for the source alone.
    EXPECT_NE(send.dwLineID, source(3, 22).dwLineID);

    // Every record line comes before the first play line: the plays are sources of the last one.
    const MIXERLINEA lastRecord = destination(tessel, 24);
    EXPECT_EQ(lastRecord.dwUser, LINE_RECORD_7);
    EXPECT_EQ(lastRecord.cConnections, 8u);
    EXPECT_EQ(source(24, 0).dwComponentType, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
    EXPECT_EQ(source(24, 0).dwUser, LINE_PLAY_0);
    EXPECT_EQ(destination(tessel, 17).cConnections, 0u);

    // By line id, and the failures.
    MIXERLINEA byId{};
    // Nothing but the id is given here, and the answer must fill in the destination and source it
    // was first found at.
    byId.dwLineID = send.dwLineID;
    EXPECT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_LINEID, byId), MMSYSERR_NOERROR);
    EXPECT_EQ(byId.dwDestination, 2u);
    EXPECT_EQ(byId.dwSource, 22u);
    MIXERLINEA bad{};
    // Destinations count from 0, so the number of destinations is itself the first invalid index.
    bad.dwDestination = caps.cDestinations;
    EXPECT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_DESTINATION, bad), MIXERR_INVALLINE);
    bad = {};
    bad.dwDestination = 2;
    // The output has 38 sources, numbered 0 to 37, so 38 is just past the end. The record is
    // zeroed between the cases so that only the fields named here take part.
    bad.dwSource = 38;
    EXPECT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_SOURCE, bad), MIXERR_INVALLINE);
    bad = {};
    bad.dwLineID = 999;
    EXPECT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_LINEID, bad), MIXERR_INVALLINE);
    // A query kind that does not exist is reported as a bad flag, and not as a missing line.
    EXPECT_EQ(lineInfo(tessel, 9, bad), MMSYSERR_INVALFLAG);

    // The OrvaTWO-A: four play mixes keep its outputs under 13 sources; no OLink, no Zephra.
    const MIXERLINEA twoOut = destination(0, 1);
    EXPECT_EQ(twoOut.cConnections, 4u + 8u);
    MIXERLINEA none{};
    // Calls lineInfo directly because byType would count the expected refusal as a failed test.
    none.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_LINE;
    EXPECT_EQ(lineInfo(0, MIXER_GETLINEINFOF_COMPONENTTYPE, none), MIXERR_INVALLINE);
}

TEST_F(MixerViewTest, ControlsCarryTheDriverIdTypeBoundsAndNamesProgramsLookFor)
{
    use(testing::machineFromFile("legacy.json"));
    const uint32_t tessel = 2;
    const MIXERLINEA adapterLine = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    // A control's short name as programs search for it, with the driver's control number and the
    // mixer control type it must lead to.
    struct Case
    {
        const char* shortName;
        uint16_t control;
        DWORD type;
    };
    for (const Case& c :
         {Case{"Firmware Rev", CONTROL_FIRMWAREREV, MIXERCONTROL_CONTROLTYPE_UNSIGNED},
          Case{"Device ID", CONTROL_DEVICEID, MIXERCONTROL_CONTROLTYPE_UNSIGNED},
          Case{"Serial Number", CONTROL_SERIALNUMBER, MIXERCONTROL_CONTROLTYPE_UNSIGNED},
          Case{"Current Source", CONTROL_CLOCKSOURCE, MIXERCONTROL_CONTROLTYPE_MUX},
          Case{"Preferred Clock", CONTROL_CLOCKSOURCE_PREFERRED, MIXERCONTROL_CONTROLTYPE_MUX},
          Case{"Rate Lock", CONTROL_CLOCKRATE_LOCK, MIXERCONTROL_CONTROLTYPE_BOOLEAN},
          Case{"Fast Controls", CONTROL_FAST_SHARED_CONTROLS, MIXERCONTROL_CONTROLTYPE_CUSTOM},
          Case{"Slow Controls", CONTROL_SLOW_SHARED_CONTROLS, MIXERCONTROL_CONTROLTYPE_CUSTOM},
          Case{"DigIn1Status", CONTROL_DIGITALIN1_STATUS, MIXERCONTROL_CONTROLTYPE_UNSIGNED},
          Case{"FC6", CONTROL_FREQUENCY_COUNTER_6, MIXERCONTROL_CONTROLTYPE_UNSIGNED}})
    {
        const MIXERCONTROLA control = named(tessel, adapterLine, c.shortName);
        // The driver's number can be found in two places: in the low 16 bits of the third reserved
        // bounds word and in the low 12 bits of the control id. The bits above differ from line to
        // line or carry other data, so both are masked.
        EXPECT_EQ(control.Bounds.dwReserved[2] & 0xFFFF, c.control) << c.shortName;
        EXPECT_EQ(control.dwControlID & 0xFFF, c.control) << c.shortName;
        EXPECT_EQ(control.dwControlType, c.type) << c.shortName;
        EXPECT_EQ(control.cbStruct, sizeof(MIXERCONTROLA));
    }
    EXPECT_STREQ(named(tessel, adapterLine, "Serial Number").szName, "Serial Number");
    // The size of the block that the custom control delivers; reading the same control in a later
    // test returns 1184 bytes after the two leading words.
    EXPECT_EQ(named(tessel, adapterLine, "Fast Controls").Metrics.cbCustomData, 1184u);
    const std::vector<MIXERCONTROLA> all = controlsOf(tessel, adapterLine);
    // Compares neighbours with a strict less-than, so the controls must rise in driver order and
    // no value may occur twice.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].Bounds.dwReserved[2], all[i].Bounds.dwReserved[2]) << "driver order";

    const MIXERLINEA zephra = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_LINE);
    // The unit's device id comes out as an ordinary control value on the Zephra's line, read for
    // one channel.
    EXPECT_EQ(details(tessel, named(tessel, zephra, "Device ID"), 1), std::vector<uint32_t>{38});

    // A stereo send: one decibel fader of two channels, not uniform; a record line's sources are
    // uniform multiplexers with one item per input.
    MIXERLINEA send{};
    // Destination 1 is the first output, and source 22 its first record send.
    send.dwDestination = 1;
    send.dwSource = 22;
    ASSERT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_SOURCE, send), MMSYSERR_NOERROR);
    const MIXERCONTROLA level = named(tessel, send, "Volume");
    EXPECT_EQ(level.dwControlType, levelFaderControlType);
    // These bounds are what later decides over a write: 120 is the highest level allowed, and 121
    // is refused.
    EXPECT_EQ(level.Bounds.lMinimum, -960);
    EXPECT_EQ(level.Bounds.lMaximum, 120);
    EXPECT_EQ(level.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM, 0u);
    const MIXERLINEA record = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    const MIXERCONTROLA left = named(tessel, record, "Source Left");
    EXPECT_EQ(left.dwControlType, MIXERCONTROL_CONTROLTYPE_MUX);
    EXPECT_EQ(left.cMultipleItems, 16u);
    // Uniform means that one set of values holds for the whole line, which is why the value and
    // text requests for this control ask for one channel.
    EXPECT_EQ(left.fdwControl, MIXERCONTROL_CONTROLF_UNIFORM | MIXERCONTROL_CONTROLF_MULTIPLE);
    const Answer texts =
        ask(mr::getControlDetails, {tessel, MIXER_GETCONTROLDETAILSF_LISTTEXT, left.dwControlID, 1, 16});
    ASSERT_EQ(texts.result(), MMSYSERR_NOERROR);
    // The texts are fixed-size records, one for each of the 16 items, behind the same eight
    // leading bytes that a value reply has.
    ASSERT_EQ(texts.bytes.size(), 8 + 16 * sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
    MIXERCONTROLDETAILS_LISTTEXTA third;
    // Skips three records and so reads item 3, counted from zero. The inputs come in pairs of left
    // and right: items 2 and 3 belong to the second digital input, and 3 is its right side.
    std::memcpy(&third, texts.bytes.data() + 8 + 3 * sizeof(third), sizeof(third));
    EXPECT_STREQ(third.szName, "Digital In 2 Right");

    // A play mix's volume is the linear 0-65535 volume and its source may be no source at all.
    MIXERLINEA mix{};
    mix.dwDestination = 1;
    mix.dwSource = 0;
    ASSERT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_SOURCE, mix), MMSYSERR_NOERROR);
    EXPECT_EQ(named(tessel, mix, "Volume").dwControlType, MIXERCONTROL_CONTROLTYPE_VOLUME);
    const MIXERCONTROLA mixSource = named(tessel, mix, "Source");
    EXPECT_EQ(mixSource.cMultipleItems, 32u);
    // None of the 32 items is set, which is how the state without a source appears. A record
    // line's multiplexer does not allow this, as the write of all zeros in the next test shows.
    EXPECT_EQ(details(tessel, mixSource, 1), std::vector<uint32_t>(32, 0));

    // One by type, and the control of an unknown id.
    const Answer one = ask(mr::getLineControls, {tessel, MIXER_GETLINECONTROLSF_ONEBYTYPE, send.dwLineID,
                                                 MIXERCONTROL_CONTROLTYPE_MUTE, 1});
    ASSERT_EQ(one.result(), MMSYSERR_NOERROR);
    EXPECT_EQ(one.word(2), 1u);
    EXPECT_EQ(ask(mr::getLineControls, {tessel, MIXER_GETLINECONTROLSF_ONEBYID, 0xABCDEF, 0, 1}).result(),
              MIXERR_INVALCONTROL);
    // With room for one control fewer than the line has, the request is refused as a whole and
    // does not return a shortened list.
    EXPECT_EQ(ask(mr::getLineControls,
                  {tessel, MIXER_GETLINECONTROLSF_ALL, adapterLine.dwLineID, 0, adapterLine.cControls - 1})
                  .result(),
              MMSYSERR_INVALPARAM);
}

TEST_F(MixerViewTest, AValueWrittenThroughOneViewReadsBackThroughTheOther)
{
    use(testing::machineFromFile("legacy.json"));
    const uint32_t tessel = 2;
    // The view counts mixer devices while the API takes the adapter's index. Both are 2 on this
    // machine, but the two numberings part as soon as an index below is missing.
    const int adapter = 2;
    MIXERLINEA send{};
    send.dwDestination = 1; // LINE_OUT_1
    send.dwSource = 22;     // LINE_SRC_RECORD_0
    ASSERT_EQ(lineInfo(tessel, MIXER_GETLINEINFOF_SOURCE, send), MMSYSERR_NOERROR);
    const MIXERCONTROLA level = named(tessel, send, "Volume");

    // Levels are signed but travel as unsigned words: -100 is sent as 0xFFFFFF9C and cast back to
    // int32_t after the read. The two values belong to channels 0 and 1, which the API addresses
    // separately through the last argument of pathControl.
    ASSERT_EQ(setDetails(tessel, level, {uint32_t(-100), uint32_t(-200)}, 2), MMSYSERR_NOERROR);
    EXPECT_EQ(int32_t(api->GetValue(adapter, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0))),
              -100);
    EXPECT_EQ(int32_t(api->GetValue(adapter, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1))),
              -200);
    // One channel given for a stereo control sets both.
    ASSERT_EQ(setDetails(tessel, level, {uint32_t(-30)}), MMSYSERR_NOERROR);
    EXPECT_EQ(int32_t(api->GetValue(adapter, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 1))),
              -30);

    // Goes the other way: the API sets the source as a plain number, and the view shows it as a
    // row of 16 flags in which flag 5 is set.
    ASSERT_EQ(api->SetControl(adapter, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT), 5), 0);
    const MIXERLINEA record = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    const MIXERCONTROLA left = named(tessel, record, "Source Left");
    std::vector<uint32_t> items(16, 0);
    items[5] = 1;
    EXPECT_EQ(details(tessel, left, 1), items);
    // Moves the one set flag from item 5 to item 9, which the API must then report as source 9.
    items[5] = 0;
    items[9] = 1;
    ASSERT_EQ(setDetails(tessel, left, items), MMSYSERR_NOERROR);
    EXPECT_EQ(api->GetValue(adapter, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT)), 9u);

    // Refused writes change nothing.
    items[3] = 1;
    EXPECT_EQ(setDetails(tessel, left, items), MIXERR_INVALVALUE);
    EXPECT_EQ(setDetails(tessel, left, std::vector<uint32_t>(16, 0)), MIXERR_INVALVALUE);
    // One step above the fader's maximum of 120. The value is refused and not pulled back to the
    // limit, as the last read of the level shows.
    EXPECT_EQ(setDetails(tessel, level, {121}), MIXERR_INVALVALUE);
    const MIXERLINEA adapterLine = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    // The serial number and the block of slow controls can be read but not written, so they give a
    // different error from a bad value.
    EXPECT_EQ(setDetails(tessel, named(tessel, adapterLine, "Serial Number"), {1}), MMSYSERR_NOTSUPPORTED);
    EXPECT_EQ(setDetails(tessel, named(tessel, adapterLine, "Slow Controls"), {1}), MMSYSERR_NOTSUPPORTED);
    // Reads both controls through the API, which proves that the refused writes above did not
    // reach the machine: source 9 and level -30 are still those of the last accepted writes.
    EXPECT_EQ(api->GetValue(adapter, lineControl(LINE_RECORD_0, CONTROL_SOURCE_LEFT)), 9u);
    EXPECT_EQ(int32_t(api->GetValue(adapter, pathControl(LINE_OUT_1, LINE_SRC_RECORD_0, CONTROL_VOLUME, 0))),
              -30);

    // The block through the custom detail is the device channel's block.
    const MIXERCONTROLA fast = named(tessel, adapterLine, "Fast Controls");
    // The item count is 0 because a block has no list items. The reply is two leading words
    // followed by the block itself.
    const Answer block =
        ask(mr::getControlDetails, {tessel, MIXER_GETCONTROLDETAILSF_VALUE, fast.dwControlID, 1, 0});
    ASSERT_EQ(block.result(), MMSYSERR_NOERROR);
    EXPECT_EQ(block.bytes.size(), 8u + 1184u);
}

TEST_F(MixerViewTest, MalformedRequestsAreRefusedWithoutAnAnswerPastTheirBuffers)
{
    use(testing::machineFromFile("legacy.json"));
    const MIXERLINEA record = byType(0, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    const MIXERCONTROLA left = named(0, record, "Source Left");
    // A request with the room given for its reply and the outcome expected. The result is compared
    // only where frameOk is true, since a refused frame carries none.
    struct Case
    {
        const char* what;
        uint32_t code;
        std::vector<uint32_t> words;
        size_t capacity;
        bool frameOk;
        MMRESULT result;
    };
    // The cases fall into two groups. Requests that are too short or whose reply would not fit are
    // refused as frames: a caps record needs 4 + 48 bytes and gets 40, and sixteen list texts need
    // far more than 100. Requests that are complete but ask for something impossible get an
    // accepted frame with an error inside, such as three channels on a two-channel line or 15
    // items where there are 16.
    const Case cases[] = {
        {"no device word", mr::getDevCaps, {}, 64, false, 0},
        {"unknown device", mr::getDevCaps, {99}, 64, true, MMSYSERR_BADDEVICEID},
        {"caps too large for the capacity", mr::getDevCaps, {0}, 40, false, 0},
        {"line record missing", mr::getLineInfo, {0, 0}, 256, false, 0},
        {"short control query", mr::getLineControls, {0, 0, 0}, 256, false, 0},
        {"unknown control", mr::getControlDetails, {0, 0, 0x7FFFFFFF, 1, 0}, 256, true, MIXERR_INVALCONTROL},
        {"no channels",
         mr::getControlDetails,
         {0, 0, left.dwControlID, 0, 16},
         256,
         true,
         MMSYSERR_INVALPARAM},
        {"more channels than the line",
         mr::getControlDetails,
         {0, 0, left.dwControlID, 3, 16},
         256,
         true,
         MMSYSERR_INVALPARAM},
        {"wrong item count",
         mr::getControlDetails,
         {0, 0, left.dwControlID, 1, 15},
         256,
         true,
         MMSYSERR_INVALPARAM},
        {"unknown query",
         mr::getControlDetails,
         {0, 7, left.dwControlID, 1, 16},
         256,
         true,
         MMSYSERR_INVALFLAG},
        {"list texts past the capacity",
         mr::getControlDetails,
         {0, 1, left.dwControlID, 1, 16},
         100,
         false,
         0},
        {"set without its values", mr::setControlDetails, {0, 0, left.dwControlID, 1, 16}, 256, false, 0},
        {"changes without a start", mr::changes, {0}, 256, false, 0},
    };
    for (const Case& c : cases)
    {
        const Answer a = ask(c.code, c.words, c.capacity);
        EXPECT_EQ(a.ok, c.frameOk) << c.what;
        if (c.frameOk)
        {
            EXPECT_EQ(a.result(), c.result) << c.what;
        }
        // ask resizes the buffer to the length the machine reports, which would make it grow if
        // that length went past the capacity. The comparison therefore catches a reply length
        // larger than the room given.
        EXPECT_LE(a.bytes.size(), c.capacity) << c.what;
    }
}

TEST_F(MixerViewTest, InjectedFaultsFailValueReadsButNotTheLines)
{
    use(testing::machineFromFile("legacy.json"));
    // Sends a simulation request, which needs no room for a reply. The ASSERT leaves only the
    // lambda, so a refused request fails the test without ending it.
    const auto simulate = [&](uint32_t code, std::vector<uint32_t> words)
    {
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            putU32(in.data() + 4 * i, words[i]);
        std::vector<uint8_t> none;
        ASSERT_TRUE(machine->handle(code, in, none, 1).ok);
    };
    const MIXERLINEA adapterLine = byType(0, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED);
    const MIXERCONTROLA fast = named(0, adapterLine, "Fast Controls");
    const MIXERCONTROLA firmware = named(0, adapterLine, "Firmware Rev");
    // Gives back the result code alone. The item count of 0 fits both controls used here, as
    // neither is a list.
    const auto read = [&](const MIXERCONTROLA& c) {
        return ask(mr::getControlDetails, {0, MIXER_GETCONTROLDETAILSF_VALUE, c.dwControlID, 1, 0}).result();
    };

    // Aims the fault at one control number on the adapters at large. Another control on the same
    // line must still be readable, and the line must still list its controls in full.
    simulate(card::simulation::failControl, {card::simulation::allAdapters, CONTROL_FAST_SHARED_CONTROLS, 1});
    EXPECT_EQ(read(fast), MMSYSERR_ERROR);
    EXPECT_EQ(read(firmware), MMSYSERR_NOERROR);
    EXPECT_EQ(controlsOf(0, adapterLine).size(), adapterLine.cControls);
    simulate(card::simulation::clearFaults, {});
    EXPECT_EQ(read(fast), MMSYSERR_NOERROR);

    // Asks for a single failure. The first value read uses it up and fails, and the same read
    // directly after it succeeds.
    simulate(card::simulation::failNext, {1});
    uint32_t since = 0;
    changesSince(0, since); // the change log does not use the count up
    EXPECT_EQ(read(firmware), MMSYSERR_ERROR);
    EXPECT_EQ(read(firmware), MMSYSERR_NOERROR);
}

TEST_F(MixerViewTest, ChangesFromEitherViewAndFromTheSignalsAreLogged)
{
    use(testing::machineFromFile("legacy.json"));
    const uint32_t tessel = 2;
    const int adapter = 2;
    // The watch request hands back the position from which to read the log. It is taken before the
    // test changes anything, so the log starts out empty from here.
    uint32_t since = ask(mr::watch, {tessel}).word(1);
    EXPECT_TRUE(changesSince(tessel, since).empty());

    const MIXERLINEA out1 = destination(tessel, 1);
    const MIXERCONTROLA mute = named(tessel, out1, "Mute");
    // Mutes through the API and unmutes through the view. Both must be logged under the id the
    // view gave the control, whichever side made the change.
    ASSERT_EQ(api->SetControl(adapter, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    ASSERT_EQ(setDetails(tessel, mute, {0}), MMSYSERR_NOERROR);
    // A change on another card is not this card's.
    ASSERT_EQ(api->SetControl(0, lineControl(LINE_OUT_1, CONTROL_MUTE), 1), 0);
    using Change = std::pair<uint32_t, uint32_t>;
    // Expects two entries although they name the same control: changes are listed one by one and
    // not merged. The write on adapter 0 must not show up between or after them.
    EXPECT_EQ(changesSince(tessel, since), (std::vector<Change>{{MM_MIXM_CONTROL_CHANGE, mute.dwControlID},
                                                                {MM_MIXM_CONTROL_CHANGE, mute.dwControlID}}));

    // A record stream starting makes its line active.
    const MIXERLINEA record = byType(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    EXPECT_EQ(record.fdwLine & MIXERLINE_LINEF_ACTIVE, 0u);
    // The request is four words long, filled in by position.
    std::vector<uint8_t> stream(16);
    for (const auto& [i, v] : {std::pair{0, 2u}, {1, 0u}, {2, 0u}, {3, 528u}})
        putU32(stream.data() + 4 * i, v);
    std::vector<uint8_t> none;
    ASSERT_TRUE(machine->handle(card::simulation::setStream, stream, none, 1).ok);
    // A change of state is logged with the line's id and a message of its own, unlike a change of
    // value, which carries a control's id.
    EXPECT_EQ(changesSince(tessel, since), (std::vector<Change>{{MM_MIXM_LINE_CHANGE, record.dwLineID}}));
    // Asks for the line again because record is a copy taken before the stream started and keeps
    // its old flags.
    EXPECT_TRUE(byType(tessel, MIXERLINE_COMPONENTTYPE_DST_WAVEIN).fdwLine & MIXERLINE_LINEF_ACTIVE);

    // Restoring the defaults changes every writable control.
    ASSERT_EQ(api->SetControl(adapter, adapterControl(CONTROL_MIXER_RESTORE_SCENE), 0), 0);
    // since has moved past the earlier entries, so the mute change found here can only come from
    // the restore.
    const auto restored = changesSince(tessel, since);
    EXPECT_GT(restored.size(), 100u);
    // Searches for the mute entry instead of expecting it at a fixed place, so the test does not
    // depend on the order in which the controls are restored.
    EXPECT_NE(std::find(restored.begin(), restored.end(), Change{MM_MIXM_CONTROL_CHANGE, mute.dwControlID}),
              restored.end());
}

} // namespace
} // namespace orva::sim
