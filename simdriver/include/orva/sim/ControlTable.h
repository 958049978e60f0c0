#pragma once

// Every control of one simulated card: where it exists (destination, source, control), how many
// channels it has, its bounds and factory value, and its current values. A request for anything
// not in the table fails, as the real driver's does.

#include <cstdint>
#include <span>
#include <vector>

namespace orva::sim
{

// What a multimedia-mixer view would show the control as.
enum class ControlKind : uint8_t
{
    Volume,      // tenths of a dB, -960 = off
    Mute,        // 0 or 1
    Boolean,     // 0 or 1
    Unsigned,    // a number
    Multiplexer, // one of a list of sources
    PeakMeter,   // linear raw level
    Status,      // read-only word
    Action,      // written to make the card do something
};

enum class Access : uint8_t
{
    ReadWrite,
    ReadOnly,  // a value of the card's identity or one the card measures
    WriteOnly, // an action
};

struct ControlDefinition
{
    uint16_t destination = 0;
    uint16_t source = 0;
    uint16_t control = 0;
    uint16_t channels = 1;
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t factory = 0;
    Access access = Access::ReadWrite;
    ControlKind kind = ControlKind::Unsigned;
    // True when the value comes from the signal, clock or status model rather than storage.
    bool live = false;
    // When not empty, the only values a set accepts (clock rates, preferred sources).
    std::vector<int32_t> allowed;
    // Factory values per channel, when the channels differ.
    std::vector<int32_t> channelFactory;
};

class ControlTable
{
public:
    // Adds a control with every channel at its factory value; returns its index.
    int add(ControlDefinition def);

    // Index of the control at this address, or -1.
    int find(uint16_t destination, uint16_t source, uint16_t control) const
    {
        const uint64_t k = key(destination, source, control);
        for (size_t at = bucketOf(k);; at = (at + 1) & (buckets.size() - 1))
        {
            if (buckets[at].key == k)
                return buckets[at].index;
            if (buckets[at].index < 0)
                return -1;
        }
    }

    const ControlDefinition& definition(int i) const { return definitions[size_t(i)]; }
    size_t size() const { return definitions.size(); }

    int32_t value(int i, int channel) const { return values[offsets[size_t(i)] + size_t(channel)]; }
    // Stores without checks; the caller has validated the value.
    void store(int i, int channel, int32_t v) { values[offsets[size_t(i)] + size_t(channel)] = v; }

    // Whether a set of `v` is inside the control's bounds.
    bool accepts(int i, int32_t v) const;

    void restoreFactory();

    // The storage slot of a value, for models that read many values each tick.
    const int32_t* slot(int i, int channel) const { return &values[offsets[size_t(i)] + size_t(channel)]; }

private:
    static uint64_t key(uint16_t d, uint16_t s, uint16_t c)
    {
        return uint64_t(d) << 32 | uint64_t(s) << 16 | c;
    }

    void resetToFactory(size_t i);
    void insert(uint64_t key, int i);

    // Most requests of a scene walk ask for controls a card lacks, so a miss must be cheap too: an
    // open-addressed table, at most half full, power-of-two sized.
    struct Bucket
    {
        uint64_t key = 0;
        int index = -1; // -1: empty
    };
    size_t bucketOf(uint64_t k) const { return size_t((k * 0x9E3779B97F4A7C15ull) >> shift); }

    std::vector<ControlDefinition> definitions;
    std::vector<size_t> offsets;
    std::vector<int32_t> values;
    std::vector<Bucket> buckets = std::vector<Bucket>(16);
    int shift = 60; // 64 - log2(buckets.size())
};

} // namespace orva::sim
