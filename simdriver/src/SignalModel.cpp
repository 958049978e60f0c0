/*
 * Computes the meter levels of a simulated card from its input signals and mixer controls. The
 * constructor looks up pointers into the control table, and advance reads through them to work out
 * record levels, then play levels, then the output sums built from both. Peaks gather in held
 * between calls until takePeak collects them, while meter shows the latest level. Whoever changes
 * a send must report it through sendsChanged or allSendsChanged, because advance mixes only the
 * sends listed as audible.
 */
#include "orva/sim/SignalModel.h"

#include "orva/card/ControlVocabulary.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace orva::sim
{
namespace
{

constexpr double twoPi = 6.283185307179586;
// Outputs at or above this linear level latch their overload.
constexpr double clipLevel = 0.999;
// Meters do not read beyond this, like the converters' own headroom.
constexpr double meterCeiling = 1.41;
constexpr double playToneTenthsDb = -200;

// Mixes the bits without any state, so the same time step and source give the same noise level
// again.
uint32_t hash(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// 10^(dB / 20), through exp: it runs for every input on every advance.
double linear(double db)
{
    constexpr double ln10Over20 = 0.11512925464970229;
    return std::exp(db * ln10Over20);
}

// Adding 0.5 rounds to the nearest raw step. The ceiling applies only to the reading; overloads
// are judged on the unlimited level.
uint32_t toRaw(double level)
{
    return static_cast<uint32_t>(std::min(level, meterCeiling) * fullScaleRaw + 0.5);
}

// Linear gains for every level from -96.0 to +12.0 dB in tenths.
struct GainTable
{
    // Index i stands for (i - 960) / 10 dB: 900 is -6 dB or about 0.501, 960 is exactly 1, and
    // 1080 is +12 dB or about 3.98. Entry 0 is true silence, not the tiny gain of -96 dB.
    std::array<double, 1081> values{};
    GainTable()
    {
        values[0] = 0.0;
        for (int i = 1; i < 1081; ++i)
            values[size_t(i)] = std::pow(10.0, (i - 960) / 200.0);
    }
};

const GainTable gains;

// sin and cos of 0, 1, 2, ... radians: the inputs' and play channels' phase offsets, so that an
// advance finds sin(angle + n) from one sin and cos of the angle instead of one sin per channel.
struct PhaseTable
{
    static constexpr int size = SignalModel::maxSources;
    std::array<double, size> sines{};
    std::array<double, size> cosines{};
    PhaseTable()
    {
        for (int n = 0; n < size; ++n)
        {
            sines[size_t(n)] = std::sin(double(n));
            cosines[size_t(n)] = std::cos(double(n));
        }
    }
};

const PhaseTable phases;

} // namespace

SignalModel::Sine SignalModel::Sine::at(double angle)
{
    return {std::sin(angle), std::cos(angle)};
}

// Here n indexes the phase table, so it must lie from 0 to maxSources - 1; callers pass source and
// channel numbers.
double SignalModel::Sine::shiftedBy(int n) const
{
    return sine * phases.cosines[size_t(n)] + cosine * phases.sines[size_t(n)];
}

// Takes tenths of a dB. Values above 120 count as +12 dB, and -960 or less gives zero.
double SignalModel::gain(int32_t tenthsDb)
{
    if (tenthsDb <= -960)
        return 0.0;
    return gains.values[size_t(std::min(tenthsDb, 120) + 960)];
}

// The model keeps pointers to the table's slots, not copies, so the table must outlive it and its
// slots must stay where they are.
SignalModel::SignalModel(const CardModel& model, const AdapterDescription& card, const ControlTable& table)
    : channels(model.channelMode), sourceCount(std::min(model.sourceCount, maxSources))
{
    for (int s = 0; s < maxSources; ++s)
    {
        // Unconfigured inputs carry tones at staggered levels so that every meter shows something.
        inputs[size_t(s)].levelTenthsDb = -120 - 20 * (s % 8);
    }
    for (const auto& [source, signal] : card.inputs)
        if (source >= 0 && source < maxSources)
            inputs[size_t(source)] = signal;
    for (const StreamFormat& f : card.playFormats)
        playActive[size_t(f.pair)] = f.format != 0;

    // These stand in for controls the table lacks, and are static because the pointers to them
    // outlive the constructor. A missing send is silent, while a missing output volume means 0 dB,
    // a missing mute means open, and a missing record source means source 0.
    static const int32_t silent = -960;
    static const int32_t zero = 0;
    for (int c = 0; c < channels; ++c)
    {
        const int record = table.find(card::lineRecord(c / 2), card::LINE_NO_SOURCE,
                                      c % 2 == 0 ? card::CONTROL_SOURCE_LEFT : card::CONTROL_SOURCE_RIGHT);
        recordSource[size_t(c)] = record >= 0 ? table.slot(record, 0) : &zero;
        const int volume = table.find(card::lineOut(c), card::LINE_NO_SOURCE, card::CONTROL_VOLUME);
        const int mute = table.find(card::lineOut(c), card::LINE_NO_SOURCE, card::CONTROL_MUTE);
        outputVolume[size_t(c)] = volume >= 0 ? table.slot(volume, 0) : &zero;
        outputMute[size_t(c)] = mute >= 0 ? table.slot(mute, 0) : &zero;
    }
    for (int k = 0; k < channels; ++k)
    {
        // The first half of j is the record channels, the second half the play channels. With 8
        // channels, j = 11 is play channel 3: pair 1, slot 1.
        for (int j = 0; j < 2 * channels; ++j)
        {
            const int channel = j % channels;
            const uint16_t source =
                j < channels ? card::lineSrcRecord(channel / 2) : card::lineSrcPlay(channel / 2);
            const int volume = table.find(card::lineOut(k), source, card::CONTROL_VOLUME);
            const int mute = table.find(card::lineOut(k), source, card::CONTROL_MUTE);
            sendVolume[size_t(k)][size_t(j)] = volume >= 0 ? table.slot(volume, channel % 2) : &silent;
            sendMute[size_t(k)][size_t(j)] = mute >= 0 ? table.slot(mute, channel % 2) : &zero;
        }
    }
    allSendsChanged();
}

// Needed when a send is muted, opened or crosses -96 dB. Other volume changes are read through the
// pointer on the next advance anyway, as are the output's own volume and mute and the record
// source.
void SignalModel::sendsChanged(int output)
{
    if (output >= 0 && output < channels)
        changedOutputs |= 1u << output;
}

void SignalModel::allSendsChanged()
{
    // Shifting a 32-bit value by 32 is undefined, hence the separate case. Eight channels give
    // 0xFF.
    changedOutputs = channels >= 32 ? ~0u : (1u << channels) - 1;
}

void SignalModel::findAudibleSends(int output)
{
    const auto& volumes = sendVolume[size_t(output)];
    const auto& mutes = sendMute[size_t(output)];
    auto& list = audible[size_t(output)];
    uint8_t count = 0;
    // Leaving out muted and silent sends keeps the sum in advance short. The list holds the
    // volume's address, so level changes need no new list.
    for (int j = 0; j < 2 * channels; ++j)
        if (*mutes[size_t(j)] == 0 && *volumes[size_t(j)] > -960)
            list[count++] = {uint8_t(j), volumes[size_t(j)]};
    audibleCount[size_t(output)] = count;
}

void SignalModel::setInput(int source, const InputSignal& signal)
{
    if (source >= 0 && source < maxSources)
        inputs[size_t(source)] = signal;
}

// Returns a linear level that depends only on the settings and the time, with the tone sines
// worked out once per advance by the caller.
double SignalModel::inputLevel(int source, double seconds, const ToneSines& sines) const
{
    const InputSignal& in = inputs[size_t(source)];
    double db = in.levelTenthsDb / 10.0;
    const double swing = in.movementTenthsDb / 10.0;
    switch (in.kind)
    {
    case SignalKind::Silence:
        return 0.0;
    // The sine term runs from -1 to 0, so the configured level is the top: -120 with a movement of
    // 60 swings between -12 and -18 dB.
    case SignalKind::Tone:
    {
        // A slow swell, each input with one of the periods and its own phase.
        db += swing * 0.5 * (sines[size_t(source % tonePeriods)].shiftedBy(source) - 1.0);
        break;
    }
    case SignalKind::Noise:
    {
        // Peaks change every 30 ms; never above the configured level.
        const uint32_t step = static_cast<uint32_t>(seconds / 0.03);
        db -= swing * (hash(step * 131u + uint32_t(source)) & 0xFFFF) / 65535.0;
        break;
    }
    }
    // The silence test uses the configured level, not the moving one, so a swing below -96 dB
    // still gives a small value.
    return in.levelTenthsDb <= -960 ? 0.0 : linear(db);
}

void SignalModel::advance(uint64_t nowNs)
{
    // Runs before the mixing so that the sums use current lists. Each round clears the lowest set
    // bit, visiting only changed outputs.
    for (; changedOutputs != 0; changedOutputs &= changedOutputs - 1)
        findAudibleSends(std::countr_zero(changedOutputs));
    const double seconds = double(nowNs) * 1e-9;
    auto& record = levels[size_t(MeterKind::Record)];
    auto& play = levels[size_t(MeterKind::Play)];
    auto& output = levels[size_t(MeterKind::Output)];

    std::array<double, maxSources> sourceLevel{};
    std::array<bool, maxSources> known{};
    ToneSines sines;
    for (int k = 0; k < tonePeriods; ++k)
        sines[size_t(k)] = Sine::at(twoPi * seconds / (2.0 + 0.37 * k));
    for (int c = 0; c < channels; ++c)
    {
        const int s = *recordSource[size_t(c)];
        if (s < 0 || s >= sourceCount)
        {
            record[size_t(c)] = 0.0;
            continue;
        }
        // Several channels may record the same source, so its level is computed once per advance
        // and reused.
        if (!known[size_t(s)])
        {
            sourceLevel[size_t(s)] = inputLevel(s, seconds, sines);
            known[size_t(s)] = true;
        }
        record[size_t(c)] = sourceLevel[size_t(s)];
    }
    const Sine playSine = Sine::at(twoPi * seconds / 3.1);
    for (int c = 0; c < channels; ++c)
    {
        if (!playActive[size_t(c / 2)])
        {
            play[size_t(c)] = 0.0;
            continue;
        }
        // Swings from 0 to -4 dB, so an active play channel stays between -20 and -24 dB, about
        // 0.1 to 0.063.
        const double swell = 0.5 * (playSine.shiftedBy(c) - 1.0) * 4.0;
        play[size_t(c)] = linear(playToneTenthsDb / 10.0 + swell);
    }
    // Laid out like j in the constructor, record channels first and play channels after them,
    // because the audible lists index into it.
    std::array<double, 2 * maxChannels> sendLevel{};
    std::copy_n(record.begin(), channels, sendLevel.begin());
    std::copy_n(play.begin(), channels, sendLevel.begin() + channels);
    for (int k = 0; k < channels; ++k)
    {
        double sum = 0.0;
        const auto& list = audible[size_t(k)];
        for (uint8_t a = 0; a < audibleCount[size_t(k)]; ++a)
            sum += sendLevel[list[a].channel] * gain(*list[a].volume);
        output[size_t(k)] = *outputMute[size_t(k)] != 0 ? 0.0 : sum * gain(*outputVolume[size_t(k)]);
        if (output[size_t(k)] >= clipLevel)
            overloads[size_t(k)] = true;
    }
    // Keeps the highest reading of each meter, so a short peak between two takePeak calls is not
    // lost.
    for (size_t m = 0; m < 3; ++m)
        for (int c = 0; c < channels; ++c)
            held[m][size_t(c)] = std::max(held[m][size_t(c)], toRaw(levels[m][size_t(c)]));
}

uint32_t SignalModel::meter(MeterKind kind, int channel) const
{
    if (channel < 0 || channel >= channels)
        return 0;
    return toRaw(levels[size_t(kind)][size_t(channel)]);
}

// Reading clears the held peak. Taking the current level into account means that a second call
// before the next advance still returns that level, not 0.
uint32_t SignalModel::takePeak(MeterKind kind, int channel)
{
    if (channel < 0 || channel >= channels)
        return 0;
    uint32_t& h = held[size_t(kind)][size_t(channel)];
    const uint32_t peak = std::max(h, meter(kind, channel));
    h = 0;
    return peak;
}

} // namespace orva::sim
