/*
 * Finds which meter segments a level lights, counted from the loudest at 0, and lets the bar rise
 * at once but fall one segment per call.
 */
#include "orva/legacy/controls/MeterBarLaw.h"

namespace orva::legacy
{

SegmentColour segmentColour(const MeterScale& scale, int segment)
{
    if (segment <= scale.lastRedSegment)
        return SegmentColour::Red;
    if (segment <= scale.lastYellowSegment)
        return SegmentColour::Yellow;
    return SegmentColour::Green;
}

int MeterBarLaw::firstLitSegment(const MeterScale& scale, uint32_t level)
{
    const uint32_t compared = level >> scale.levelShift;
    int segment = 0;
    // Ends at meterSegments when the level is below every threshold, so nothing is lit.
    while (segment < meterSegments && (*scale.thresholds)[static_cast<size_t>(segment)] > compared)
        ++segment;
    return segment;
}

MeterBarLaw::Change MeterBarLaw::setLevel(const MeterScale& scale, uint32_t level)
{
    const int first = firstLitSegment(scale, level);
    if (first <= highest)
    {
        const Change change{first, highest, true};
        highest = first;
        return change;
    }
    // highest is less than first here, so it cannot pass meterSegments.
    const Change change{highest, highest + 1, false};
    ++highest;
    return change;
}

} // namespace orva::legacy
