#pragma once

// The small capability questions the menus, panels and strips ask of an adapter through the device
// channel; what the device id alone decides is in orva/card/AdapterModels.h.

#include "orva/card/AdapterModels.h"

#include <cstdint>

namespace orva
{

class CMixerAPI;

// The classification from the device id alone sits with the models; this one asks the card first.
using card::ClassifyAdapter;

// Reads the firmware revision a Tessel-e card needs and classifies the adapter.
card::AdapterClass ClassifyAdapter(CMixerAPI& api, int adapter, bool vantaSwitch);

// The unit id the card reports on LINE_ZEPHRA, 0 when the read fails.
uint16_t GetUnitDeviceID(CMixerAPI& api, int adapter);

bool IsZephra16(CMixerAPI& api, int adapter);
bool IsZephra8(CMixerAPI& api, int adapter);
bool IsZephraN(CMixerAPI& api, int adapter);
bool HasZephra(CMixerAPI& api, int adapter);
bool HasOLinkAdat(CMixerAPI& api, int adapter);
int GetChannelMode(CMixerAPI& api, int adapter);
bool SupportsHardwareBufferSize(CMixerAPI& api, int adapter);
bool IsZephraVariantA(CMixerAPI& api, int adapter);
bool IsZephraVariantB(CMixerAPI& api, int adapter);
bool HasZephraAnalogTrims(CMixerAPI& api, int adapter);

} // namespace orva
