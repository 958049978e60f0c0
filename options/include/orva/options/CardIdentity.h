#pragma once

// What the dialog knows of a card from its hardware id: whether it is one of ours, its model name
// in this program's own table, and the MIDI default of its family.

#include <cstdint>
#include <string>
#include <string_view>

namespace orva::options
{

// The device digits of a hardware id of the maker's vendor ("PCI\VEN_1E7B&DEV_0030...": 0x0030),
// the vendor part compared without regard to case; 0 for another vendor or an id too short to
// carry them.
uint16_t makerDeviceId(std::string_view hardwareId);

// The name a card is listed with: this program's table, which names 0x0035 and calls every
// Thunderbolt id "Orva OT-TB"; "Unknown!" for any other id.
const char* listedModelName(uint16_t deviceId);

// The "MIDI" setting when the card has none stored: 0 for the OT-TB and Tessel families, else 1.
uint32_t defaultMidi(uint16_t deviceId);

// "Orva Sela-A at (PCI bus 5, device 0, function 0) in PCI Slot 2", without the slot part when the
// slot number is 0; at most 255 characters.
std::string cardListLine(std::string_view name, std::string_view location, uint32_t uiNumber);

} // namespace orva::options
