#pragma once

// The colours a value field or LED can take; the widgets map them to the palette.

namespace orva::legacy::values
{

enum class Background
{
    none,
    red,
    green,
    yellow,
    cyan
};

enum class TextColour
{
    black,
    grey,
    white,
    blue
};

enum class Led
{
    off,
    green,
    red
};

} // namespace orva::legacy::values
