#pragma once

// The overload box of an output meter: counts the polls that reported an overload (up to 99) and
// clears 2 seconds after the last one.

#include <cstdint>

namespace orva
{

class OverloadCounter
{
public:
    struct Change
    {
        bool boxChanged = false;   // the count went up
        bool meterCleared = false; // the count went back to 0
    };

    Change update(bool overloaded, uint32_t nowMs);
    int count() const { return overloads; }

    static constexpr int maxCount = 99;
    static constexpr uint32_t clearAfterMs = 2000;

private:
    int overloads = 0;
    uint32_t lastOverloadMs = 0;
};

} // namespace orva
