#pragma once

// Names of the physical inputs a record channel can take, as buttons, tooltips and menus show
// them, and the lock colour of a source button. They depend on the card, the unit behind it and the
// module on its OLink port.

#include "orva/card/SharedControlsBlock.h"

#include <cstdint>
#include <string>

namespace orva
{

struct SourceNameContext
{
    uint16_t deviceId = 0;
    uint16_t unitId = 0; // the unit behind the card, 0 for none
    bool hasOLinkAdat = false;

    bool isTesselE() const;
    bool isThunderbolt() const { return (deviceId & 0xFF) == 0x14; }
    bool isZephra16() const;
    bool isZephra8() const;
    bool hasZephra() const;
};

// "AIn3", "DI1R", "OIn5", "50.1" or "Error" for source number s (0-based).
std::string shortSourceName(const SourceNameContext& card, uint32_t s);
// "Analog In 3", "Digital In 1 Right", "ADAT In 5", "AES50 In 1" or "Error".
std::string longSourceName(const SourceNameContext& card, uint32_t s);

// Tooltip of the source button of strip `strip` showing source s.
std::string sourceTooltip(const SourceNameContext& card, int strip, uint32_t s);

enum class SourceLock
{
    Unchanged, // the card reports no lock state for this source
    Neutral,   // not a digital input
    Unlocked,
    Locked,
};

SourceLock sourceLockStatus(const SourceNameContext& card, uint32_t s,
                            const card::SharedControlsBlock& block);

} // namespace orva
