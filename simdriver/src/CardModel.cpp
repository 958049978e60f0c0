/*
 * Turns an adapter description into the facts and controls of a simulated card. describeCard()
 * first derives a CardModel from the device id, the requested channel mode and the attached unit;
 * buildControls() then walks that model and registers each line's controls in the ControlTable
 * through the Builder helper. The model's counts and flags steer which controls are added, so the
 * two must be given the same description. A control that is not added here does not exist on the
 * card, and requests for it fail.
 */
#include "orva/sim/CardModel.h"

#include "orva/card/AdapterModels.h"
#include "orva/card/ControlVocabulary.h"

#include <algorithm>

namespace orva::sim
{

using namespace orva::card;
namespace
{

// Tenths of a decibel: sends range from -96.0 dB to +12.0 dB. The minimum also serves as the lower
// bound of the output volumes and as the factory value of a send that starts off.
constexpr int32_t sendMinimum = -960;
constexpr int32_t sendMaximum = 120;
// Offered as the rate choices of both the card and its external unit, and returned by
// clockRates(). The factory choice of 48000 has to stay in the list.
constexpr int32_t rates[] = {32000, 44100, 48000, 88200, 96000, 176400, 192000};

// Wraps ControlTable::add() so that the build functions state just what varies, while each helper
// fixes the access, the live flag and the unused fields. The definitions are filled by position,
// so reordering the fields of ControlDefinition means changing every add() call here. The builder
// keeps a reference, so the table must outlive it.
class Builder
{
public:
    explicit Builder(ControlTable& t) : table(t) {}

