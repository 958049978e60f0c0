#pragma once

// The segment law of the LED level meter, apart from its drawing: which segments are lit, how fast
// the display may fall, and where the peak marker is held and how it falls.

#include <cstdint>

namespace orva
{

class LevelMeterLaw
{
public:
    // Segment i counts from the loud end; it is lit when i >= topDark().
    struct Band
    {
        int firstSegment = 0; // may lie before segment 0
        int endSegment = 0;   // exclusive
        bool empty() const { return endSegment <= firstSegment; }
    };

    // The peak marker as paint draws it: -1 means none.
    struct PeakMarker
    {
        int unlitSegment = -1;
        int litSegment = -1;
    };

    // Resets to nothing lit and no peak.
    void setSegmentCount(int segments);
    static int segmentsForLength(int length) { return length > 2 ? (length - 2) / 2 : 0; }

    // Takes one raw peak value and returns the band of segments that changed: empty when neither the
    // level nor the peak marker moved since the last paint and the next paint keeps the marker put.
    Band setLevel(uint32_t raw);

    // Paint-time step of the peak marker: held for 63 updates, then falls N / 50 segments per paint.
    // Also records the level as painted.
    PeakMarker paintPeak();

    // Dark segments from the loud end for a raw value, before peak and fall rules.
    static int topDarkFor(uint32_t raw, int segments);

    int segmentCount() const { return segments; }
    int topDark() const { return dark; }
    int paintedTopDark() const { return paintedDark; }
    int topFifth() const { return fifth; }
    int peak() const { return peakSegment; }
    int holdCount() const { return hold; }
    bool isLit(int segment) const { return segment >= dark; }

    static constexpr int heldUpdates = 62;

private:
    int segments = 0;
    int dark = 0;
    int paintedDark = 0;
    int fifth = 0;
    int peakSegment = 0;
    int paintedPeak = 0;
    int hold = 0;
};

} // namespace orva
