// A fake mixer library, built three ways: with the driver library's export names, with the
// system library's, and with the driver's names but one entry point left out (ORVA_FAKE_OMIT,
// numbered in binding order). It answers from the FakeMixerScript it exports.

#include "FakeMixerScript.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#ifndef ORVA_FAKE_OMIT
// The guards below number the entry points from 1 to 9, so the default 0 matches none of them and
// every one is exported.
#define ORVA_FAKE_OMIT 0
#endif

#ifdef ORVA_FAKE_SYSTEM_NAMES
// Each entry point is written once with both of its names. The system names of the calls that fill
// text records end in A, because the records used here are the ANSI ones.
#define ORVA_ENTRY(driver, system) system
#else
#define ORVA_ENTRY(driver, system) driver
#endif

#ifdef _WIN32
// C linkage keeps the exported names unmangled, so a lookup by plain name finds them.
#define ORVA_FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define ORVA_FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace orva::mixerapi::testing;

namespace
{

// The one state behind all entry points of this loaded library. Nothing here locks it, so a test
// must not change it while another thread is calling in.
FakeMixerScript script;

// Looks up the code scripted for an entry point. `result` is written only when the answer is true,
// and the caller then returns it before touching any other state.
bool failing(const char* entry, MMRESULT& result)
{
    const auto failure = script.failures.find(entry);
    if (failure == script.failures.end())
        return false;
    result = failure->second;
    return true;
}

// A handle issued by open, or else (without the handle flag) a device index.
FakeDevice* deviceOf(HMIXEROBJ object, DWORD flags, UINT* index = nullptr)
{
    // The same argument may carry a handle or a device index, so it is compared as a plain number.
    const auto value = reinterpret_cast<uintptr_t>(object);
    // Open handles are tried first and whatever the flags say, so an issued handle such as 0x1000
    // is found with or without the handle flag. Handles count up from 0x1000, which keeps them
    // apart from the small device indexes.
    if (const auto open = script.openMixers.find(value); open != script.openMixers.end())
    {
        if (index != nullptr)
            *index = open->second.device;
        return &script.devices[open->second.device];
    }
    // With the handle flag set, a value that is not open ends as null, for example a handle
    // already closed. Without it, value 1 in a script of two devices is the second device.
    if ((flags & MIXER_OBJECTF_HANDLE) == 0 && value < script.devices.size())
    {
        if (index != nullptr)
            *index = static_cast<UINT>(value);
        return &script.devices[value];
    }
    return nullptr;
}

// A caller past its budget of calls fails at once, rather than after all the calls it would make.
void recordCall(FakeCall call)
{
    // The check comes before the call is stored: with a limit of 3, three calls are recorded and
    // the fourth ends the process.
    if (script.callLimit != 0 && script.calls.size() >= script.callLimit)
    {
        std::fprintf(stderr, "more than %zu calls to the mixer library\n", script.callLimit);
        std::abort();
    }
    script.calls.push_back(std::move(call));
}

// Returns the first line that matches, or null. All destinations are tried before any source, so a
// test that fits both kinds yields the destination. The pointer leads into the script itself, so
// changes made through it last.
template <typename Visit> FakeLine* findLine(FakeDevice& device, Visit matches)
{
    for (FakeLine& destination : device.destinations)
        if (matches(destination))
            return &destination;
    for (FakeLine& destination : device.destinations)
        for (FakeLine& source : destination.sources)
            if (matches(source))
                return &source;
    return nullptr;
}

// Finds a control by id on any line of the device, destinations and sources alike, or returns
// null.
FakeControl* findControl(FakeDevice& device, DWORD id)
{
    FakeControl* found = nullptr;
    // The walk over lines is used for its side effect: the predicate stores the control it meets
    // and returns true to stop at that line.
    findLine(device,
             [&](FakeLine& line)
             {
                 for (FakeControl& control : line.controls)
                     if (control.record.dwControlID == id)
                         found = &control;
                 return found != nullptr;
             });
    return found;
}

} // namespace

// Exported under the same name in every build and outside the omit guards, so a test can reach the
// script whichever names or gaps the library has. The pointer holds only while the library stays
// loaded.
ORVA_FAKE_EXPORT FakeMixerScript* orvaFakeMixerScript()
{
    return &script;
}

#if ORVA_FAKE_OMIT != 1
ORVA_FAKE_EXPORT UINT ORVA_ENTRY(OmixerGetNumDevs, mixerGetNumDevs)()
{
    // As in the other entry points, recording comes first, so calls that go on to fail are counted
    // too. This one returns a count and not a result code, so an entry for it in `failures` has no
    // effect.
    recordCall({"GetNumDevs"});
    return static_cast<UINT>(script.devices.size());
}
#endif

