#pragma once

// The digital input status words: the LED group of one input (the card's own and the OLink
// inputs) and the row of fields per input on the newer cards.

#include "orva/legacy/values/FieldLook.h"
#include "orva/legacy/values/StatusTexts.h"

#include <array>
#include <cstdint>
#include <string>

namespace orva::legacy::values
{

// LEDs by the group's sub-index 1..10: non audio, copyright, original, lock, validity,
// confidence, parity, biphase, CS CRC, Q CRC (index 0 is unused).
struct DigitalInGroup
{
    std::string modeText;
    std::array<Led, 11> leds{};
};
DigitalInGroup digitalInGroup(uint32_t word);

// The row's fields by sub-index: 0 rate, 1 type, 4 lock, 5 validity, 7 parity, 9 CS CRC,
// 11 emphasis. `typeKnown` is false when the type code has no name (the field keeps its text).
struct DigitalInRow
{
    std::array<FieldText, 12> fields{};
    bool typeKnown = true;
};
DigitalInRow digitalInRow(uint32_t word);

} // namespace orva::legacy::values
