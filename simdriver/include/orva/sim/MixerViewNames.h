#pragma once

// The names the multimedia-mixer view gives controls and multiplexer items. Short names are what
// programs look controls up by ("Firmware Rev", "Device ID", "Source Left", ...); they fit the
// record's 16 characters with their terminator.

#include "orva/sim/CardModel.h"

#include <cstdint>
#include <string>

namespace orva::sim
{

std::string controlShortName(uint16_t control);
std::string controlLongName(uint16_t control);

// Texts of the inputs a record channel can take (CONTROL_SOURCE_LEFT / RIGHT items).
std::string recordSourceText(const CardModel& model, int source);
// Texts of the family's clock sources (CONTROL_CLOCKSOURCE, CONTROL_CLOCKSOURCE_PREFERRED items).
std::string clockSourceText(const CardModel& model, int index);
// Texts of the other multiplexers' items, by driver value.
std::string itemText(const CardModel& model, uint16_t control, int32_t value);

} // namespace orva::sim
