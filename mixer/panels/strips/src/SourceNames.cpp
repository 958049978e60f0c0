/*
 * Names the record sources of a card and tells whether a digital source is locked. Both depend on
 * the card's id and, for the Tessel-e family, on the id of the unit behind it. The short and long
 * names come from one shared function, so the rules for splitting sources into analog and digital
 * stand in one place. The tooltip adds a colour legend to the long name, and the lock status uses
 * a split of its own.
 */
#include "orva/panels/strips/SourceNames.h"

#include "orva/driver/AdapterCatalogue.h"

#include <cstdio>

namespace orva
{

using namespace orva::card;
namespace
{

std::string format(const char* pattern, int number)
{
    char text[48];
    std::snprintf(text, sizeof(text), pattern, number);
    return text;
}

// An even source is the left channel and an odd one the right. This also holds after analog
// inputs, because the digital sources start at an even number in each case below.
std::string digitalShort(int pair, uint32_t s)
{
    char text[48];
    std::snprintf(text, sizeof(text), "DI%d%c", pair, (s & 1) ? 'R' : 'L');
    return text;
}

std::string digitalLong(int pair, uint32_t s)
{
    char text[48];
    std::snprintf(text, sizeof(text), "Digital In %d %s", pair, (s & 1) ? "Right" : "Left");
    return text;
}

std::string analogShort(uint32_t s)
{
    return format("AIn%d", int(s) + 1);
}
std::string analogLong(uint32_t s)
{
    return format("Analog In %d", int(s) + 1);
}

struct Names
{
    std::string shortName;
    std::string longName;
};

// Sources 0 to 15 depend on card and unit, 16 to 31 on the card and its OLink mode, and higher
// ones have names only on the tesselE50. The tests run from the special to the general, so their
// order matters. On selaB, source 5 gives (5 - 2) / 2 + 1 = 2 and is odd, hence "DI2R".
Names names(const SourceNameContext& card, uint32_t s)
{
    const uint16_t d = card.deviceId;
    const int si = static_cast<int>(s);
    if (s < 16)
    {
        if (d == device_ids::selaB)
            return s < 2 ? Names{analogShort(s), analogLong(s)}
                         : Names{digitalShort((si - 2) / 2 + 1, s), digitalLong((si - 2) / 2 + 1, s)};
        if (d == device_ids::selaA)
            return s < 4 ? Names{analogShort(s), analogLong(s)}
                         : Names{digitalShort((si - 4) / 2 + 1, s), digitalLong((si - 4) / 2 + 1, s)};
        if (d == device_ids::zephra16 || d == device_ids::zephraN)
            return {analogShort(s), analogLong(s)};
        if (card.isTesselE() && card.isZephra16())
            return {analogShort(s), analogLong(s)};
        if (d == device_ids::zephra8)
            return s < 8 ? Names{analogShort(s), analogLong(s)}
                         : Names{digitalShort((si - 8) / 2 + 1, s), digitalLong((si - 8) / 2 + 1, s)};
        // A Tessel-e carrying a Zephra 8 keeps its own digital pairs 5 to 8 above the unit's analog inputs.
        if (card.isTesselE() && card.isZephra8())
            return s < 8 ? Names{analogShort(s), analogLong(s)}
                         : Names{digitalShort(si / 2 + 1, s), digitalLong(si / 2 + 1, s)};
        // Only a zephraN unit gets this far, as the 16 and 8 were handled above. The two names
        // differ here: source 0 is "AIn1" in short and "Digital In 1 Left" in full.
        if (card.isTesselE() && card.hasZephra())
            return {analogShort(s), digitalLong(si / 2 + 1, s)};
        return {digitalShort(si / 2 + 1, s), digitalLong(si / 2 + 1, s)};
    }
    if (s < 32)
    {
        if (d == device_ids::zephraN)
            return {analogShort(s), analogLong(s)};
        if (card.isThunderbolt())
            return {digitalShort((si - 16) / 2 + 1, s), digitalLong((si - 16) / 2 + 1, s)};
        // Ports count from 1, so source 16 is port 1 and source 31 is port 16.
        const int port = (si & 15) + 1;
        return {format("OIn%d", port), format(card.hasOLinkAdat ? "ADAT In %d" : "OLink In %d", port)};
    }
    // Source 32 is the first AES50 input. The upper limit keeps si from turning negative in the
    // conversion.
    if (d == device_ids::tesselE50 && s < 0x7FFFFFFF)
        return {format("50.%d", si - 31), format("AES50 In %d", si - 31)};
    return {"Error", "Error"};
}

bool bit(uint32_t word, uint32_t k)
{
    // The mask keeps the shift within 0 to 31, since shifting a 32 bit word further is undefined.
    return ((word >> (k & 31)) & 1) != 0;
}

} // namespace

bool SourceNameContext::isTesselE() const
{
    return IsTesselEFamily(deviceId);
}

// True for the Zephra 16 itself or for a Tessel-e with one behind it. On other cards the unit id
// is ignored.
bool SourceNameContext::isZephra16() const
{
    return deviceId == device_ids::zephra16 || (isTesselE() && unitId == unit_ids::zephra16);
}

bool SourceNameContext::isZephra8() const
{
    return deviceId == device_ids::zephra8 || (isTesselE() && unitId == unit_ids::zephra8);
}

bool SourceNameContext::hasZephra() const
{
    if (deviceId == device_ids::zephra16 || deviceId == device_ids::zephra8 ||
        deviceId == device_ids::zephraN)
        return true;
    return isTesselE() &&
           (unitId == unit_ids::zephra16 || unitId == unit_ids::zephra8 || unitId == unit_ids::zephraN);
}

std::string shortSourceName(const SourceNameContext& card, uint32_t s)
{
    return names(card, s).shortName;
}

std::string longSourceName(const SourceNameContext& card, uint32_t s)
{
    return names(card, s).longName;
}

std::string sourceTooltip(const SourceNameContext& card, int strip, uint32_t s)
{
    const uint16_t d = card.deviceId;
    // The legend rule looks at the strip, not the source: analog-only strips of the Sela cards lack it.
    if (card.isThunderbolt() || (d == device_ids::selaB && strip < 2) ||
        (d == device_ids::selaA && strip < 4))
        return longSourceName(card, s);
    if (s < 16)
        return longSourceName(card, s) + "\n\nGreen: Digital Input Locked\nRed: Digital Input Unlocked";
    return longSourceName(card, s);
}

// Neutral is the answer for sources without a digital lock to show. Unchanged is the answer for
// Thunderbolt devices other than the two handled here.
SourceLock sourceLockStatus(const SourceNameContext& card, uint32_t s, const SharedControlsBlock& block)
{
    const uint16_t d = card.deviceId;
    const auto unlockedPair = [&](uint32_t pair)
    {
        // In this status word a set bit 0 means unlocked, the reverse of the Zephra lock bits
        // below, where a set bit means locked.
        return (block.digitalInPairStatus(static_cast<int>(pair & 7)) & 1) ? SourceLock::Unlocked
                                                                           : SourceLock::Locked;
    };
    if (card.isThunderbolt())
    {
        if (d == device_ids::zephra8)
        {
            if (s < 8)
                return SourceLock::Neutral;
            // Digital pairs follow the eight analog inputs, so source 10 looks at bit (10 - 8) / 2
            // = 1.
            return bit(block.zephraDigitalInLocks(), ((s - 8) / 2) & 7) ? SourceLock::Locked
                                                                        : SourceLock::Unlocked;
        }
        if (d == device_ids::zephra16)
        {
            if (s < 16)
                return SourceLock::Neutral;
            // The mask takes off the analog half: source 18 is pair 9, and 9 & 7 gives bit 1.
            return bit(block.zephraDigitalInLocks(), (s / 2) & 7) ? SourceLock::Locked : SourceLock::Unlocked;
        }
        return SourceLock::Unchanged;
    }
    if (d == device_ids::selaB)
        return s < 2 ? SourceLock::Neutral : unlockedPair((s - 2) / 2);
    if (d == device_ids::selaA)
        return s < 4 ? SourceLock::Neutral : unlockedPair((s - 4) / 2);
    return s < 16 ? unlockedPair(s / 2) : SourceLock::Neutral;
}

} // namespace orva
