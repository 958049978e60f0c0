#pragma once

// The card models: from a card's description and channel mode, which lines and pairs exist and
// which controls each offers.

#include "orva/sim/ControlTable.h"
#include "orva/sim/MachineDescription.h"

#include <cstdint>

namespace orva::sim
{

enum class CardFamily
{
    TesselE,     // 0x28, 0x29, 0x30
    Sela,        // 0x33, 0x34, 0x35
    Thunderbolt, // low byte 0x14: OT-TB, alone or hosting a unit
    Legacy,      // OrvaTWO, Pico, Tessel and anything unknown
};

struct CardModel
{
    CardFamily family = CardFamily::Legacy;
    uint16_t deviceId = 0;
    int channelMode = 2; // record channels, play channels and outputs
    int maxChannelMode = 32;
    int sourceCount = 32;     // record source numbers 0 .. sourceCount - 1
    int clockSourceCount = 1; // entries of the family's clock source list
    int preferredBase = 256;  // CONTROL_CLOCKSOURCE_PREFERRED = base + index
    int srcRows = 0;          // digital inputs with a sample rate converter
    int digitalInputs = 0;    // digital inputs 1 .. n with status and rate
    uint16_t unitId = 0;      // the unit behind the card, 0 for none
    int unitChannels = 0;     // analog channels of the unit (trims)
    uint32_t unitStatus = 0;  // the unit's status word (hardware variant in bits 6 and 7)
    bool hasOLink = false;
    bool hasPlayMeters = true;
    int playMixes = 0; // per output, on the older cards: a chosen channel at a linear volume
};

// The older models, which only the multimedia-mixer view shows.
namespace legacy_ids
{
inline constexpr uint16_t orvaOne = 0x10;
} // namespace legacy_ids

CardFamily familyOf(uint16_t deviceId);

// The model of a card in a channel mode; a mode above the card's maximum is lowered to it.
CardModel describeCard(const AdapterDescription& card, int channelMode);

// Fills `table` with every control of the model at its factory value.
void buildControls(const CardModel& model, const AdapterDescription& card, ControlTable& table);

// The clock rates CONTROL_CLOCKRATE_SELECT accepts.
std::span<const int32_t> clockRates();

} // namespace orva::sim
