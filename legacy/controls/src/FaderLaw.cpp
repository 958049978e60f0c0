/*
 * Converts between fader positions and pixels, with the maximum at the top and 0 at the bottom.
 * setRange comes first, since a zero maximum makes setPosition and addTick refuse. The geometry is
 * passed in on each call.
 */
#include "orva/legacy/controls/FaderLaw.h"

#include "orva/legacy/controls/ScrollCodes.h"

#include <algorithm>

namespace orva::legacy
{

void FaderLaw::setRange(int minimum, int maximum)
{
    rangeMinimum = minimum;
    rangeMaximum = maximum;
}

void FaderLaw::resized(const FaderGeometry& geometry)
{
    left = geometry.width / 2 - geometry.knobWidth / 2;
    top = geometry.height - geometry.knobHeight - 2;
}

bool FaderLaw::setPosition(int position, const FaderGeometry& geometry)
{
    if (rangeMaximum == 0)
        return false;
    currentPosition = position;
    const int travel = geometry.height - geometry.knobHeight;
    // With a travel of 100 and a maximum of 200, position 50 gives 100 * 150 / 200 = 75.
    const int wanted = travel * (rangeMaximum - position) / rangeMaximum;
    // max comes last, so a very short fader still gets 2.
    top = std::max(2, std::min(wanted, travel - 2));
    return true;
}

bool FaderLaw::addTick(int position, const FaderGeometry& geometry)
{
    if (rangeMaximum == 0 || ticks >= maximumTicks)
        return false;
    tickLines[static_cast<size_t>(ticks++)] =
        position * (geometry.height - geometry.knobHeight) / rangeMaximum + geometry.knobHeight / 2;
    return true;
}

int FaderLaw::positionForPointer(int y, const FaderGeometry& geometry) const
{
    const int travel = geometry.height - geometry.knobHeight;
    // No travel would mean a division by zero below.
    if (travel <= 0)
        return rangeMaximum;
    const int half = geometry.knobHeight / 2;
    const int limited = std::clamp(y, half, std::max(half, geometry.height - half));
    // An odd knob height can leave limited - half one pixel over the travel; the cap keeps the
    // result from falling below 0.
    const int offset = std::min(limited - half, travel);
    return rangeMaximum - offset * rangeMaximum / travel;
}

std::optional<int> faderScrollCodeForKey(FaderKey key)
{
    switch (key)
    {
    case FaderKey::PageUp:
        return scroll::pageUp;
    case FaderKey::PageDown:
        return scroll::pageDown;
    case FaderKey::End:
        return scroll::bottom;
    case FaderKey::Home:
        return scroll::top;
    case FaderKey::Left:
    case FaderKey::Up:
        return scroll::lineUp;
    case FaderKey::Right:
    case FaderKey::Down:
        return scroll::lineDown;
    case FaderKey::Other:
        break;
    }
    return std::nullopt;
}

} // namespace orva::legacy
