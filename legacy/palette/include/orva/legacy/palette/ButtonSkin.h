#pragma once

#include <cstdint>

namespace orva::legacy::palette
{

// The colours of a push button, ARGB: its face and caption, unchecked and checked.
struct ButtonSkin
{
    uint32_t face;
    uint32_t faceOn;
    uint32_t text;
    uint32_t textOn;
};

} // namespace orva::legacy::palette
