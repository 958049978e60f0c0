#pragma once

// The five views of a card and which lines each receives.

#include "orva/platform/MultimediaMixer.h"

#include <array>

namespace orva::legacy
{

inline constexpr int viewCount = 5;

namespace views
{
inline constexpr int adapter = 0;
inline constexpr int recordPlay = 1;
inline constexpr int outputs = 2;
inline constexpr int olink = 3;
inline constexpr int zephra = 4;
} // namespace views

struct ViewKind
{
    const char* titleSuffix;
    DWORD destinationType;
};

inline constexpr std::array<ViewKind, viewCount> viewKinds = {{
    {"Adapter", MIXERLINE_COMPONENTTYPE_DST_UNDEFINED},
    {"Record/Play", MIXERLINE_COMPONENTTYPE_DST_WAVEIN},
    {"Outputs", MIXERLINE_COMPONENTTYPE_DST_SPEAKERS},
    {"OLink", MIXERLINE_COMPONENTTYPE_DST_DIGITAL},
    {"Zephra", MIXERLINE_COMPONENTTYPE_DST_LINE},
}};

// The view a destination of this type goes to, -1 for none.
int viewForDestination(DWORD componentType);
// The view a source goes to, -1 for none: play sources to Record/Play; digital and line sources
// to Outputs, except digital sources of an output destination under extended routing.
int viewForSource(DWORD sourceType, DWORD destinationType, bool extendedRouting);

} // namespace orva::legacy
