#pragma once

// The scales of the level meters: 70 segments each, a threshold per segment (segment 0 at the top),
// the labels beside the meters and where red and yellow end. One scale applies to every meter of
// the program at a time.

#include <array>
#include <cstdint>
#include <span>

namespace orva::legacy
{

inline constexpr int meterSegments = 70;

struct MeterScale
{
    int range = 0;
    const std::array<uint32_t, meterSegments>* thresholds = nullptr;
    std::span<const int> labels;
    int labelRows = 0;
    int lastRedSegment = 0;
    int lastYellowSegment = 0;
    // The 96 scale compares levels shifted right by 3 with its thresholds.
    int levelShift = 0;
    // The 40 scale shows no count in the overload box and one more pixel per label row.
    bool decibelScale = false;
};

extern const std::array<uint32_t, meterSegments> gnLogValues70;
extern const std::array<uint32_t, meterSegments> gnLogValues96;
extern const std::array<uint32_t, meterSegments> gnLogValues114;
extern const std::array<uint32_t, meterSegments> ghLogValuesdB;

// The scale of a range (70, 96, 114 or 40), null for any other.
const MeterScale* meterScaleForRange(int range);

// The scale every meter uses; 114 until another is chosen.
const MeterScale& currentMeterScale();

// Chooses the scale of a range; any other value changes nothing and returns false.
bool VUSetScale(int range);

} // namespace orva::legacy
