/*
 * Stateless arithmetic from values to pixels and radians; the ticks go through positionOf, so they
 * follow the thumb's travel.
 */
#include "orva/panels/widgets/FaderScale.h"

#include <cmath>

namespace orva
{

double FaderTrack::positionOf(double value) const
{
    // An empty or reversed range puts the thumb halfway instead of dividing by zero. From -60 to
    // 12 with length 144 and offset 0, value 0 gives 60 / 72 and y = 24.
    const double fraction = maximum <= minimum ? 0.5 : (value - minimum) / (maximum - minimum);
    return offset + length * (1.0 - fraction);
}

std::vector<FaderTick> faderTicks(const FaderTrack& track, int top)
{
    std::vector<FaderTick> ticks;
    for (double v = track.maximum; v >= track.minimum; v -= 3.0)
    {
        const int whole = static_cast<int>(v);
        ticks.push_back({static_cast<int>(track.positionOf(v)) + top, whole % 12 == 0});
    }
    return ticks;
}

double pannerAngle(double value, double maximum)
{
    if (maximum == 0.0)
        return 0.0;
    return value / maximum * 2.5132742;
}

} // namespace orva
