#pragma once

// Geometry of the bitmap fader and the panner knob, apart from their drawing.

#include <vector>

namespace orva
{

struct FaderTrack
{
    double minimum = 0.0;
    double maximum = 1.0;
    double offset = 0.0; // y of the thumb's top edge at the maximum
    double length = 0.0; // travel of the thumb's top edge

    // The thumb's top edge for a value: the maximum at the top, the minimum at the bottom.
    double positionOf(double value) const;
};

struct FaderTick
{
    int y = 0;
    bool isLong = false; // every 12 dB
};

// One tick every 3 dB from the maximum down to the minimum, `top` pixels below the thumb's position.
std::vector<FaderTick> faderTicks(const FaderTrack& track, int top);

// Rotation of the panner knob in radians, clockwise for positive values: 144 degrees at the end.
double pannerAngle(double value, double maximum);

} // namespace orva
