#pragma once

// The audio a card would carry, advanced by elapsed time: inputs with their test signals, record
// channels following their selected sources, outputs summing every send into them, meters with
// the driver's peak hold and latched overloads.

#include "orva/sim/CardModel.h"
#include "orva/sim/ControlTable.h"
#include "orva/sim/MachineDescription.h"

#include <array>
#include <cstdint>

namespace orva::sim
{

// Raw meter value of a full-scale signal (114 dB above the meters' floor).
inline constexpr double fullScaleRaw = 501187.0;

enum class MeterKind
{
    Record,
    Play,
    Output,
};

class SignalModel
{
public:
    static constexpr int maxChannels = 32;
    static constexpr int maxSources = 80;

    SignalModel(const CardModel& model, const AdapterDescription& card, const ControlTable& table);

    // Moves the signals to `nowNs` (nanoseconds on the machine's clock).
    void advance(uint64_t nowNs);

    // Call after a send volume or mute into `output` changed, or after any values changed at
    // once (factory restore, values carried over a restart); the next advance finds the audible
    // sends again.
    void sendsChanged(int output);
    void allSendsChanged();

    // The record source selected for channel `channel`, as the table holds it.
    int32_t recordSourceOf(int channel) const { return *recordSource[size_t(channel)]; }

    void setInput(int source, const InputSignal& signal);
    const InputSignal& input(int source) const { return inputs[size_t(source)]; }
    // Play pair p carries a tone while its stream runs (format word non-zero).
    void setPlayActive(int pair, bool active) { playActive[size_t(pair)] = active; }

    // Current level of a meter as the raw linear value the block carries.
    uint32_t meter(MeterKind kind, int channel) const;
    // The highest raw level since the last call for this meter; the hold starts afresh.
    uint32_t takePeak(MeterKind kind, int channel);

    bool overload(int output) const { return overloads[size_t(output)]; }
    void clearOverload(int output) { overloads[size_t(output)] = false; }
    void clearOverloads() { overloads.fill(false); }

private:
    // A sine at one angle, shifted by whole radians through a table.
    struct Sine
    {
        static Sine at(double angle);
        double shiftedBy(int n) const; // sin(angle + n)

        double sine = 0.0;
        double cosine = 0.0;
    };
    // The tones swell with one of seven periods.
    static constexpr int tonePeriods = 7;
    using ToneSines = std::array<Sine, tonePeriods>;
    // `sines` are the tone periods' sines at this advance.
    double inputLevel(int source, double seconds, const ToneSines& sines) const;
    static double gain(int32_t tenthsDb);

    int channels;
    int sourceCount;
    std::array<InputSignal, maxSources> inputs{};
    std::array<bool, maxChannels / 2> playActive{};

    // Slots of the table values read on every advance.
    std::array<const int32_t*, maxChannels> recordSource{};
    std::array<const int32_t*, maxChannels> outputVolume{};
    std::array<const int32_t*, maxChannels> outputMute{};
    // Per output: sends and mutes of record channels 0..n-1, then play channels 0..n-1.
    std::array<std::array<const int32_t*, 2 * maxChannels>, maxChannels> sendVolume{};
    std::array<std::array<const int32_t*, 2 * maxChannels>, maxChannels> sendMute{};
    // Per output, the sends that are neither off nor muted: few of them in a usual mix, so an
    // advance sums those instead of every send.
    struct AudibleSend
    {
        uint8_t channel; // record channels 0..n-1, then play channels n..2n-1
        const int32_t* volume;
    };
    std::array<std::array<AudibleSend, 2 * maxChannels>, maxChannels> audible{};
    std::array<uint8_t, maxChannels> audibleCount{};
    uint32_t changedOutputs = 0; // bit k: output k's list is out of date
    void findAudibleSends(int output);

    std::array<std::array<double, maxChannels>, 3> levels{};
    std::array<std::array<uint32_t, maxChannels>, 3> held{};
    std::array<bool, maxChannels> overloads{};
};

} // namespace orva::sim
