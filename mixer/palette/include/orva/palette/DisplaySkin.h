#pragma once

#include <cstdint>

namespace orva::palette
{

// The colours of a display or lamp, ARGB: its ground as a gradient from top to bottom, and its text.
struct DisplaySkin
{
    uint32_t top;
    uint32_t bottom;
    uint32_t text;
    friend bool operator==(const DisplaySkin&, const DisplaySkin&) = default;
};

} // namespace orva::palette
