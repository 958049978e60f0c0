#pragma once

// The short label of a record input ("AIn1", "DI2R", "O1I3", ...) on the source buttons.

#include <cstdint>
#include <string>

namespace orva::legacy::values
{

enum class InputLabelFamily
{
    tesselFamily, // Tessel, Tessel-e and OT-TB cards
    orvaTwoA,
    orvaTwoB,
    orvaTwoC,
    pico,
    other
};

// Inputs the family has no name for read "????".
std::string GetRecordSourceLabel(InputLabelFamily family, uint32_t input);

} // namespace orva::legacy::values
