#pragma once

// What one level update does to a meter bar: the bar rises to a new level at once and falls by one
// segment per update, and only the segments that change are drawn again.

#include "orva/legacy/controls/MeterScale.h"

#include <cstdint>

namespace orva::legacy
{

enum class SegmentColour
{
    Red,
    Yellow,
    Green
};

// Red up to the scale's last red segment, yellow up to its last yellow one, green below.
SegmentColour segmentColour(const MeterScale& scale, int segment);

// Segment 0 is the top one; segment s is lit when s >= highestLit(). 70 means none is lit.
class MeterBarLaw
{
public:
    // The segments an update changed: [first, end), all drawn lit or all drawn unlit.
    struct Change
    {
        int first = 0;
        int end = 0;
        bool lit = false;
        bool empty() const { return end <= first; }
    };

    // The first segment a level lights: the number of leading segments whose threshold exceeds it.
    static int firstLitSegment(const MeterScale& scale, uint32_t level);

    Change setLevel(const MeterScale& scale, uint32_t level);

    int highestLit() const { return highest; }
    bool isLit(int segment) const { return segment >= highest; }

private:
    int highest = meterSegments;
};

} // namespace orva::legacy
