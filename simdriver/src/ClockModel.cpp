/*
 * Works out which clock source a simulated card runs on, at what rate and how far its lock status
 * has climbed. state() turns the preferred setting into a source index and asks sourceFrequency()
 * for its rate, where 0 means no usable signal. The last settings and the walk's start time
 * persist between calls, so results depend on call history.
 */
#include "orva/sim/ClockModel.h"

namespace orva::sim
{

ClockModel::ClockModel(const CardModel& model, const AdapterDescription& card)
    : family(model.family), sourceCount(model.clockSourceCount), preferredBase(model.preferredBase),
      externalHz(card.externalClock), headerHz(card.headerClock), olinkHz(card.olinkClock),
      aes50Hz(card.aes50Clock)
{
    for (const auto& [n, input] : card.digitalInputs)
        digitalInputs[size_t(n - 1)] = input;
}

uint32_t ClockModel::sourceFrequency(int index, uint32_t selectedRate) const
{
    const auto digital = [&](int n)
    { return digitalInputs[size_t(n - 1)].locked ? digitalInputs[size_t(n - 1)].rate : 0u; };
    if (index == 0)
        return selectedRate;
    switch (family)
    {
    case CardFamily::TesselE:
        if (index == 1)
            return externalHz;
        if (index == 2)
            return headerHz;
        if (index == 3)
            return olinkHz;
        // Indexes 4 to 11 map to digital inputs 1 to 8; higher ones share the AES50 rate.
        if (index <= 11)
            return digital(index - 3);
        return aes50Hz;
    case CardFamily::Sela:
        if (index == 1)
            return externalHz;
        if (index == 2)
            return headerHz;
        return digital(index - 2);
    case CardFamily::Thunderbolt:
        // External, External/2 and External/4 all follow the word clock input.
        if (index <= 3)
            return externalHz;
        return digital(index - 3);
    case CardFamily::Legacy:
        return digital(1);
    }
    return 0;
}

ClockState ClockModel::state(const ClockSettings& settings, uint64_t nowNs)
{
    // A change of rateLocked alone does not restart the walk.
    if (!started || settings.preferred != last.preferred ||
        settings.trueLockEnabled != last.trueLockEnabled || settings.selectedRate != last.selectedRate)
    {
        last = settings;
        started = true;
        walkStartNs = nowNs;
    }
    ClockState s;
    const int preferred = static_cast<int>(settings.preferred) - preferredBase;
    uint32_t frequency =
        preferred >= 0 && preferred < sourceCount ? sourceFrequency(preferred, settings.selectedRate) : 0;
    // With the rate locked, a 48000 Hz source against a selected 44100 counts as absent.
    if (settings.rateLocked && frequency != settings.selectedRate)
        frequency = 0;
    // Without a signal at the preferred source the card keeps running on its internal clock.
    s.currentSource = frequency != 0 ? static_cast<uint32_t>(preferred) : 0;
    s.rate = frequency != 0 && preferred != 0 ? frequency : settings.selectedRate;
    if (settings.trueLockEnabled)
    {
        if (frequency == 0)
            s.trueLockStatus = truelock::outOfRange;
        else
        {
            // Each elapsed step adds a bit from bit 2 up: after two steps bits 2, 3 and 4 are set
            // (0x1C), and from the fourth the status is locked. The subtraction is unsigned, so
            // nowNs must not run backwards.
            const uint64_t steps = (nowNs - walkStartNs) / truelock::stepNs;
            if (steps >= 4)
                s.trueLockStatus = truelock::locked;
            else
                for (uint64_t b = 0; b <= steps; ++b)
                    s.trueLockStatus |= 1u << (2 + b);
        }
    }
    return s;
}

} // namespace orva::sim
