/*
 * Turns a record input number into a short label for the given device family. One family computes
 * its labels from number ranges; the others look up fixed labels for inputs 0 to 7 and share a
 * computed form above that.
 */
#include "orva/legacy/values/RecordSourceLabel.h"

#include <array>
#include <cstdio>

namespace orva::legacy::values
{

namespace
{
using Labels = std::array<const char*, 8>;
constexpr Labels orvaTwoALabels = {"AIn1", "AIn2", "AIn3", "AIn4", "LBIL", "LBIR", "DInL", "DInR"};
constexpr Labels orvaTwoBLabels = {"AIn1", "AIn2", "????", "????", "????", "????", "DInL", "DInR"};
constexpr Labels orvaTwoCLabels = {"AIn1", "AIn2", "AIn3", "AIn4", "AIn5", "AIn6", "DInL", "DInR"};
constexpr Labels picoLabels = {"AIn1", "AIn2", "LBI1", "LBI2", "LBI3", "LBI4", "DInL", "DInR"};

// Formats with one number ignore b, as printf skips surplus arguments.
std::string printed(const char* format, unsigned a, unsigned b = 0)
{
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}
} // namespace

std::string GetRecordSourceLabel(InputLabelFamily family, uint32_t input)
{
    if (family == InputLabelFamily::tesselFamily)
    {
        // Input 5 gives DI3R: two inputs share a number, the even one being left.
        if (input <= 15)
            return printed("DI%u", input / 2 + 1) + (input % 2 == 0 ? "L" : "R");
        if (input <= 31)
            return printed("OIn%u", (input & 15) + 1);
        return printed("50.%u", input - 31);
    }
    // Groups of 16 start at 8, so input 30 gives O2I7. Past this line input is a valid table
    // index.
    if (input > 7)
        return printed("O%uI%u", ((input - 8) >> 4) + 1, ((input - 8) & 15) + 1);
    switch (family)
    {
    case InputLabelFamily::orvaTwoA:
        return orvaTwoALabels[input];
    case InputLabelFamily::orvaTwoB:
        return orvaTwoBLabels[input];
    case InputLabelFamily::orvaTwoC:
        return orvaTwoCLabels[input];
    case InputLabelFamily::pico:
        return picoLabels[input];
    default:
        return "????";
    }
}

} // namespace orva::legacy::values
