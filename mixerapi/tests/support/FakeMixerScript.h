#pragma once

// The state of a fake mixer library: the devices, lines and controls it serves, the handles it
// issued and every call it answered. A test fills it through FakeMixerLibrary::script() before
// binding; the library's entry points answer from it as the platform's would, with its codes.

#include "orva/platform/MultimediaMixer.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace orva::mixerapi::testing
{

struct FakeControl
{
    MIXERCONTROLA record{};
    // The details as last written: channels x items x detail size bytes (items counted as 1).
    std::vector<uint8_t> value;
    std::vector<std::string> itemTexts;
};

struct FakeLine
{
    MIXERLINEA record{};
    std::deque<FakeControl> controls;
    std::deque<FakeLine> sources;
};

struct FakeDevice
{
    MIXERCAPSA caps{};
    std::deque<FakeLine> destinations;
    DWORD nextControlId = 1;
};

struct FakeCall
{
    std::string entry; // "GetNumDevs", "GetLineInfo", ... without prefix or suffix
    DWORD flags = 0;
    DWORD id = 0; // the control id of a details call, the line id of a controls call
    DWORD cChannels = 0;
    DWORD cMultipleItems = 0;
    DWORD cbDetails = 0;
};

struct FakeOpenMixer
{
    UINT device = 0;
    DWORD_PTR callback = 0;
    DWORD_PTR instance = 0;
    DWORD flags = 0;
};

struct FakeMixerScript
{
    std::deque<FakeDevice> devices;
    std::vector<FakeCall> calls;
    // More calls than this (0: no limit) end the process with a message: the cost of an input is
    // a finding of its own.
    size_t callLimit = 0;
    std::map<uintptr_t, FakeOpenMixer> openMixers; // by handle value
    uintptr_t nextHandle = 0x1000;
    // An entry point named here answers with that code and does nothing else.
    std::map<std::string, MMRESULT> failures;

    void reset() { *this = FakeMixerScript{}; }

    size_t callsOf(const std::string& entry) const
    {
        size_t count = 0;
        for (const FakeCall& call : calls)
            count += call.entry == entry ? 1 : 0;
        return count;
    }

    // Tells every mixer opened with a function callback on the device, as the driver does on
    // its own thread; here on the caller's.
    void notify(UINT device, UINT message, DWORD id) const
    {
        for (const auto& [handle, open] : openMixers)
            if (open.device == device && (open.flags & CALLBACK_TYPEMASK) == CALLBACK_FUNCTION &&
                open.callback != 0)
                reinterpret_cast<MixerCallback>(open.callback)(reinterpret_cast<HMIXER>(handle), message,
                                                               open.instance, id, 0);
    }
};

// Builders: the records get their indexes, ids and counts as a driver would give them.

inline void copyName(CHAR* field, size_t capacity, const std::string& text)
{
    std::memset(field, 0, capacity);
    std::memcpy(field, text.data(), std::min(text.size(), capacity - 1));
}

inline FakeDevice& addDevice(FakeMixerScript& script, const std::string& name, WORD pid = 0)
{
    FakeDevice& device = script.devices.emplace_back();
    device.caps.wMid = 163;
    device.caps.wPid = pid;
    device.caps.vDriverVersion = 0x0100;
    copyName(device.caps.szPname, sizeof(device.caps.szPname), name);
    return device;
}

inline FakeLine& addDestination(FakeDevice& device, DWORD componentType, const std::string& shortName,
                                const std::string& name, DWORD channels = 2)
{
    const DWORD index = static_cast<DWORD>(device.destinations.size());
    FakeLine& line = device.destinations.emplace_back();
    line.record.cbStruct = sizeof(MIXERLINEA);
    line.record.dwDestination = index;
    line.record.dwLineID = 0xFFFF0000 | index;
    line.record.fdwLine = MIXERLINE_LINEF_ACTIVE;
    line.record.dwComponentType = componentType;
    line.record.cChannels = channels;
    copyName(line.record.szShortName, sizeof(line.record.szShortName), shortName);
    copyName(line.record.szName, sizeof(line.record.szName), name);
    device.caps.cDestinations = static_cast<DWORD>(device.destinations.size());
    return line;
}

inline FakeLine& addSource(FakeLine& destination, DWORD componentType, const std::string& shortName,
                           const std::string& name, DWORD channels = 2)
{
    const DWORD index = static_cast<DWORD>(destination.sources.size());
    FakeLine& line = destination.sources.emplace_back();
    line.record = destination.record;
    line.record.dwSource = index;
    line.record.dwLineID = (index << 16) | destination.record.dwDestination;
    line.record.fdwLine = MIXERLINE_LINEF_ACTIVE | MIXERLINE_LINEF_SOURCE;
    line.record.dwComponentType = componentType;
    line.record.cChannels = channels;
    line.record.cConnections = 0;
    line.record.cControls = 0;
    copyName(line.record.szShortName, sizeof(line.record.szShortName), shortName);
    copyName(line.record.szName, sizeof(line.record.szName), name);
    destination.record.cConnections = static_cast<DWORD>(destination.sources.size());
    return line;
}

// A control with `items` items (0 for a single value) and room for its values, all zero.
inline FakeControl& addControl(FakeDevice& device, FakeLine& line, DWORD controlType,
                               const std::string& shortName, const std::string& name,
                               DWORD flags = MIXERCONTROL_CONTROLF_UNIFORM, DWORD items = 0)
{
    FakeControl& control = line.controls.emplace_back();
    control.record.cbStruct = sizeof(MIXERCONTROLA);
    control.record.dwControlID = device.nextControlId++;
    control.record.dwControlType = controlType;
    control.record.fdwControl = flags | (items != 0 ? MIXERCONTROL_CONTROLF_MULTIPLE : 0);
    control.record.cMultipleItems = items;
    copyName(control.record.szShortName, sizeof(control.record.szShortName), shortName);
    copyName(control.record.szName, sizeof(control.record.szName), name);
    control.record.Bounds.dwMaximum = 65535;
    const DWORD channels = (flags & MIXERCONTROL_CONTROLF_UNIFORM) != 0 ? 1 : line.record.cChannels;
    control.value.assign(size_t{channels} * (items != 0 ? items : 1) * sizeof(DWORD), 0);
    line.record.cControls = static_cast<DWORD>(line.controls.size());
    return control;
}

// A control that carries the driver's own control id where the driver's binding keeps it (the
// third reserved bound).
inline FakeControl& addDriverControl(FakeDevice& device, FakeLine& line, DWORD controlType, uint16_t driverId,
                                     const std::string& name, DWORD flags = MIXERCONTROL_CONTROLF_UNIFORM,
                                     DWORD items = 0)
{
    FakeControl& control = addControl(device, line, controlType, name, name, flags, items);
    control.record.Bounds.dwReserved[2] = driverId;
    return control;
}

inline void setValues(FakeControl& control, const std::vector<DWORD>& values)
{
    control.value.assign(values.size() * sizeof(DWORD), 0);
    std::memcpy(control.value.data(), values.data(), control.value.size());
}

inline std::vector<DWORD> valuesOf(const FakeControl& control)
{
    std::vector<DWORD> values(control.value.size() / sizeof(DWORD));
    std::memcpy(values.data(), control.value.data(), values.size() * sizeof(DWORD));
    return values;
}

} // namespace orva::mixerapi::testing
