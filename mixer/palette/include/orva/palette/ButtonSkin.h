#pragma once

#include <cstdint>

namespace orva::palette
{

// The colours of one state of a bevelled key, ARGB: its face as a gradient from top to bottom, the
// bevel's lit top and dark sides, and its caption.
struct ButtonSkin
{
    uint32_t face;
    uint32_t shade;
    uint32_t bevelLight;
    uint32_t bevelDark;
    uint32_t text;
};

} // namespace orva::palette
