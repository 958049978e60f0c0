#pragma once

// Caption and tooltip of an output pair's select button: analog pairs first, then digital ones.

#include <cstdint>
#include <string>

namespace orva
{

struct OutputPairLabel
{
    std::string caption; // "1  AOut  2", "Digital Out 1"
    std::string tooltip;
};

// Number of analog output pairs of the card (device id) with the unit behind it; -1 when all are.
int analogOutputPairs(uint16_t deviceId, uint16_t unitId);

OutputPairLabel labelOutputPair(uint16_t deviceId, uint16_t unitId, int pair);

} // namespace orva