#if ORVA_FAKE_OMIT != 2
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerGetID, mixerGetID)(HMIXEROBJ object, UINT* id, DWORD flags)
{
    recordCall({"GetID", flags});
    MMRESULT result = 0;
    if (failing("GetID", result))
        return result;
    if (id == nullptr)
        return MMSYSERR_INVALPARAM;
    // The id is written by deviceOf, and only when the object is found; on an invalid handle the
    // caller's variable keeps its value.
    return deviceOf(object, flags, id) != nullptr ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}
#endif

#if ORVA_FAKE_OMIT != 3
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerGetDevCaps, mixerGetDevCapsA)(UINT_PTR device, MIXERCAPSA* caps,
                                                                         UINT size)
{
    recordCall({"GetDevCaps"});
    MMRESULT result = 0;
    if (failing("GetDevCaps", result))
        return result;
    // The argument is taken as a device index only; unlike the calls that go through deviceOf,
    // this one does not look among the open handles.
    if (device >= script.devices.size())
        return MMSYSERR_BADDEVICEID;
    if (caps == nullptr)
        return MMSYSERR_INVALPARAM;
    // A caller with a smaller record gets just its leading bytes, and one with a larger record
    // keeps its extra bytes as they were.
    std::memcpy(caps, &script.devices[device].caps, std::min<size_t>(size, sizeof(MIXERCAPSA)));
    return MMSYSERR_NOERROR;
}
#endif

#if ORVA_FAKE_OMIT != 4
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerOpen, mixerOpen)(HMIXER* mixer, UINT device, DWORD_PTR callback,
                                                            DWORD_PTR instance, DWORD flags)
{
    recordCall({"Open", flags});
    MMRESULT result = 0;
    if (failing("Open", result))
        return result;
    if (mixer == nullptr)
        return MMSYSERR_INVALPARAM;
    if (device >= script.devices.size())
        return MMSYSERR_BADDEVICEID;
    // Numbers are not reused when a mixer closes, so a stale handle stays invalid until the script
    // is reset.
    const uintptr_t handle = script.nextHandle++;
    // The callback, its instance value and the flags are kept for notify, which reads them when a
    // control is written.
    script.openMixers[handle] = {device, callback, instance, flags};
    *mixer = reinterpret_cast<HMIXER>(handle);
    return MMSYSERR_NOERROR;
}
#endif

#if ORVA_FAKE_OMIT != 5
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerClose, mixerClose)(HMIXER mixer)
{
    recordCall({"Close"});
    MMRESULT result = 0;
    if (failing("Close", result))
        return result;
    // erase returns how many entries it removed, so closing the same handle twice succeeds once
    // and then reports an invalid handle.
    return script.openMixers.erase(reinterpret_cast<uintptr_t>(mixer)) == 1 ? MMSYSERR_NOERROR
                                                                            : MMSYSERR_INVALHANDLE;
}
#endif

#if ORVA_FAKE_OMIT != 6
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerGetLineInfo, mixerGetLineInfoA)(HMIXEROBJ object, MIXERLINEA* line,
                                                                           DWORD flags)
{
    // The record is not checked yet at this point, hence the null test. The line id is logged as
    // the caller left it, even for queries that do not use it.
    recordCall({"GetLineInfo", flags, line != nullptr ? line->dwLineID : 0});
    MMRESULT result = 0;
    if (failing("GetLineInfo", result))
        return result;
    FakeDevice* device = deviceOf(object, flags);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    // A larger structure size is accepted; only the known part is filled.
    if (line == nullptr || line->cbStruct < sizeof(MIXERLINEA))
        return MMSYSERR_INVALPARAM;
    const FakeLine* found = nullptr;
    // The mask strips the object flags, which share the same word with the query kind.
    switch (flags & MIXER_GETLINEINFOF_QUERYMASK)
    {
    case MIXER_GETLINEINFOF_DESTINATION:
        if (line->dwDestination < device->destinations.size())
            found = &device->destinations[line->dwDestination];
        break;
    case MIXER_GETLINEINFOF_SOURCE:
        // The destination must be checked first, because the second test indexes with it. An index
        // out of range leaves `found` null and ends as an invalid line.
        if (line->dwDestination < device->destinations.size() &&
            line->dwSource < device->destinations[line->dwDestination].sources.size())
            found = &device->destinations[line->dwDestination].sources[line->dwSource];
        break;
    case MIXER_GETLINEINFOF_LINEID:
        found = findLine(*device, [&](const FakeLine& l) { return l.record.dwLineID == line->dwLineID; });
        break;
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        // Several lines may share a component type; findLine's order decides, so a destination
        // wins over a source.
        found = findLine(*device, [&](const FakeLine& l)
                         { return l.record.dwComponentType == line->dwComponentType; });
        break;
    case MIXER_GETLINEINFOF_TARGETTYPE:
        found = findLine(*device,
                         [&](const FakeLine& l) { return l.record.Target.dwType == line->Target.dwType; });
        break;
    default:
        return MMSYSERR_INVALFLAG;
    }
    if (found == nullptr)
        return MIXERR_INVALLINE;
    // The assignment overwrites the whole record including its size field, so the caller's own
    // size is saved and put back.
    const DWORD size = line->cbStruct;
    *line = found->record;
    line->cbStruct = size;
    return MMSYSERR_NOERROR;
}
#endif