    void readWrite(uint16_t d, uint16_t s, uint16_t c, uint16_t channels, int32_t low, int32_t high,
                   int32_t factory, ControlKind kind)
    {
        table.add({d, s, c, channels, low, high, factory, Access::ReadWrite, kind, false, {}, {}});
    }
    // Sends are stereo, and the last field holds a factory value for each of the two channels,
    // because left and right can start differently. The single factory value is left at the
    // minimum.
    void send(uint16_t d, uint16_t s, std::vector<int32_t> factory)
    {
        table.add({d,
                   s,
                   CONTROL_VOLUME,
                   2,
                   sendMinimum,
                   sendMaximum,
                   sendMinimum,
                   Access::ReadWrite,
                   ControlKind::Volume,
                   false,
                   {},
                   std::move(factory)});
    }
    void flag(uint16_t d, uint16_t c, int32_t factory = 0, ControlKind kind = ControlKind::Boolean)
    {
        readWrite(d, LINE_NO_SOURCE, c, 1, 0, 1, factory, kind);
    }
    void choice(uint16_t d, uint16_t c, std::vector<int32_t> allowed, int32_t factory, ControlKind kind)
    {
        choiceOn(d, LINE_NO_SOURCE, c, std::move(allowed), factory, kind);
    }
    // The range stays 0 to 0, and the list of allowed values describes what fits. A rate such as
    // 48000 lies outside that range, so the list has to take precedence over it.
    void choiceOn(uint16_t d, uint16_t s, uint16_t c, std::vector<int32_t> allowed, int32_t factory,
                  ControlKind kind)
    {
        table.add({d, s, c, 1, 0, 0, factory, Access::ReadWrite, kind, false, std::move(allowed), {}});
    }
    // Low, high and factory all equal the value, which leaves it as the one possible content of a
    // read-only control.
    void constant(uint16_t d, uint16_t s, uint16_t c, int32_t value)
    {
        table.add({d, s, c, 1, value, value, value, Access::ReadOnly, ControlKind::Status, false, {}, {}});
    }
    void constant(uint16_t d, uint16_t c, int32_t value) { constant(d, LINE_NO_SOURCE, c, value); }
    // The true flag marks the control as live: its value is worked out when read, so the zero
    // range and factory value say nothing about what a client gets.
    void measured(uint16_t d, uint16_t s, uint16_t c, uint16_t channels = 1,
                  ControlKind kind = ControlKind::Status)
    {
        table.add({d, s, c, channels, 0, 0, 0, Access::ReadOnly, kind, true, {}, {}});
    }
    void measured(uint16_t d, uint16_t c) { measured(d, LINE_NO_SOURCE, c); }
    // Write-only, so it triggers something and has no value to read back. The list holds the
    // values a write may carry.
    void action(uint16_t d, uint16_t c, std::vector<int32_t> allowed)
    {
        table.add({d,
                   LINE_NO_SOURCE,
                   c,
                   1,
                   0,
                   0,
                   0,
                   Access::WriteOnly,
                   ControlKind::Action,
                   false,
                   std::move(allowed),
                   {}});
    }
    void channelsOf(uint16_t d, uint16_t s, int channels) { constant(d, s, CONTROL_NUMCHANNELS, channels); }

private:
    ControlTable& table;
};

// The high byte of such an id names the unit and the low byte, 0x14, marks the family, as
// familyOf() tests. An id of the form 0xUU14 therefore gives unit 0xUU.
uint16_t unitFromThunderboltId(uint16_t deviceId)
{
    return static_cast<uint16_t>(deviceId >> 8);
}

// Ids not listed here get the widest mode, 32, which includes ids that familyOf() did not
// recognise.
int legacyMaxChannelMode(uint16_t deviceId)
{
    switch (deviceId)
    {
    case legacy_ids::orvaOne:
    case device_ids::pico:
        return 4;
    case device_ids::orvaTwoA:
    case device_ids::orvaTwoB:
    case device_ids::orvaTwoC:
        return 8;
    case device_ids::tessel:
    case device_ids::tesselSrc:
        return 16;
    default:
        return 32;
    }
}

// Four mixes per output keep an OrvaTWO's strip short; the Tessel's outputs take 22.
int legacyPlayMixes(uint16_t deviceId)
{
    // A result of 0 makes the play-mix loop in buildMixer() add nothing.
    switch (deviceId)
    {
    case legacy_ids::orvaOne:
    case device_ids::pico:
    case device_ids::orvaTwoA:
    case device_ids::orvaTwoB:
    case device_ids::orvaTwoC:
        return 4;
    case device_ids::tessel:
    case device_ids::tesselSrc:
        return 22;
    default:
        return 0;
    }
}

// A result of 0 stands for no unit or an unlisted one; buildUnit() then leaves out the trims and
// front-panel controls. The zephraN follows the card's channel mode but has at least 8 channels:
// mode 2 gives 8, mode 16 gives 16.
int unitChannelsOf(uint16_t unitId, int channelMode)
{
    switch (unitId)
    {
    case unit_ids::zephra16:
        return 16;
    case unit_ids::zephra8:
        return 8;
    case unit_ids::zephraN:
        return std::max(8, channelMode);
    default:
        return 0;
    }
}

// Registers the output strips with their sends and play mixes, then the record and play streams by
// pair. The table grows with the square of the channel mode: in mode 32 each output has 16 record
// and 16 play sources, which makes 1024 stereo sends, each with a channel count, a volume and a
// mute.
void buildMixer(const CardModel& m, Builder& b)
{
    const int n = m.channelMode;
    const int pairs = n / 2;
    for (int k = 0; k < n; ++k)
    {
        const uint16_t out = lineOut(k);
        b.channelsOf(out, LINE_NO_SOURCE, 1);
        // An output can only attenuate: its volume tops out at 0 dB, the factory value, whereas a
        // send may go up to +12 dB.
        b.readWrite(out, LINE_NO_SOURCE, CONTROL_VOLUME, 1, sendMinimum, 0, 0, ControlKind::Volume);
        b.readWrite(out, LINE_NO_SOURCE, CONTROL_MUTE, 1, 0, 1, 0, ControlKind::Mute);
        b.readWrite(out, LINE_NO_SOURCE, CONTROL_DITHER, 1, 0, 1, 0, ControlKind::Boolean);
        b.readWrite(out, LINE_NO_SOURCE, CONTROL_PHASE, 1, 0, 1, 0, ControlKind::Boolean);
        b.measured(out, LINE_NO_SOURCE, CONTROL_PEAKMETER, 1, ControlKind::PeakMeter);
        // The overload latch reads live and accepts only the clearing write.
        b.measured(out, LINE_NO_SOURCE, CONTROL_OVERLOAD, 1, ControlKind::Boolean);
        for (int p = 0; p < pairs; ++p)
        {
            // Play channel k goes to output k at unity by default; record monitoring starts off.
            for (const uint16_t source : {lineSrcRecord(p), lineSrcPlay(p)})
            {
                b.channelsOf(out, source, 2);
                // For output 5 the matching play pair is 2 and the channel within it is 1, so that
                // send starts as {-960, 0}: the pair's right channel at unity and its left off.
                // All other sends into output 5 keep {-960, -960}.
                std::vector<int32_t> factory{sendMinimum, sendMinimum};
                if (source == lineSrcPlay(p) && k / 2 == p)
                    factory[size_t(k & 1)] = 0;
                b.send(out, source, std::move(factory));
                b.readWrite(out, source, CONTROL_MUTE, 2, 0, 1, 0, ControlKind::Mute);
            }
        }
        for (int j = 0; j < m.playMixes; ++j)
        {
            // Items 0-15 are record channels, 16-31 play channels; -1 is no source.
            const auto mix = static_cast<uint16_t>(LINE_PLAYMIX_1 + j);
            // The list has the same 33 entries whatever the channel mode, so a mix may select a
            // channel that the current mode does not carry.
            std::vector<int32_t> items;
            for (int32_t i = 0; i < 32; ++i)
                items.push_back(i);
            items.push_back(-1);
            b.channelsOf(out, mix, 1);
            b.choiceOn(out, mix, CONTROL_SOURCE, std::move(items), -1, ControlKind::Multiplexer);
            // This volume runs from 0 to 65535 and not in the tenths of a decibel that the sends
            // use.
            b.readWrite(out, mix, CONTROL_VOLUME, 1, 0, 65535, 0, ControlKind::Volume);
            b.readWrite(out, mix, CONTROL_MUTE, 1, 0, 1, 0, ControlKind::Mute);
        }
    }
    for (int p = 0; p < pairs; ++p)
    {
        const uint16_t record = lineRecord(p);
        b.channelsOf(record, LINE_NO_SOURCE, 2);
        // The defaults give pair p the sources 2p and 2p + 1, wrapped to stay in range: with 4
        // sources, pair 2 gets 4 % 4 = 0 and 5 % 4 = 1. The source count must not be zero here;
        // describeCard() sets it for every family.
        b.readWrite(record, LINE_NO_SOURCE, CONTROL_SOURCE_LEFT, 1, 0, m.sourceCount - 1,
                    (2 * p) % m.sourceCount, ControlKind::Multiplexer);
        b.readWrite(record, LINE_NO_SOURCE, CONTROL_SOURCE_RIGHT, 1, 0, m.sourceCount - 1,
                    (2 * p + 1) % m.sourceCount, ControlKind::Multiplexer);
        b.readWrite(record, LINE_NO_SOURCE, CONTROL_DITHER, 1, 0, 1, 0, ControlKind::Boolean);
        b.measured(record, LINE_NO_SOURCE, CONTROL_PEAKMETER, 2, ControlKind::PeakMeter);
        b.measured(record, LINE_NO_SOURCE, CONTROL_SAMPLE_FORMAT);
        b.measured(record, LINE_NO_SOURCE, CONTROL_OVERRUN_COUNT);
        b.measured(record, LINE_NO_SOURCE, CONTROL_SAMPLE_COUNT);

        // A play stream is addressed as a path into the first output.
        b.channelsOf(LINE_OUT_1, linePlay(p), 2);
        // Legacy cards have no play meters, so the control is absent there instead of reading
        // zero.
        if (m.hasPlayMeters)
            b.measured(LINE_OUT_1, linePlay(p), CONTROL_PEAKMETER, 2, ControlKind::PeakMeter);
        b.measured(LINE_OUT_1, linePlay(p), CONTROL_SAMPLE_FORMAT);
        b.measured(LINE_OUT_1, linePlay(p), CONTROL_OVERRUN_COUNT);
    }
}

// Everything that belongs to the card as a whole sits on one line: identity, clock, digital
// inputs, family extras, driver settings and the mixer-wide controls. Family checks decide what
// exists, so a client can tell models apart by which controls answer.
void buildAdapterLine(const CardModel& m, const AdapterDescription& card, Builder& b)
{
    const uint16_t a = LINE_ADAPTER;
    b.constant(a, CONTROL_DEVICEID, m.deviceId);
    b.constant(a, CONTROL_PCBREV, card.boardRevision);
    // The table stores signed 32-bit values. An unsigned word with its top bit set becomes
    // negative here and regains its bits when it is cast back for the reply.
    b.constant(a, CONTROL_FIRMWAREREV, static_cast<int32_t>(card.firmwareRevision));
    b.constant(a, CONTROL_FIRMWAREDATE, static_cast<int32_t>(card.firmwareDate));
    b.constant(a, CONTROL_SERIALNUMBER, static_cast<int32_t>(card.serialNumber));
    b.constant(a, CONTROL_MFGDATE, static_cast<int32_t>(card.manufacturingDate));
    b.constant(a, CONTROL_DRV_VERSION, 0x00010000);
    b.constant(a, CONTROL_DRV_DATE, 0x20250301);
    b.constant(a, CONTROL_DRV_CARDID, card.index);
    b.measured(a, CONTROL_SETTINGS_STORE_COUNT);

    // The source and rate in use are read-only results; clients ask for a change through the rate
    // selection and the preferred source below.
    b.measured(a, CONTROL_CLOCKSOURCE);
    b.measured(a, CONTROL_CLOCKRATE);
    b.choice(a, CONTROL_CLOCKRATE_SELECT, {std::begin(rates), std::end(rates)}, 48000, ControlKind::Unsigned);
    b.flag(a, CONTROL_CLOCKRATE_LOCK);
    // Preferred values are the family's base plus an index: base 768 with 5 sources offers 768 to
    // 772, and the first is the factory choice. The index must stay below 256, because the block
    // builder takes family and index apart at the low byte.
    std::vector<int32_t> preferred;
    for (int i = 0; i < m.clockSourceCount; ++i)
        preferred.push_back(m.preferredBase + i);
    b.choice(a, CONTROL_CLOCKSOURCE_PREFERRED, preferred, m.preferredBase, ControlKind::Multiplexer);
    b.flag(a, CONTROL_AUTOCLOCKSELECT);
    b.flag(a, CONTROL_CLOCK_CHANGE_IF_ACTIVE);
    // The controls the mixer's menus offer; the older cards, served by the legacy mixer, keep theirs.
    const bool servedByTheMixer = m.family != CardFamily::Legacy;
    if (servedByTheMixer)
        b.readWrite(a, LINE_NO_SOURCE, CONTROL_DITHER_TYPE, 1, 0, 1, 0, ControlKind::Multiplexer);
    if (m.family != CardFamily::Legacy)
    {
        b.flag(a, CONTROL_TRUELOCK_ENABLE);
        b.measured(a, CONTROL_TRUELOCK_STATUS);
    }
    for (int n = 1; n <= 16; ++n)
        b.measured(a, static_cast<uint16_t>(CONTROL_FREQUENCY_COUNTER_1 + n - 1));

    // The ids are listed one by one because the id after each status belongs to the same input's
    // rate, so the next input's status cannot be found by adding 1.
    static constexpr uint16_t statusControls[] = {CONTROL_DIGITALIN1_STATUS, CONTROL_DIGITALIN2_STATUS,
                                                  CONTROL_DIGITALIN3_STATUS, CONTROL_DIGITALIN4_STATUS,
                                                  CONTROL_DIGITALIN5_STATUS, CONTROL_DIGITALIN6_STATUS,
                                                  CONTROL_DIGITALIN7_STATUS, CONTROL_DIGITALIN8_STATUS};
    static constexpr uint16_t srcModes[] = {
        CONTROL_DIO1_SRC_MODE, CONTROL_DIO2_SRC_MODE, CONTROL_DIO3_SRC_MODE, CONTROL_DIO4_SRC_MODE,
        CONTROL_DIO5_SRC_MODE, CONTROL_DIO6_SRC_MODE, CONTROL_DIO7_SRC_MODE, CONTROL_DIO8_SRC_MODE};
    // This array and srcModes hold eight entries each, which is the limit for digitalInputs and
    // srcRows; describeCard() sets neither above 8.
    for (int n = 0; n < m.digitalInputs; ++n)
    {
        b.measured(a, statusControls[n]);
        b.measured(a, static_cast<uint16_t>(statusControls[n] + 1)); // the input's rate
    }
    // The mode is a stored switch that clients may write, while the ratio after it is live.
    for (int n = 0; n < m.srcRows; ++n)
    {
        b.flag(a, srcModes[n]);
        b.measured(a, static_cast<uint16_t>(srcModes[n] + 1)); // its ratio
    }
    if (m.srcRows > 0)
        b.flag(a, CONTROL_DIGITALIN_SRC_MATCHPHASE);

    if (m.family == CardFamily::Sela)
    {
        // The selaB has one analog pair, the selaA two and the remaining member of the family
        // three. Each pair gets an input and an output trim, with ids counted up from the first
        // pair's.
        const int analogPairs =
            m.deviceId == device_ids::selaB ? 1 : (m.deviceId == device_ids::selaA ? 2 : 3);
        for (int k = 0; k < analogPairs; ++k)
        {
            b.flag(a, static_cast<uint16_t>(CONTROL_AIN12_TRIM + k), 0, ControlKind::Boolean);
            b.flag(a, static_cast<uint16_t>(CONTROL_AOUT12_TRIM + k), 0, ControlKind::Boolean);
        }
    }
    if (m.family == CardFamily::TesselE)
    {
        b.measured(a, CONTROL_LTCIN_LOCKED);
        b.measured(a, CONTROL_LTCIN_DIRECTION);
        b.measured(a, CONTROL_LTCIN_DROPFRAME);
        b.measured(a, CONTROL_LTCIN_FRAMERATE);
        b.measured(a, CONTROL_LTCIN_POSITION);
        b.flag(a, CONTROL_LTCOUT_ENABLE);
        b.choice(a, CONTROL_LTCOUT_FRAMERATE, {24, 25, 30}, 25, ControlKind::Multiplexer);
        b.flag(a, CONTROL_LTCOUT_DROPFRAME);
        b.readWrite(a, LINE_NO_SOURCE, CONTROL_LTCOUT_SYNCSOURCE, 1, 0, 2, 0, ControlKind::Multiplexer);
        // The upper bound is the largest value the table's signed 32-bit storage can hold.
        b.readWrite(a, LINE_NO_SOURCE, CONTROL_LTCOUT_POSITION, 1, 0, 0x7FFFFFFF, 0, ControlKind::Unsigned);
        b.flag(a, CONTROL_SYNCSTART);
        b.flag(a, CONTROL_WIDEWIREIN);
        b.flag(a, CONTROL_WIDEWIREOUT);
        b.readWrite(a, LINE_NO_SOURCE, CONTROL_MTC_SOURCE, 1, 0, 2, 0, ControlKind::Multiplexer);
    }
    if (m.family == CardFamily::TesselE && m.deviceId == device_ids::tesselE50)
        b.measured(a, CONTROL_AES50_STATUS);

    using Sizes = std::vector<int32_t>;
    // The factory size has to appear in both lists, since the same value is used for either kind
    // of card: 256 here, and 64 for the hardware buffer further down.
    b.choice(a, CONTROL_DRV_ASIO_BUFFERSIZE,
             servedByTheMixer ? Sizes{32, 64, 128, 256, 512, 1024, 2048, 4096, 8192}
                              : Sizes{32, 64, 128, 256, 512, 1024, 2048},
             256, ControlKind::Unsigned);
    b.readWrite(a, LINE_NO_SOURCE, CONTROL_DRV_LATENCY, 1, 0, 8192, 0, ControlKind::Unsigned);
    b.readWrite(a, LINE_NO_SOURCE, CONTROL_DRV_DEV1_NUMCHANNELS, 1, 2, 32, 2, ControlKind::Unsigned);
    b.flag(a, CONTROL_DRV_BOOLEAN_1);
    b.flag(a, CONTROL_DRV_BOOLEAN_2);
    // 0 is "Auto".
    b.choice(a, CONTROL_DRV_PCIE_HWBUFFERSIZE,
             servedByTheMixer ? Sizes{0, 2, 4, 8, 16, 32, 64, 128, 256} : Sizes{16, 32, 64, 128, 256}, 64,
             ControlKind::Unsigned);

    b.measured(a, LINE_NO_SOURCE, CONTROL_FAST_SHARED_CONTROLS);
    b.measured(a, LINE_NO_SOURCE, CONTROL_SLOW_SHARED_CONTROLS);
    // Restoring the scene accepts the single value 0.
    b.action(a, CONTROL_MIXER_RESTORE_SCENE, {0});
    b.flag(a, CONTROL_MIXER_LOCK);
}

// Registers the module plugged into the OLink port. The two device ids exist even with an empty
// port, so that a client can read that nothing is there.
void buildOLink(const AdapterDescription& card, Builder& b)
{
    const uint16_t o = LINE_OLINK;
    // Both port views report the same module; 0 when the port is empty.
    b.constant(o, CONTROL_OL1_DEVICEID, card.olinkModule);
    b.constant(o, CONTROL_OL2_DEVICEID, card.olinkModule);
    // 0 and 255 both mean that no module is fitted, and nothing further is registered for them.
    if (card.olinkModule == 0 || card.olinkModule == 255)
        return;
    b.constant(o, CONTROL_OL2_PCBREV, 2);
    b.constant(o, CONTROL_OL2_FIRMWAREREV, 7);
    b.readWrite(o, LINE_NO_SOURCE, CONTROL_OL2_OUTSEL, 1, 0, 3, 0, ControlKind::Multiplexer);
    // Any other module that is present takes the AES branch, so a new module type would need a
    // case of its own here. The clock source ranges differ: 0 to 3 for ADAT, 0 to 4 for AES.
    if (card.olinkModule == olink_ids::olAdat)
    {
        // Slave, ADAT In 1, ADAT In 2, Sync In.
        b.readWrite(o, LINE_NO_SOURCE, CONTROL_OL2_ADAT_CLKSRC, 1, 0, 3, 0, ControlKind::Multiplexer);
        b.measured(o, CONTROL_OL2_ADAT_IN1_LOCK);
        b.measured(o, CONTROL_OL2_ADAT_IN2_LOCK);
        b.measured(o, CONTROL_OL2_ADAT_POSITION);
    }
    else
    {
        b.readWrite(o, LINE_NO_SOURCE, CONTROL_OL2_AES_CLKSRC, 1, 0, 4, 0, ControlKind::Multiplexer);
        b.flag(o, CONTROL_OL2_AES_WIDEWIRE);
    }
}

// Registers the external unit on its own line. Some control ids, such as the device id, firmware
// revision and clock source, are also used on the adapter line; the destination line keeps the two
// apart.
void buildUnit(const CardModel& m, const AdapterDescription& card, Builder& b)
{
    const uint16_t z = LINE_ZEPHRA;
    // A unit can exist without a description, because a Thunderbolt card's id implies one. Its
    // revision, serial number and other facts then come from the defaults of UnitDescription.
    const UnitDescription unit = card.unit.value_or(UnitDescription{m.unitId});
    b.constant(z, CONTROL_DEVICEID, m.unitId);
    b.constant(z, CONTROL_FIRMWAREREV, static_cast<int32_t>(unit.firmwareRevision));
    // On this line the control carries the unit's whole status word.
    b.constant(z, CONTROL_TRUELOCK_STATUS, static_cast<int32_t>(unit.statusWord));
    b.constant(z, CONTROL_SERIALNUMBER, static_cast<int32_t>(unit.serialNumber));
    b.constant(z, CONTROL_INT_TEMP, unit.temperature);
    b.constant(z, CONTROL_OSLOT_OUT_SOURCE, unit.oslotModule);
    b.flag(z, CONTROL_IDENTIFY);
    b.choice(z, CONTROL_CLOCKRATE_SELECT, {std::begin(rates), std::end(rates)}, 48000, ControlKind::Unsigned);
    // Internal, External, External/2, AES A, AES B, OSlot, External/4.
    b.readWrite(z, LINE_NO_SOURCE, CONTROL_CLOCKSOURCE, 1, 0, 6, 0, ControlKind::Multiplexer);
    b.flag(z, CONTROL_TRUELOCK_ENABLE);
    // A unit with no known channel count keeps the general controls above but has no trims or
    // front-panel sources.
    if (m.unitChannels == 0)
        return;
    // Trims switch four channels at a time, so 16 channels make 4 groups.
    const int groups = m.unitChannels / 4;
    for (int g = 0; g < groups; ++g)
    {
        // Channels 1-16 and 17-32 have separate runs of ids, hence the split at group 4. Group 5
        // becomes CONTROL_TRIM_AIN_17_20 + 1, the trim of channels 21-24.
        const uint16_t in =
            static_cast<uint16_t>(g < 4 ? CONTROL_TRIM_AIN_1_4 + g : CONTROL_TRIM_AIN_17_20 + g - 4);
        const uint16_t out =
            static_cast<uint16_t>(g < 4 ? CONTROL_TRIM_AOUT_1_4 + g : CONTROL_TRIM_AOUT_17_20 + g - 4);
        b.flag(z, in);
        b.flag(z, out);
    }
    b.readWrite(z, LINE_NO_SOURCE, CONTROL_FP_ANALOGOUT_SOURCE, 1, 0, 15, 0, ControlKind::Multiplexer);
    b.readWrite(z, LINE_NO_SOURCE, CONTROL_FP_DIGITALOUT_SOURCE, 1, 0, 15, 0, ControlKind::Multiplexer);
    b.readWrite(z, LINE_NO_SOURCE, CONTROL_FP_METER_SOURCE, 1, 0, 3, 0, ControlKind::Multiplexer);
    b.flag(z, CONTROL_TRIM_ORIGIN);
    b.flag(z, CONTROL_FP_TRIM);
}

} // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const int32_t> clockRates()
{
    return rates;
}

// The tests run from specific to general: listed ids come before the low-byte test, and whatever
// is left, unknown ids included, counts as Legacy.
CardFamily familyOf(uint16_t id)
{
    if (IsTesselEFamily(id))
        return CardFamily::TesselE;
    if (id == device_ids::selaA || id == device_ids::selaB || id == device_ids::unnamed53)
        return CardFamily::Sela;
    if ((id & 0xFF) == 0x14)
        return CardFamily::Thunderbolt;
    return CardFamily::Legacy;
}

// Derives everything the rest of the simulation needs to know about a model. The requested channel
// mode is cut to what the card supports, so asking for 32 on an orvaOne gives 4.
CardModel describeCard(const AdapterDescription& card, int channelMode)
{
    CardModel m;
    m.deviceId = card.deviceId;
    m.family = familyOf(card.deviceId);
    m.maxChannelMode = GetMaxChannelMode(card.deviceId);
    m.channelMode = std::min(channelMode, m.maxChannelMode);
    switch (m.family)
    {
    case CardFamily::TesselE:
        // The larger count equals SignalModel::maxSources, the size of that class's input array,
        // so raising it here means raising it there too.
        m.sourceCount = card.deviceId == device_ids::tesselE50 ? 80 : 32;
        m.clockSourceCount = card.deviceId == device_ids::tesselE50 ? 13 : 12;
        m.preferredBase = 256;
        m.srcRows = card.deviceId == device_ids::tesselE ? 0 : 8;
        m.digitalInputs = 8;
        m.hasOLink = true;
        // A unit id of 0 means that none is attached, which later leaves out the whole unit line.
        m.unitId = card.unit ? card.unit->deviceId : 0;
        break;
    case CardFamily::Sela:
        m.sourceCount = card.deviceId == device_ids::selaB ? 4 : 8;
        m.clockSourceCount = card.deviceId == device_ids::selaB ? 4 : 5;
        m.preferredBase = 768;
        m.digitalInputs = card.deviceId == device_ids::selaB ? 1 : 2;
        break;
    case CardFamily::Thunderbolt:
        m.sourceCount = 32;
        m.clockSourceCount = card.deviceId == device_ids::zephraN ? 2 : 6;
        m.preferredBase = 512;
        m.digitalInputs = 8;
        // Without a described unit the id itself supplies one, unlike the Tessel families, where
        // no description means no unit.
        m.unitId = card.unit ? card.unit->deviceId : unitFromThunderboltId(card.deviceId);
        break;
    case CardFamily::Legacy:
        m.sourceCount = 16;
        m.clockSourceCount = 2;
        m.preferredBase = 256;
        m.digitalInputs = 1;
        m.hasPlayMeters = false;
        // These replace the general limits set before the switch. The mode is cut again from the
        // requested value, not from m.channelMode, which the general limit may already have
        // lowered.
        m.maxChannelMode = legacyMaxChannelMode(card.deviceId);
        m.channelMode = std::min(channelMode, m.maxChannelMode);
        m.playMixes = legacyPlayMixes(card.deviceId);
        // The Tessel has the OLink port and the unit connector of its successors.
        if (card.deviceId == device_ids::tessel || card.deviceId == device_ids::tesselSrc)
        {
            m.hasOLink = true;
            m.unitId = card.unit ? card.unit->deviceId : 0;
        }
        break;
    }
    // This has to follow the switch, which settles both the unit id and, for Legacy cards, the
    // final channel mode that a zephraN's channel count depends on.
    m.unitChannels = unitChannelsOf(m.unitId, m.channelMode);
    // The fallback is the same default status word that buildUnit() gets through value_or(), so
    // the model and the unit's status control agree.
    if (m.unitId != 0)
        m.unitStatus = card.unit ? card.unit->statusWord : UnitDescription{}.statusWord;
    return m;
}

// Adds to the table without clearing it. The optional lines get their channel-count entry under
// the same condition as their controls, so a card without the port or unit shows no trace of that
// line.
void buildControls(const CardModel& model, const AdapterDescription& card, ControlTable& table)
{
    Builder b(table);
    b.channelsOf(LINE_ADAPTER, LINE_NO_SOURCE, 1);
    buildMixer(model, b);
    buildAdapterLine(model, card, b);
    if (model.hasOLink)
    {
        b.channelsOf(LINE_OLINK, LINE_NO_SOURCE, 1);
        buildOLink(card, b);
    }
    if (model.unitId != 0)
    {
        b.channelsOf(LINE_ZEPHRA, LINE_NO_SOURCE, 1);
        buildUnit(model, card, b);
    }
}

} // namespace orva::sim
