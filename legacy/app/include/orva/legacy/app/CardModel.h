#pragma once

// Which mixer devices are cards of ours, and what model a card is: the low byte of the product id.

#include "orva/card/MixerViewRequests.h"
#include "orva/platform/MultimediaMixer.h"

#include <cstdint>
#include <vector>

namespace orva::mixerapi
{
class CMixerAPI;
}

namespace orva::legacy
{

inline constexpr WORD orvaManufacturerId = card::mixerManufacturerId;
inline constexpr int maximumCards = 10;

// Our maker, a model other than the Orva ONE, the OT-TB with a Vanta and the cards the current mixer
// serves (model bytes 1, 14, 15, 16, 17), and more than three destinations.
bool isQualifyingCard(const MIXERCAPSA& caps);
// The qualifying device indices in discovery order, at most ten.
std::vector<UINT> qualifyingDevices(mixerapi::CMixerAPI& api);

class CardModel
{
public:
    explicit CardModel(uint8_t modelByte) : model(modelByte) {}
    static CardModel of(const MIXERCAPSA& caps) { return CardModel(static_cast<uint8_t>(caps.wPid & 0xFF)); }

    bool IsOrvaONE() const { return model == card::mixer_models::orvaOne; }
    bool IsOrvaTWOA() const { return model == card::mixer_models::orvaTwoA; }
    bool IsOrvaTWOB() const { return model == card::mixer_models::orvaTwoB; }
    bool IsOrvaTWOC() const { return model == card::mixer_models::orvaTwoC; }
    bool IsOrvaPico() const { return model == card::mixer_models::pico; }
    bool IsOrvaTWO() const
    {
        return model >= card::mixer_models::orvaTwoA && model <= card::mixer_models::pico;
    }
    bool IsTessel() const
    {
        return model == card::mixer_models::tessel || model == card::mixer_models::tesselSrc;
    }
    bool IsTesselSRC() const { return model == card::mixer_models::tesselSrc; }
    bool IsTesselE() const
    {
        return model >= card::mixer_models::tesselE && model <= card::mixer_models::tesselE50;
    }
    bool IsTesselESRC() const
    {
        return model == card::mixer_models::tesselESrc || model == card::mixer_models::tesselE50;
    }
    bool IsTesselE50() const { return model == card::mixer_models::tesselE50; }
    bool IsOTTB() const
    {
        return model >= card::mixer_models::otTB && model <= card::mixer_models::otTBVanta;
    }

    uint8_t byte() const { return model; }

private:
    uint8_t model;
};

// OLink module ids (OL-ADAT, OL-AES, Zephra 16, Zephra 8); anything else is none.
DWORD olinkModuleOrNone(DWORD id);
// Zephra ids (Zephra 16, Zephra 8); anything else is none.
DWORD zephraOrNone(DWORD id);

} // namespace orva::legacy