#if ORVA_FAKE_OMIT != 7
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerGetLineControls, mixerGetLineControlsA)(HMIXEROBJ object,
                                                                                   MIXERLINECONTROLSA* query,
                                                                                   DWORD flags)
{
    recordCall({"GetLineControls", flags, query != nullptr ? query->dwLineID : 0});
    MMRESULT result = 0;
    if (failing("GetLineControls", result))
        return result;
    FakeDevice* device = deviceOf(object, flags);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    // cbmxctrl is the caller's distance between records. It must hold at least one whole control,
    // or the records written below would overlap.
    if (query == nullptr || query->cbStruct < sizeof(MIXERLINECONTROLSA) ||
        query->cbmxctrl < sizeof(MIXERCONTROLA) || query->pamxctrl == nullptr)
        return MMSYSERR_INVALPARAM;
    const auto byId = [&](const FakeLine& l) { return l.record.dwLineID == query->dwLineID; };
    switch (flags & MIXER_GETLINECONTROLSF_QUERYMASK)
    {
    case MIXER_GETLINECONTROLSF_ALL:
    {
        const FakeLine* line = findLine(*device, byId);
        if (line == nullptr)
            return MIXERR_INVALLINE;
        // The count must match exactly: for a line with three controls, asking for two or four is
        // refused and nothing is written.
        if (query->cControls != line->controls.size())
            return MMSYSERR_INVALPARAM;
        // Stepping by bytes honours the caller's spacing: the second record starts cbmxctrl bytes
        // in, even where that is more than the record's size.
        auto* out = reinterpret_cast<uint8_t*>(query->pamxctrl);
        for (const FakeControl& control : line->controls)
        {
            std::memcpy(out, &control.record, sizeof(MIXERCONTROLA));
            out += query->cbmxctrl;
        }
        return MMSYSERR_NOERROR;
    }
    case MIXER_GETLINECONTROLSF_ONEBYID:
    {
        const FakeControl* control = findControl(*device, query->dwControlID);
        if (control == nullptr)
            return MIXERR_INVALCONTROL;
        // The owning line is found by the control's address. The control came from a walk over
        // these same lines, so this search cannot come back empty.
        const FakeLine* line =
            findLine(*device,
                     [&](const FakeLine& l)
                     {
                         return std::any_of(l.controls.begin(), l.controls.end(),
                                            [&](const FakeControl& c) { return &c == control; });
                     });
        // The caller gave only a control id, so the id of the line that owns it is handed back in
        // the query.
        query->dwLineID = line->record.dwLineID;
        *query->pamxctrl = control->record;
        return MMSYSERR_NOERROR;
    }
    case MIXER_GETLINECONTROLSF_ONEBYTYPE:
    {
        const FakeLine* line = findLine(*device, byId);
        if (line == nullptr)
            return MIXERR_INVALLINE;
        // The first control of the type in the order they were added is the answer.
        for (const FakeControl& control : line->controls)
            if (control.record.dwControlType == query->dwControlType)
            {
                *query->pamxctrl = control.record;
                return MMSYSERR_NOERROR;
            }
        return MIXERR_INVALCONTROL;
    }
    default:
        return MMSYSERR_INVALFLAG;
    }
}
#endif

namespace
{

// Checks a details record and finds its control; the size of its value area in `bytes`.
MMRESULT detailsTarget(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags, FakeControl*& control,
                       size_t& bytes)
{
    FakeDevice* device = deviceOf(object, flags);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    // Zero channels are refused here, so the size computed below has at least one channel in it.
    if (details == nullptr || details->cbStruct < sizeof(MIXERCONTROLDETAILS) ||
        details->paDetails == nullptr || details->cChannels == 0)
        return MMSYSERR_INVALPARAM;
    control = findControl(*device, details->dwControlID);
    if (control == nullptr)
        return MIXERR_INVALCONTROL;
    // An item count of 0 means a single value per channel and counts as 1. Two channels with 0
    // items of 4 bytes give 2 x 1 x 4 = 8 bytes; with 3 items they give 24.
    bytes = size_t{details->cChannels} * std::max<DWORD>(details->cMultipleItems, 1) * details->cbDetails;
    return MMSYSERR_NOERROR;
}

} // namespace

