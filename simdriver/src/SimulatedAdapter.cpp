/*
 * Serves control reads and writes for one simulated card. A request is resolved to a row of the
 * control table by destination, source and control; plain rows are answered from the table, while
 * live rows are computed from the clock, the signals, the stream formats or the register window.
 * Signals move only on demand, in whole steps, and a change that affects them sets signalsStale so
 * that the next read computes them again within the same step. Values that differ from the factory
 * settings can be taken out and applied to a newly built adapter.
 */
#include "orva/sim/SimulatedAdapter.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/sim/BlockBuilder.h"

namespace orva::sim
{

using namespace orva::card;
namespace
{

// Returns the filled table by value, so the constructor can build it in its initializer list
// before the signals, which need it.
ControlTable makeTable(const CardModel& model, const AdapterDescription& card)
{
    ControlTable table;
    buildControls(model, card, table);
    return table;
}

bool isMixerLine(uint16_t destination)
{
    // Rests on the numbering of the lines: everything below the adapter line belongs to the mixer,
    // and that is what the mixer lock covers.
    return destination < LINE_ADAPTER;
}

int recordPairOf(uint16_t line)
{
    // Gives the zero-based stereo pair, or -1 for a line outside the record range, so callers test
    // for >= 0 before they index with it.
    return line >= LINE_RECORD_0 && line <= LINE_RECORD_15 ? line - LINE_RECORD_0 : -1;
}

int playPairOf(uint16_t line)
{
    return line >= LINE_PLAY_0 && line <= LINE_PLAY_15 ? line - LINE_PLAY_0 : -1;
}

constexpr uint32_t noRatio = 0xFFFFFFFF;

} // namespace

// makeTable reads cardModel and card while the members are being built, so the class must declare
// both ahead of table, and table ahead of signals.
SimulatedAdapter::SimulatedAdapter(const AdapterDescription& description, int channelMode,
                                   uint32_t storedWord)
    : card(description), cardModel(describeCard(description, channelMode)), table(makeTable(cardModel, card)),
      signals(cardModel, card, table), clock(cardModel, card)
{
    // An explicit choice in the description wins; only without one do the device and firmware
    // revision decide whether the card can store its configuration.
    const bool stores =
        card.storesConfiguration.value_or(storesConfigurationByDefault(card.deviceId, card.firmwareRevision));
    registerWindow =
        std::make_unique<RegisterWindow>(card.deviceId, static_cast<uint16_t>(card.firmwareRevision), stores,
                                         storedWord, cardModel.family == CardFamily::TesselE);
    for (const StreamFormat& f : card.recordFormats)
        recordFormats[size_t(f.pair)] = f.format;
    for (const StreamFormat& f : card.playFormats)
        playFormats[size_t(f.pair)] = f.format;
    // Negative when the card has no such control, which mixerLocked reads as unlocked.
    lockIndex = table.find(LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_MIXER_LOCK);

    static constexpr uint16_t srcModes[] = {
        CONTROL_DIO1_SRC_MODE, CONTROL_DIO2_SRC_MODE, CONTROL_DIO3_SRC_MODE, CONTROL_DIO4_SRC_MODE,
        CONTROL_DIO5_SRC_MODE, CONTROL_DIO6_SRC_MODE, CONTROL_DIO7_SRC_MODE, CONTROL_DIO8_SRC_MODE};
    const auto adapterSlot = [this](uint16_t control)
    { return slotOf(LINE_ADAPTER, LINE_NO_SOURCE, control); };
    // These pointers go straight into the table's storage, so later reads see each new value
    // without a lookup. They hold only as long as the table keeps its values in place after
    // construction.
    slots.rateSelect = adapterSlot(CONTROL_CLOCKRATE_SELECT);
    slots.preferred = adapterSlot(CONTROL_CLOCKSOURCE_PREFERRED);
    slots.trueLock = adapterSlot(CONTROL_TRUELOCK_ENABLE);
    slots.rateLock = adapterSlot(CONTROL_CLOCKRATE_LOCK);
    slots.ltcOut = adapterSlot(CONTROL_LTCOUT_POSITION);
    slots.olinkModule = slotOf(LINE_OLINK, LINE_NO_SOURCE, CONTROL_OL2_DEVICEID);
    for (size_t n = 0; n < slots.srcModes.size(); ++n)
        slots.srcModes[n] = adapterSlot(srcModes[n]);
    // Unlike the SRC modes, which are listed one by one above, the trims are found by counting up
    // from the first, so their control numbers must stay consecutive.
    for (size_t k = 0; k < slots.zephraTrims.size(); ++k)
        slots.zephraTrims[k] = slotOf(LINE_ZEPHRA, LINE_NO_SOURCE, uint16_t(CONTROL_TRIM_AIN_1_4 + k));
}

// A control the card lacks yields a pointer to a shared zero instead of null. Callers can
// therefore dereference without a check, and a missing switch reads as off.
const int32_t* SimulatedAdapter::slotOf(uint16_t destination, uint16_t source, uint16_t control) const
{
    static const int32_t absent = 0;
    const int i = table.find(destination, source, control);
    return i >= 0 ? table.slot(i, 0) : &absent;
}

uint64_t SimulatedAdapter::signalMoment(uint64_t nowNs)
{
    // Rounds down to a whole step, so all requests within one step share the same signals. With a
    // step of 10, the times 30 to 39 would all give 30.
    return nowNs - nowNs % signalStepNs;
}

void SimulatedAdapter::bringSignalsTo(uint64_t nowNs)
{
    const uint64_t moment = signalMoment(nowNs);
    // Being at the right step is not enough: after a change within the step the signals still have
    // to be computed again, and then advance is called with the same moment as before.
    if (moment == lastAdvanceNs && !signalsStale)
        return;
    signals.advance(moment);
    lastAdvanceNs = moment;
    signalsStale = false;
}

bool SimulatedAdapter::mixerLocked() const
{
    return lockIndex >= 0 && table.value(lockIndex, 0) != 0;
}

// Reads the table only, without advancing signals or clock. A missing control or channel gives 0,
// which the caller can't tell from a stored 0.
uint32_t SimulatedAdapter::storedValue(uint16_t destination, uint16_t source, uint16_t control,
                                       uint16_t channel) const
{
    const int i = table.find(destination, source, control);
    if (i < 0 || channel >= table.definition(i).channels)
        return 0;
    return static_cast<uint32_t>(table.value(i, channel));
}

ClockSettings SimulatedAdapter::clockSettings() const
{
    // Collected afresh at each call, so a write to one of these controls affects the very next
    // clock computation.
    ClockSettings s;
    s.selectedRate = uint32_t(*slots.rateSelect);
    s.preferred = uint32_t(*slots.preferred);
    s.trueLockEnabled = *slots.trueLock != 0;
    s.rateLocked = *slots.rateLock != 0;
    return s;
}

bool SimulatedAdapter::srcEnabled(int n) const
{
    // SRCs count from 1 but the slots from 0. The range check has to come first, as it also
    // protects the index n - 1.
    return n >= 1 && n <= cardModel.srcRows && *slots.srcModes[size_t(n - 1)] != 0;
}

// The ratio of input rate to card rate as a fixed-point number with 16 fraction bits: 96000 into
// 48000 gives 0x20000, and 48000 into 96000 gives 0x8000. A disabled SRC, an unlocked input or a
// zero rate gives noRatio, which also keeps the division from a zero divisor.
uint32_t SimulatedAdapter::srcRatio(int n, uint32_t rate) const
{
    if (!srcEnabled(n))
        return noRatio;
    const DigitalInput& in = clock.digitalInput(n);
    if (!in.locked || in.rate == 0 || rate == 0)
        return noRatio;
    // Widened before the shift, because a rate of 65536 or more shifted by 16 no longer fits in 32
    // bits.
    return static_cast<uint32_t>((uint64_t(in.rate) << 16) / rate);
}

uint32_t SimulatedAdapter::frequencyCounter(int n, uint32_t rate) const
{
    const auto digital = [&](int k)
    {
        const DigitalInput& in = clock.digitalInput(k);
        // Inputs beyond the card's count read 0. Lock is not considered here, so an input with a
        // rate shows it even when unlocked, whereas srcRatio insists on lock.
        return k <= cardModel.digitalInputs && in.rate != 0 ? in.rate : 0u;
    };
    switch (n)
    {
    case 1:
        return rate;
    case 2:
        return clock.external();
    case 3:
        return clock.header();
    case 4:
        return cardModel.hasOLink ? clock.olink() : 0;
    case 14:
        return cardModel.deviceId == 0x30 ? clock.aes50() : 0;
    // Counter 5 has no input on these cards; 6 to 13 are Digital In 1 to 8.
    default:
        return n >= 6 && n <= 13 ? digital(n - 5) : 0;
    }
}

void SimulatedAdapter::raiseDropout(bool play, int pair)
{
    if (pair < 0 || pair >= 16)
        return;
    // The count is kept per direction and pair and is what CONTROL_OVERRUN_COUNT reports.
    ++(play ? playOverruns : recordOverruns)[size_t(pair)];
}

void SimulatedAdapter::setStream(bool play, int pair, uint32_t format)
{
    if (pair < 0 || pair >= 16)
        return;
    (play ? playFormats : recordFormats)[size_t(pair)] = format;
    // Format 0 means the stream is stopped. Only play streams feed the signals; a record stream
    // changes just its reported format and whether its sample counter runs.
    if (play)
    {
        signals.setPlayActive(pair, format != 0);
        signalsStale = true;
    }
}

// Computes a live control for the given time and returns false, leaving value untouched, when the
// control has no single value to give. Signals are taken at the start of the current step, but the
// clock state at the exact time.
bool SimulatedAdapter::liveValue(const ControlDefinition& def, uint16_t channel, uint64_t nowNs,
                                 uint32_t& value)
{
    const uint16_t d = def.destination;
    bringSignalsTo(nowNs);
    const ClockState clockNow = clock.state(clockSettings(), nowNs);
    switch (def.control)
    {
    case CONTROL_PEAKMETER:
        // Pairs map to two meters each: channel 1 of record pair 3 is meter 7. A play meter is a
        // row on the first output with a play line as source, so that test must precede the
        // fallback, which uses the destination itself as the output number.
        if (recordPairOf(d) >= 0)
            value = signals.takePeak(MeterKind::Record, 2 * recordPairOf(d) + channel);
        else if (d == LINE_OUT_1 && playPairOf(def.source) >= 0)
            value = signals.takePeak(MeterKind::Play, 2 * playPairOf(def.source) + channel);
        else
            value = signals.takePeak(MeterKind::Output, d);
        return true;
    case CONTROL_OVERLOAD:
        value = signals.overload(d) ? 1 : 0;
        return true;
    case CONTROL_SAMPLE_FORMAT:
        // A row that is not on a record line must have a play line as its source, since the pair
        // is used as an index without another check. The overrun count below relies on the same
        // rule.
        value = recordPairOf(d) >= 0 ? recordFormats[size_t(recordPairOf(d))]
                                     : playFormats[size_t(playPairOf(def.source))];
        return true;
    case CONTROL_OVERRUN_COUNT:
        value = recordPairOf(d) >= 0 ? recordOverruns[size_t(recordPairOf(d))]
                                     : playOverruns[size_t(playPairOf(def.source))];
        return true;
    case CONTROL_SAMPLE_COUNT:
        // Derived from time instead of being counted: 2 seconds at 48000 give 2,000,000 * 48000 /
        // 1,000,000 = 96000. Going to microseconds first keeps the product within 64 bits for
        // years instead of days. The count runs from time zero, not from the start of the stream,
        // and wraps at 32 bits.
        value = recordFormats[size_t(recordPairOf(d))] != 0
                    ? static_cast<uint32_t>(nowNs / 1000 * clockNow.rate / 1'000'000)
                    : 0;
        return true;
    case CONTROL_CLOCKSOURCE:
        value = clockNow.currentSource;
        return true;
    case CONTROL_CLOCKRATE:
        value = clockNow.rate;
        return true;
    case CONTROL_TRUELOCK_STATUS:
        value = clockNow.trueLockStatus;
        // A Thunderbolt-hosted Zephra reports its hardware variant bits here too.
        if (cardModel.family == CardFamily::Thunderbolt)
            value |= cardModel.unitStatus & 0xC0;
        return true;
    case CONTROL_SETTINGS_STORE_COUNT:
        value = registerWindow->storeCount();
        return true;
    case CONTROL_AES50_STATUS:
        value = clock.aes50() != 0 ? 1 : 0;
        return true;
    // No time code input is simulated, so it stays unlocked at position 0 with a fixed frame rate
    // of 25.
    case CONTROL_LTCIN_LOCKED:
    case CONTROL_LTCIN_DIRECTION:
    case CONTROL_LTCIN_DROPFRAME:
    case CONTROL_LTCIN_POSITION:
        value = 0;
        return true;
    case CONTROL_LTCIN_FRAMERATE:
        value = 25;
        return true;
    case CONTROL_OL2_ADAT_IN1_LOCK:
    case CONTROL_OL2_ADAT_IN2_LOCK:
        value = clock.olink() != 0 ? 1 : 0;
        return true;
    case CONTROL_OL2_ADAT_POSITION:
        value = 0;
        return true;
    case CONTROL_FAST_SHARED_CONTROLS:
    case CONTROL_SLOW_SHARED_CONTROLS:
        return false; // only as the whole block
    default:
        break;
    }
    if (def.control >= CONTROL_FREQUENCY_COUNTER_1 && def.control <= CONTROL_FREQUENCY_COUNTER_16)
    {
        value = frequencyCounter(def.control - CONTROL_FREQUENCY_COUNTER_1 + 1, clockNow.rate);
        return true;
    }
    // Digital inputs 1-4 have four controls each, 5-8 six: status, rate, then the SRC pair.
    for (int n = 1; n <= 8; ++n)
    {
        // For input 2 the status is 4 above that of input 1 and its ratio 3 further on; for input
        // 6 the status is 6 above that of input 5 and its ratio 5 further on.
        const uint16_t status = static_cast<uint16_t>(n <= 4 ? CONTROL_DIGITALIN1_STATUS + 4 * (n - 1)
                                                             : CONTROL_DIGITALIN5_STATUS + 6 * (n - 5));
        const uint16_t srcRatioControl = static_cast<uint16_t>(n <= 4 ? status + 3 : status + 5);
        if (def.control == status)
        {
            // The status is inverted: 0 means locked and 1 means not locked.
            value = clock.digitalInput(n).locked ? 0 : 1;
            return true;
        }
        if (def.control == status + 1)
        {
            value = clock.digitalInput(n).rate;
            return true;
        }
        if (def.control == srcRatioControl)
        {
            value = srcRatio(n, clockNow.rate);
            return true;
        }
    }
    return false;
}

// Fails without touching value when the row or channel doesn't exist, the control is write-only,
// or a live control has no single value.
bool SimulatedAdapter::get(uint16_t destination, uint16_t source, uint16_t control, uint16_t channel,
                           uint64_t nowNs, uint32_t& value)
{
    const int i = table.find(destination, source, control);
    if (i < 0)
        return false;
    const ControlDefinition& def = table.definition(i);
    if (channel >= def.channels || def.access == Access::WriteOnly)
        return false;
    if (def.live)
        return liveValue(def, channel, nowNs, value);
    value = static_cast<uint32_t>(table.value(i, channel));
    return true;
}

// The order of the checks matters. The lock comes before everything that changes state, and the
// overload latch is handled before the access test, so it can be cleared whatever access its row
// declares.
bool SimulatedAdapter::set(uint16_t destination, uint16_t source, uint16_t control, uint16_t channel,
                           uint32_t value, uint64_t nowNs)
{
    const int i = table.find(destination, source, control);
    if (i < 0)
        return false;
    const ControlDefinition& def = table.definition(i);
    if (channel >= def.channels)
        return false;
    // Controls on the adapter line stay writable, apart from the scene restore. The lock itself
    // lies there, so a locked mixer can be unlocked again.
    if (mixerLocked() && (isMixerLine(destination) || control == CONTROL_MIXER_RESTORE_SCENE))
        return false;
    if (control == CONTROL_OVERLOAD)
    {
        // The latch takes only the clearing write.
        if (value != 0)
            return false;
        signals.clearOverload(destination);
        return true;
    }
    if (def.access == Access::ReadOnly)
        return false;
    // Ranges are judged on the signed value, so 0xFFFFFFFF is tested as -1.
    const auto v = static_cast<int32_t>(value);
    if (!table.accepts(i, v))
        return false;
    // The write acts as a command: its value must be acceptable but is not stored. Every send may
    // have changed, so the signals are told about all of them at once.
    if (control == CONTROL_MIXER_RESTORE_SCENE)
    {
        table.restoreFactory();
        signals.allSendsChanged();
        signals.clearOverloads();
        signalsStale = true;
        return true;
    }
    if (!isMixerLine(destination))
    {
        // Values off the mixer lines are stored without advancing the signals or marking them
        // stale.
        table.store(i, channel, v);
        return true;
    }
    // The signals reach this moment under the old values, so the change takes effect from here;
    // the next read at this moment sees it. Further writes at the same moment (a restore's batch)
    // need no advance in between.
    if (signalMoment(nowNs) != lastAdvanceNs)
    {
        signals.advance(signalMoment(nowNs));
        lastAdvanceNs = signalMoment(nowNs);
    }
    table.store(i, channel, v);
    // Only a volume or mute with a source is a send into this destination. Without a source it
    // belongs to the line itself, and marking the signals stale is enough.
    if (source != LINE_NO_SOURCE && (control == CONTROL_VOLUME || control == CONTROL_MUTE))
        signals.sendsChanged(destination);
    signalsStale = true;
    return true;
}

uint32_t SimulatedAdapter::outputLevel(int output, uint64_t nowNs)
{
    bringSignalsTo(nowNs);
    return signals.meter(MeterKind::Output, output);
}

void SimulatedAdapter::sharedControls(bool slow, uint64_t nowNs, SharedControlsBlock& block)
{
    // The builder reads its values back through this adapter, so the signals are brought up to
    // date before it starts.
    bringSignalsTo(nowNs);
    buildSharedControls(*this, slow, nowNs, block);
}

// Lists what must be kept to recreate the card's settings: read-write values that are not live and
// differ from the factory value. All else comes back by building the table again.
std::vector<SimulatedAdapter::StoredValue> SimulatedAdapter::changedValues() const
{
    std::vector<StoredValue> changed;
    for (size_t i = 0; i < table.size(); ++i)
    {
        const ControlDefinition& s = table.definition(int(i));
        if (s.access != Access::ReadWrite || s.live)
            continue;
        for (uint16_t c = 0; c < s.channels; ++c)
        {
            // A row may give factory values for its first channels only: with two entries on four
            // channels, the last two are compared with the common value.
            const int32_t factory = c < s.channelFactory.size() ? s.channelFactory[c] : s.factory;
            if (table.value(int(i), c) != factory)
                changed.push_back({s.destination, s.source, s.control, c, table.value(int(i), c)});
        }
    }
    return changed;
}

// Entries that no longer fit the card, by row, channel, access or range, are skipped and the rest
// still applied. It writes past set on purpose: a restored mixer lock must not block the values
// that follow it in the list.
void SimulatedAdapter::applyValues(const std::vector<StoredValue>& values)
{
    for (const StoredValue& v : values)
    {
        const int i = table.find(v.destination, v.source, v.control);
        if (i < 0 || v.channel >= table.definition(i).channels ||
            table.definition(i).access != Access::ReadWrite || table.definition(i).live ||
            !table.accepts(i, v.value))
            continue;
        table.store(i, v.channel, v.value);
    }
    signals.allSendsChanged();
    signalsStale = true;
}

} // namespace orva::sim
