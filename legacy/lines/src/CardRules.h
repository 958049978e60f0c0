#pragma once

#include "orva/card/AdapterModels.h"
#include "orva/legacy/lines/StripLayout.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

// Rules on cards and control ids that the strip layout, the control widgets and the source menu share.
namespace orva::legacy::lines
{

// The device ids of the modules an OLink port carries (CardTraits::olinkModule).
inline constexpr uint32_t olAdat = card::olink_ids::olAdat;
inline constexpr uint32_t olAes = card::olink_ids::olAes;

inline bool isOneOf(uint32_t id, std::initializer_list<uint32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The Tessel, Tessel E and OT-TB cards.
inline bool tesselFamily(const CardTraits& card)
{
    return card.tessel || card.tesselE || card.ottb;
}

} // namespace orva::legacy::lines
