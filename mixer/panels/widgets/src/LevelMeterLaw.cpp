#include "orva/panels/widgets/LevelMeterLaw.h"

#include <algorithm>
#include <cmath>

namespace orva
{

void LevelMeterLaw::setSegmentCount(int n)
{
    segments = std::max(0, n);
    dark = paintedDark = peakSegment = paintedPeak = segments;
    fifth = segments / 5;
    hold = 0;
}

int LevelMeterLaw::topDarkFor(uint32_t raw, int n)
{
    if (raw == 0 || n <= 0)
        return n;
    // 114 dB below a raw value of about 501187 is the bottom of the card's scale; the meter spans 60 dB.
    const float attenuation = 114.0f - 20.0f * std::log10(static_cast<float>(raw));
    if (!(attenuation < 60.0f))
        return n;
    const int value = static_cast<int>(attenuation / (60.0f / static_cast<float>(n)));
    return std::clamp(value, 0, n);
}

LevelMeterLaw::Band LevelMeterLaw::setLevel(uint32_t raw)
{
    int next = topDarkFor(raw, segments);

    if (next <= peakSegment)
    {
        peakSegment = next;
        hold = 0;
    }
    else
    {
        ++hold;
    }

    if (next > paintedDark)
        next = paintedDark + std::min(next - paintedDark, segments / 30);
    dark = next;

    // Nothing to draw afresh when the level and the marker stand where the last paint left them and
    // the next paint will not move the marker on.
    const bool markerStands = peakSegment >= segments ||
                              (peakSegment == paintedPeak && (hold <= heldUpdates || segments / 50 == 0));
    if (dark == paintedDark && markerStands)
        return {};
    return {peakSegment - segments / 50, std::max(dark, paintedDark)};
}

LevelMeterLaw::PeakMarker LevelMeterLaw::paintPeak()
{
    PeakMarker marker;
    if (hold <= heldUpdates)
    {
        if (peakSegment < segments)
            marker.litSegment = peakSegment;
    }
    else
    {
        if (peakSegment < segments)
            marker.unlitSegment = peakSegment;
        peakSegment = std::min(segments, peakSegment + segments / 50);
        if (peakSegment < segments)
            marker.litSegment = peakSegment;
        else
            hold = 0;
    }
    paintedDark = dark;
    paintedPeak = peakSegment;
    return marker;
}

} // namespace orva
