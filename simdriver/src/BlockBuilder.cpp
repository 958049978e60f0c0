/*
 * Fills one shared-controls block with an adapter's state at a given moment. Meters, overloads and
 * record sources come from the signal model, the clock fields from a single evaluation of the
 * clock model, and the remaining fields from counters and stored values the adapter exposes. The
 * signals are read here but not advanced, so the caller has to bring them to the wanted moment
 * first. Sections for time code, OLink and the external unit are written just for models that have
 * them.
 */
#include "orva/sim/BlockBuilder.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/sim/SimulatedAdapter.h"

namespace orva::sim
{

void buildSharedControls(SimulatedAdapter& adapter, bool slow, uint64_t nowNs, card::SharedControlsBlock& b)
{
    const CardModel& m = adapter.model();
    const SignalModel& signals = adapter.signalModel();
    const int n = m.channelMode;

    // Clearing comes first because the sections below skip fields: channels past the channel mode,
    // and whole groups on cards without the feature.
    b.clear();
    // The counter runs in steps of 100 ns, so one millisecond adds 10,000.
    b.setCounter(nowNs / 100);
    b.setHasStatusFields(slow);

    for (int i = 0; i < n; ++i)
    {
        b.setRecordMeter(i, signals.meter(MeterKind::Record, i));
        b.setPlayMeter(i, signals.meter(MeterKind::Play, i));
        b.setOutputMeter(i, signals.meter(MeterKind::Output, i));
        b.setOutputOverload(i, signals.overload(i) ? 1 : 0);
        b.setRecordSource(i, static_cast<uint32_t>(signals.recordSourceOf(i)));
    }
    for (int p = 0; p < n / 2; ++p)
    {
        b.setRecordDropouts(p, adapter.recordDropouts(p));
        b.setPlayDropouts(p, adapter.playDropouts(p));
    }

    // One clock state serves the whole block, so the rate, the frequency counters and the
    // converter ratios agree with each other. A preferred value of 770 is 3 * 256 + 2 and is
    // reported as 302.
    const ClockSettings settings = adapter.clockSettings();
    const ClockState clock = adapter.clockModel().state(settings, nowNs);
    b.setCurrentClockSource(clock.currentSource);
    b.setClockRate(clock.rate);
    // The block reports the preferred source as family * 100 + index.
    b.setPreferredClockSource((settings.preferred >> 8) * 100 + (settings.preferred & 0xFF));
    b.setTrueLockEnabled(settings.trueLockEnabled ? 1 : 0);
    b.setTrueLockStatus(clock.trueLockStatus);
    b.setSampleRateLock(adapter.rateLockValue());

    for (int k = 1; k <= 16; ++k)
        b.setFrequencyCounter(k, adapter.frequencyCounter(k, clock.rate));

    const ClockModel& clockModel = adapter.clockModel();
    uint32_t unitLocks = 0;
    for (int k = 1; k <= 8; ++k)
    {
        const bool present = k <= m.digitalInputs;
        const DigitalInput& in = clockModel.digitalInput(k);
        // The pair status is inverted, 0 for locked and 1 for unlocked or absent, while unitLocks
        // sets bit k - 1 for a locked input. Inputs count from 1 here but pair statuses from 0.
        b.setDigitalInPairStatus(k - 1, present && in.locked ? 0 : 1);
        if (present && in.locked)
            unitLocks |= 1u << (k - 1);
        b.setDigitalInSrcEnabled(k, adapter.srcEnabled(k) ? 1 : 0);
        b.setDigitalInSrcRatio(k, adapter.srcRatio(k, clock.rate));
    }
    // The older cards' single digital input.
    const DigitalInput& first = clockModel.digitalInput(1);
    b.setDigitalInRate(first.rate);
    b.setDigitalInStatus(first.locked ? 0 : 1);
    b.setSrcRatio(adapter.srcRatio(1, clock.rate));
    b.setAes50Status(m.deviceId == 0x30 && clockModel.aes50() != 0 ? 1 : 0);

    if (m.family == CardFamily::TesselE)
    {
        b.setLtcInFrameRate(25);
        b.setLtcOutPosition(adapter.ltcOutPosition());
    }

    if (m.hasOLink)
    {
        const uint32_t module = adapter.olinkModule();
        // Module ids 0 and 255 both count as an empty port, as in buildOLink.
        const bool present = module != 0 && module != 255;
        b.setOLink1DeviceId(module);
        b.setOLinkModuleState(present ? 1 : 0);
        const uint32_t adatLock = present && module == 1 && clockModel.olink() != 0 ? 1 : 0;
        b.setOLinkAdatInLocked(1, adatLock);
        b.setOLinkAdatInLocked(2, adatLock);
        // An OL-AES module's inputs receive nothing in the simulation: unlocked, no converter ratio.
        for (int k = 1; k <= 4; ++k)
        {
            const bool aes = module == 2;
            b.setOLink1DigitalInStatus(k, aes ? 1 : 0);
            b.setOLink2DigitalInStatus(k, aes ? 1 : 0);
            b.setOLink1DigitalInSrcRatio(k, aes ? 0xFFFFFFFF : 0);
            b.setOLink2DigitalInSrcRatio(k, aes ? 0xFFFFFFFF : 0);
        }
    }

    if (m.unitId != 0)
    {
        b.setZephraDeviceId(m.unitId);
        // The loop needs the trim control ids to be consecutive; zephraTrim() indexes its slots by
        // the distance from the first one.
        for (uint16_t c = card::CONTROL_TRIM_AIN_1_4; c <= card::CONTROL_TRIM_AOUT_29_32; ++c)
            b.setZephraTrim(c, adapter.zephraTrim(c));
        b.setZephraDigitalInLocks(unitLocks);
    }
}

} // namespace orva::sim
