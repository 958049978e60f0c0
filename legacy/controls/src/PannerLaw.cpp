/*
 * Maps pan positions, negative for left and positive for right, to text, pixels and scroll codes
 * without keeping any state.
 */
#include "orva/legacy/controls/PannerLaw.h"

#include "orva/legacy/controls/ScrollCodes.h"

#include <algorithm>

namespace orva::legacy
{

std::string pannerText(int position)
{
    if (position <= pannerLeft)
        return "<L>";
    if (position >= pannerRight)
        return "<R>";
    if (position == 0)
        return "<C>";
    return (position < 0 ? "L" : "R") + std::to_string(position < 0 ? -position : position);
}

int pannerLineX(int position, int width)
{
    // Wider than 128 pixels the original divisor would be 0; one pixel per step is the sound limit.
    const int divisor = std::max(1, 128 / std::max(1, width));
    // At width 64 the divisor is 2, so position 0 lies at 63 / 2 = 31 and position 20 at 41.
    return std::clamp((position + 63) / divisor, 2, std::max(2, width - 4));
}

int pannerCaretX(int position, int width)
{
    return std::clamp(pannerLineX(position, width), 1, std::max(1, width - 2));
}

int pannerPositionForPointer(int x)
{
    // One pixel is one step at every width: x 15 is the centre and x 25 gives 10.
    return std::clamp(x - 15, pannerLeft, pannerRight);
}

std::optional<PannerKeyAction> pannerActionForKey(PannerKey key)
{
    switch (key)
    {
    case PannerKey::Home:
        return PannerKeyAction{scroll::endScroll, 0};
    case PannerKey::Left:
        return PannerKeyAction{scroll::lineUp, std::nullopt};
    case PannerKey::Right:
        return PannerKeyAction{scroll::lineDown, std::nullopt};
    case PannerKey::Other:
        break;
    }
    return std::nullopt;
}

} // namespace orva::legacy
