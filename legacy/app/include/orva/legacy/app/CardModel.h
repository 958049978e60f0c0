#pragma once

// Which mixer devices are cards of ours, and what model a card is: the low byte of the product id.

#include "orva/platform/MultimediaMixer.h"

#include <cstdint>
#include <vector>

namespace orva::mixerapi
{
class CMixerAPI;
}

namespace orva::legacy
{

inline constexpr WORD orvaManufacturerId = 163;
inline constexpr int maximumCards = 10;

// Maker 163, a model byte other than 1, 14, 15, 16, 17, and more than three destinations.
bool isQualifyingCard(const MIXERCAPSA& caps);
// The qualifying device indices in discovery order, at most ten.
std::vector<UINT> qualifyingDevices(mixerapi::CMixerAPI& api);

class CardModel
{
public:
    explicit CardModel(uint8_t modelByte) : model(modelByte) {}
    static CardModel of(const MIXERCAPSA& caps) { return CardModel(static_cast<uint8_t>(caps.wPid & 0xFF)); }

    bool IsOrvaONE() const { return model == 1; }
    bool IsOrvaTWOA() const { return model == 2; }
    bool IsOrvaTWOB() const { return model == 3; }
    bool IsOrvaTWOC() const { return model == 4; }
    bool IsOrvaPico() const { return model == 5; }
    bool IsOrvaTWO() const { return model >= 2 && model <= 5; }
    bool IsTessel() const { return model == 6 || model == 7; }
    bool IsTesselSRC() const { return model == 7; }
    bool IsTesselE() const { return model >= 8 && model <= 10; }
    bool IsTesselESRC() const { return model == 9 || model == 10; }
    bool IsTesselE50() const { return model == 10; }
    bool IsOTTB() const { return model >= 11 && model <= 14; }

    uint8_t byte() const { return model; }

private:
    uint8_t model;
};

// OLink module ids (1 OL-ADAT, 2 OL-AES, 38 Zephra 16, 39 Zephra 8); anything else is none.
DWORD olinkModuleOrNone(DWORD id);
// Zephra ids (38, 39); anything else is none.
DWORD zephraOrNone(DWORD id);

} // namespace orva::legacy
