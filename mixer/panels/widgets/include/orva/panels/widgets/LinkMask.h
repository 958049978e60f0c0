#pragma once

// The stereo links of a section's pairs as one bit mask, as scenes and settings keep it: bit p set
// when pair p is linked. A missing value reads as -1, every pair linked.

#include <array>
#include <cstddef>
#include <cstdint>

namespace orva
{

inline constexpr int maxStripPairs = 16;
using LinkStates = std::array<bool, maxStripPairs>;

constexpr int32_t linkMaskOf(const LinkStates& states, int pairs)
{
    int32_t mask = 0;
    for (int p = 0; p < pairs && p < maxStripPairs; ++p)
        if (states[static_cast<size_t>(p)])
            mask |= int32_t(1) << p;
    return mask;
}

constexpr void applyLinkMask(LinkStates& states, int pairs, int64_t mask)
{
    for (int p = 0; p < pairs && p < maxStripPairs; ++p)
        states[static_cast<size_t>(p)] = ((mask >> p) & 1) != 0;
}

} // namespace orva
