#pragma once

// The sample rates the toolbar and the Zephra menu offer, with their item ids 1 to 6.

#include <array>
#include <cstdint>
#include <optional>

namespace orva::app
{

struct RateItem
{
    int itemId;
    const char* text;
    uint32_t rate;
};

inline constexpr std::array<RateItem, 6> rateItems{{{1, "44.1 kHz", 44100},
                                                    {2, "48.0 kHz", 48000},
                                                    {3, "88.2 kHz", 88200},
                                                    {4, "96.0 kHz", 96000},
                                                    {5, "176.4 kHz", 176400},
                                                    {6, "192.0 kHz", 192000}}};

// The item id for a rate, 0 for a rate not in the list.
constexpr int rateItemFor(uint32_t rate)
{
    for (const RateItem& item : rateItems)
        if (item.rate == rate)
            return item.itemId;
    return 0;
}

constexpr std::optional<uint32_t> rateOfItem(int itemId)
{
    for (const RateItem& item : rateItems)
        if (item.itemId == itemId)
            return item.rate;
    return std::nullopt;
}

} // namespace orva::app
