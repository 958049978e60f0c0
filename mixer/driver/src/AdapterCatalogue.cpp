/*
 * Answers what an adapter can do by combining its device id, which the CMixerAPI object caches,
 * with control reads that go to the driver on each call. A Zephra that is itself the adapter is
 * known from the device id, while a Tessel-e family card is asked on LINE_ZEPHRA which unit is
 * attached. Nothing is kept here, so the answers follow a unit that changes. A failed unit id read
 * gives 0.
 */
#include "orva/driver/AdapterCatalogue.h"

#include "orva/driver/CMixerAPI.h"

namespace orva
{

using namespace orva::card;
namespace
{

uint32_t firmwareRevision(CMixerAPI& api, int adapter, uint16_t line)
{
    return api.GetValue(adapter, lineControl(line, CONTROL_FIRMWAREREV));
}

// Bits 6 and 7 of the Zephra status word tell its hardware variant; both flags are false when the
// Zephra's firmware is older than 18 or cannot be read.
struct ZephraVariant
{
    bool a = false;
    bool b = false;
};

// The variant bits are active low: a cleared bit sets its flag. A status of 0xC0 gives neither
// flag, and 0x80 has bit 6 clear and gives a alone. A Tessel-e family card reports the status on
// LINE_ZEPHRA, a Zephra adapter on LINE_ADAPTER.
ZephraVariant zephraVariant(CMixerAPI& api, int adapter)
{
    const uint16_t id = api.GetDeviceID(adapter);
    if (id == device_ids::zephraN)
        return {};
    uint32_t status = 0;
    if (IsTesselEFamily(id))
        status = api.GetValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_TRUELOCK_STATUS));
    else if (id == device_ids::zephra16 || id == device_ids::zephra8)
        status = api.GetValue(adapter, lineControl(LINE_ADAPTER, CONTROL_TRUELOCK_STATUS));
    uint32_t revision = 0;
    // Only the low byte counts as the main revision: 1810 is 0x0712, whose low byte is 18, so it
    // passes.
    if (api.GetControl(adapter, lineControl(LINE_ZEPHRA, CONTROL_FIRMWAREREV), revision) != 0 ||
        (revision & 0xFF) < 18)
        return {};
    return {(status & (1u << 6)) == 0, (status & (1u << 7)) == 0};
}

} // namespace

AdapterClass ClassifyAdapter(CMixerAPI& api, int adapter, bool vantaSwitch)
{
    const uint16_t id = api.GetDeviceID(adapter);
    // Other families are classified with revision 0, which saves them a driver request.
    const uint32_t revision = IsTesselEFamily(id) ? firmwareRevision(api, adapter, LINE_ADAPTER) : 0;
    return ClassifyAdapter(id, revision, vantaSwitch);
}

uint16_t GetUnitDeviceID(CMixerAPI& api, int adapter)
{
    return static_cast<uint16_t>(api.GetValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_DEVICEID)));
}

bool IsZephra16(CMixerAPI& api, int adapter)
{
    const uint16_t id = api.GetDeviceID(adapter);
    return id == device_ids::zephra16 ||
           (IsTesselEFamily(id) && GetUnitDeviceID(api, adapter) == unit_ids::zephra16);
}

bool IsZephra8(CMixerAPI& api, int adapter)
{
    const uint16_t id = api.GetDeviceID(adapter);
    return id == device_ids::zephra8 ||
           (IsTesselEFamily(id) && GetUnitDeviceID(api, adapter) == unit_ids::zephra8);
}

bool IsZephraN(CMixerAPI& api, int adapter)
{
    return api.GetDeviceID(adapter) == device_ids::zephraN;
}

bool HasZephra(CMixerAPI& api, int adapter)
{
    const uint16_t id = api.GetDeviceID(adapter);
    if (id == device_ids::zephra16 || id == device_ids::zephra8 || id == device_ids::zephraN)
        return true;
    if (!IsTesselEFamily(id))
        return false;
    // The unit id is read once and compared three times, as each read is a request to the driver.
    const uint16_t unit = GetUnitDeviceID(api, adapter);
    return unit == unit_ids::zephra16 || unit == unit_ids::zephra8 || unit == unit_ids::zephraN;
}

bool HasOLinkAdat(CMixerAPI& api, int adapter)
{
    return IsTesselEFamily(api.GetDeviceID(adapter)) && api.GetOLinkDeviceID(adapter) == olink_ids::olAdat;
}

// Finds the channel count by trying which record source answers a volume read; the value itself is
// ignored. The first answer wins, so the table must stay ordered from most channels to fewest. If
// sources 15 and 8 fail and 4 answers, the result is 16. When none answers, as on a closed
// channel, it is 2.
int GetChannelMode(CMixerAPI& api, int adapter)
{
    struct Probe
    {
        uint16_t source;
        int channels;
    };
    static constexpr Probe probes[] = {
        {LINE_SRC_RECORD_15, 32}, {LINE_SRC_RECORD_8, 24}, {LINE_SRC_RECORD_4, 16},
        {LINE_SRC_RECORD_2, 8},   {LINE_SRC_RECORD_1, 4},
    };
    for (const Probe& p : probes)
    {
        uint32_t value = 0;
        if (api.GetControl(adapter, pathControl(LINE_OUT_1, p.source, CONTROL_VOLUME), value) == 0)
            return p.channels;
    }
    return 2;
}

bool SupportsHardwareBufferSize(CMixerAPI& api, int adapter)
{
    uint32_t revision = 0;
    if (api.GetControl(adapter, lineControl(LINE_ADAPTER, CONTROL_FIRMWAREREV), revision) != 0)
        return false;
    // The thresholds apply to the low byte alone. Revision 0x0B0C has low byte 12, which is enough
    // for the limit of 6 but not for the 14 a Tessel-e family card needs.
    const uint32_t low = revision & 0xFF;
    const uint16_t id = api.GetDeviceID(adapter);
    switch (id)
    {
    case device_ids::otTB:
    case device_ids::zephra16:
    case device_ids::zephra8:
    case device_ids::vanta:
    case device_ids::zephraN:
        return low >= 6;
    case device_ids::selaA:
    case device_ids::selaB:
        return low >= 2;
    default:
        return IsTesselEFamily(id) && low >= 14;
    }
}

bool IsZephraVariantA(CMixerAPI& api, int adapter)
{
    return zephraVariant(api, adapter).a;
}

bool IsZephraVariantB(CMixerAPI& api, int adapter)
{
    return zephraVariant(api, adapter).b;
}

bool HasZephraAnalogTrims(CMixerAPI& api, int adapter)
{
    if (api.GetDeviceID(adapter) == device_ids::zephraN)
        return false;
    const ZephraVariant v = zephraVariant(api, adapter);
    // Having neither flag counts as having trims, and that includes a revision that is below 18 or
    // unreadable.
    return !v.a && !v.b;
}

} // namespace orva