#if ORVA_FAKE_OMIT != 8
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerGetControlDetails,
                                     mixerGetControlDetailsA)(HMIXEROBJ object, MIXERCONTROLDETAILS* details,
                                                              DWORD flags)
{
    // The call is recorded with its flags alone when there is no details record, so that a null
    // argument still shows up in the log.
    FakeCall call{"GetControlDetails", flags};
    if (details != nullptr)
        call = {"GetControlDetails", flags, details->dwControlID, details->cChannels, details->cMultipleItems,
                details->cbDetails};
    recordCall(call);
    MMRESULT result = 0;
    if (failing("GetControlDetails", result))
        return result;
    FakeControl* control = nullptr;
    size_t bytes = 0;
    if (const MMRESULT checked = detailsTarget(object, details, flags, control, bytes); checked != 0)
        return checked;
    auto* out = static_cast<uint8_t*>(details->paDetails);
    switch (flags & MIXER_GETCONTROLDETAILSF_QUERYMASK)
    {
    case MIXER_GETCONTROLDETAILSF_VALUE:
        // The area is cleared first because the stored value may be shorter: with 4 bytes stored
        // and 8 asked for, the second channel reads 0. A smaller area gets the leading bytes.
        std::memset(out, 0, bytes);
        std::memcpy(out, control->value.data(), std::min(bytes, control->value.size()));
        return MMSYSERR_NOERROR;
    case MIXER_GETCONTROLDETAILSF_LISTTEXT:
    {
        // Texts exist only for controls with items, and each slot must hold a whole text record.
        // This also keeps the division below from dividing by zero.
        if (control->record.cMultipleItems == 0 || details->cbDetails < sizeof(MIXERCONTROLDETAILS_LISTTEXTA))
            return MMSYSERR_INVALPARAM;
        const size_t entries = bytes / details->cbDetails;
        for (size_t i = 0; i < entries; ++i)
        {
            auto* text = reinterpret_cast<MIXERCONTROLDETAILS_LISTTEXTA*>(out + i * details->cbDetails);
            *text = {};
            // Entries run channel by channel, so the item index wraps at the control's item count:
            // with 2 channels and 3 items, entry 4 is item 1 of the second channel.
            const size_t item = i % control->record.cMultipleItems;
            // An item without a scripted text keeps the empty record set above; a text too long
            // for the field is cut by copyName.
            if (item < control->itemTexts.size())
                copyName(text->szName, sizeof(text->szName), control->itemTexts[item]);
        }
        return MMSYSERR_NOERROR;
    }
    default:
        return MMSYSERR_INVALFLAG;
    }
}
#endif

#if ORVA_FAKE_OMIT != 9
ORVA_FAKE_EXPORT MMRESULT ORVA_ENTRY(OmixerSetControlDetails,
                                     mixerSetControlDetails)(HMIXEROBJ object, MIXERCONTROLDETAILS* details,
                                                             DWORD flags)
{
    FakeCall call{"SetControlDetails", flags};
    if (details != nullptr)
        call = {"SetControlDetails", flags, details->dwControlID, details->cChannels, details->cMultipleItems,
                details->cbDetails};
    recordCall(call);
    MMRESULT result = 0;
    if (failing("SetControlDetails", result))
        return result;
    FakeControl* control = nullptr;
    size_t bytes = 0;
    if (const MMRESULT checked = detailsTarget(object, details, flags, control, bytes); checked != 0)
        return checked;
    // The kind of write is checked after the target, so an unknown control is reported even when
    // the flags are wrong as well.
    if ((flags & MIXER_SETCONTROLDETAILSF_QUERYMASK) != MIXER_SETCONTROLDETAILSF_VALUE)
        return MMSYSERR_INVALFLAG;
    const auto* in = static_cast<const uint8_t*>(details->paDetails);
    // The written bytes replace the old value whole, so its length follows the caller's channels,
    // items and detail size.
    control->value.assign(in, in + bytes);
    UINT device = 0;
    // detailsTarget has already resolved this object, so the second lookup succeeds; it is made
    // for the device index.
    deviceOf(object, flags, &device);
    // Callbacks run before this call returns, and they include the writer's own if it opened the
    // device with one. A callback must not close a mixer, since notify is still walking the open
    // ones.
    script.notify(device, MM_MIXM_CONTROL_CHANGE, control->record.dwControlID);
    return MMSYSERR_NOERROR;
}
#endif
