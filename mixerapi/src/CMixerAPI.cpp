/*
 * Loads a mixer library at run time, the driver's own before the system's, and forwards mixer
 * calls through the nine function pointers Attach has resolved. While nothing is attached, those
 * calls answer MMSYSERR_NODRIVER, and the device count is 0. Line and control searches are built
 * on these forwards. They share one control list, which EnumerateControls fills,
 * FindControlByShortName searches, and EnumerateControlsComplete releases. Value and multiplexer
 * access fill a details record from the line and the control, so both must come from the same open
 * mixer.
 */
#include "orva/mixerapi/CMixerAPI.h"

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace orva::mixerapi
{
namespace
{

// The two names of one entry point. Attach reads one column for the whole library and casts the
// resolved addresses by row number, so the rows and the nine casts there must change together.
struct EntryPointName
{
    const char* driver;
    const char* system;
};

// In binding order: the count first, since a driver library without devices is passed over.
constexpr EntryPointName entryPointNames[9] = {
    {"OmixerGetNumDevs", "mixerGetNumDevs"},
    {"OmixerGetID", "mixerGetID"},
    {"OmixerGetDevCaps", "mixerGetDevCapsA"},
    {"OmixerOpen", "mixerOpen"},
    {"OmixerClose", "mixerClose"},
    {"OmixerGetLineInfo", "mixerGetLineInfoA"},
    {"OmixerGetLineControls", "mixerGetLineControlsA"},
    {"OmixerGetControlDetails", "mixerGetControlDetailsA"},
    {"OmixerSetControlDetails", "mixerSetControlDetails"},
};

// Bounds the buffer a control record can ask for: 65536 entries of four bytes are 256 KiB. The
// counts come from the driver, so they are checked before memory is taken.
constexpr uint64_t maxMuxEntries = 1 << 16;

// A record's name field, which the platform does not promise to terminate.
std::string_view nameOf(const CHAR* field, size_t capacity)
{
    // A name that fills its field gives a view of the whole field. The view points into the record
    // and must not outlive it.
    return {field, strnlen(field, capacity)};
}

} // namespace

CMixerAPI::CMixerAPI(platform::MixerLibraryLoader& loader, MessageBoxService& messageBox)
    : m_loader(loader), m_messageBox(messageBox)
{
    // Starts from a known state, with null pointers and the attached flag off, so that the
    // forwards behave even when both attempts below fail.
    Detach();
    if (!Attach(true))
        Attach(false);
}

CMixerAPI::~CMixerAPI()
{
    // The list is freed and the pointers are cleared here, but no close request is sent. An owner
    // that opened a mixer calls Close while the binding still exists.
    EnumerateControlsComplete();
    Detach();
}

bool CMixerAPI::Attach(bool useDriverLibrary)
{
    // Set before the load, so after a fall back to the system library the flag reads false. A
    // library that does not load is passed over without a message box.
    m_bDriverLibrary = useDriverLibrary;
    m_hLibrary =
        m_loader.load(useDriverLibrary ? platform::MixerLibrary::Driver : platform::MixerLibrary::System);
    if (!m_hLibrary)
        return false;

    // Addresses are gathered locally and stored in the members only when all nine are found, so a
    // half-resolved library never becomes callable.
    void* resolved[9] = {};
    for (int i = 0; i < 9; ++i)
    {
        const char* name = useDriverLibrary ? entryPointNames[i].driver : entryPointNames[i].system;
        resolved[i] = m_hLibrary->resolve(name);
        // One missing name rejects the whole library. The box has the missing name as its caption,
        // and the constructor then goes on to the system library if this was the driver's.
        if (resolved[i] == nullptr)
        {
            m_messageBox.show("GetProcAddress failed", name);
            Detach();
            return false;
        }
        // Asked as soon as the first address is known, so a driver library without devices is
        // dropped quietly, before a later missing name could raise a box. The system library is
        // kept even with a count of 0.
        if (i == 0 && useDriverLibrary && reinterpret_cast<platform::mm::GetNumDevsFn>(resolved[0])() == 0)
        {
            Detach();
            return false;
        }
    }
    m_pfnGetNumDevs = reinterpret_cast<platform::mm::GetNumDevsFn>(resolved[0]);
    m_pfnGetID = reinterpret_cast<platform::mm::GetIDFn>(resolved[1]);
    m_pfnGetDevCaps = reinterpret_cast<platform::mm::GetDevCapsFn>(resolved[2]);
    m_pfnOpen = reinterpret_cast<platform::mm::OpenFn>(resolved[3]);
    m_pfnClose = reinterpret_cast<platform::mm::CloseFn>(resolved[4]);
    m_pfnGetLineInfo = reinterpret_cast<platform::mm::GetLineInfoFn>(resolved[5]);
    m_pfnGetLineControls = reinterpret_cast<platform::mm::GetLineControlsFn>(resolved[6]);
    m_pfnGetControlDetails = reinterpret_cast<platform::mm::GetControlDetailsFn>(resolved[7]);
    m_pfnSetControlDetails = reinterpret_cast<platform::mm::SetControlDetailsFn>(resolved[8]);
    m_bAttached = true;
    return true;
}

bool CMixerAPI::Detach()
{
    m_pfnGetNumDevs = nullptr;
    m_pfnGetID = nullptr;
    m_pfnGetDevCaps = nullptr;
    m_pfnOpen = nullptr;
    m_pfnClose = nullptr;
    m_pfnGetLineInfo = nullptr;
    m_pfnGetLineControls = nullptr;
    m_pfnGetControlDetails = nullptr;
    m_pfnSetControlDetails = nullptr;
    m_bAttached = false;
    // Released last: the pointers cleared above lead into this library and are invalid once it is
    // unloaded.
    m_hLibrary.reset();
    return true;
}

// Passes a result through unchanged and notes when the library itself reports its driver gone. The
// MMSYSERR_NODRIVER that a detached binding answers does not pass here and is not counted, nor are
// the results of Open and Close.
MMRESULT CMixerAPI::counted(MMRESULT result)
{
    if (result == MMSYSERR_NODRIVER)
        ++m_driverLosses;
    return result;
}

UINT CMixerAPI::GetNumDevs()
{
    return m_bAttached ? m_pfnGetNumDevs() : 0;
}

MMRESULT CMixerAPI::GetID(UINT* id, DWORD flags)
{
    return m_bAttached ? counted(m_pfnGetID(mixerObject(), id, flags)) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::GetDevCaps(UINT_PTR deviceId, MIXERCAPSA* caps, UINT size)
{
    return m_bAttached ? counted(m_pfnGetDevCaps(deviceId, caps, size)) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::Open(UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    return m_bAttached ? m_pfnOpen(&m_hMixer, deviceId, callback, instance, flags) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::Close()
{
    if (!m_bAttached)
        return MMSYSERR_NODRIVER;
    // The list describes controls of the mixer being closed, so it goes first, even when no mixer
    // is open. Closing twice is then harmless: the second call finds a null handle and reports
    // success.
    EnumerateControlsComplete();
    if (m_hMixer == nullptr)
        return MMSYSERR_NOERROR;
    const MMRESULT result = m_pfnClose(m_hMixer);
    // Cleared whatever the library answered, so a refused close is not tried again with the same
    // handle.
    m_hMixer = nullptr;
    return result;
}

MMRESULT CMixerAPI::GetLineInfo(MIXERLINEA* line, DWORD flags)
{
    return m_bAttached ? counted(m_pfnGetLineInfo(mixerObject(), line, flags)) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::GetLineControls(MIXERLINECONTROLSA* controls, DWORD flags)
{
    return m_bAttached ? counted(m_pfnGetLineControls(mixerObject(), controls, flags)) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::GetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags)
{
    return m_bAttached ? counted(m_pfnGetControlDetails(mixerObject(), details, flags)) : MMSYSERR_NODRIVER;
}

MMRESULT CMixerAPI::SetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags)
{
    return m_bAttached ? counted(m_pfnSetControlDetails(mixerObject(), details, flags)) : MMSYSERR_NODRIVER;
}

// Fills the whole record, not just the id, with the first line of the type. What the caller had in
// it is erased, even on failure.
bool CMixerAPI::GetLineIDByType(DWORD componentType, MIXERLINEA* line)
{
    std::memset(line, 0, sizeof(MIXERLINEA));
    line->cbStruct = sizeof(MIXERLINEA);
    line->dwComponentType = componentType;
    return GetLineInfo(line, MIXER_GETLINEINFOF_COMPONENTTYPE) == MMSYSERR_NOERROR;
}

// Counts from the first line of the type, which GetLineIDByType finds, and then asks for the
// destinations after it. With the first match at destination 3 of 10, the count starts at 1 and
// destinations 4 to 9 are checked. A destination that cannot be read is not counted.
int CMixerAPI::GetNumLinesByType(DWORD componentType)
{
    UINT id = 0;
    MIXERCAPSA caps{};
    if (GetID(&id, 0) != MMSYSERR_NOERROR || GetDevCaps(id, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return 0;
    MIXERLINEA line;
    if (!GetLineIDByType(componentType, &line))
        return 0;
    int count = 1;
    for (DWORD destination = line.dwDestination + 1; destination < caps.cDestinations; ++destination)
    {
        std::memset(&line, 0, sizeof(line));
        line.cbStruct = sizeof(line);
        line.dwDestination = destination;
        if (GetLineInfo(&line, MIXER_GETLINEINFOF_DESTINATION) == MMSYSERR_NOERROR &&
            line.dwComponentType == componentType)
            ++count;
    }
    return count;
}

// Searches each destination before its sources, in index order, and copies out the first line
// whose short name begins with the given text. The match is case-sensitive, and an empty text
// matches the first line that can be read. Once the search has begun, its end also releases the
// control list, so controls must be enumerated again afterwards.
bool CMixerAPI::FindLineByName(const char* shortName, MIXERLINEA* line)
{
    UINT id = 0;
    MIXERCAPSA caps{};
    if (GetID(&id, 0) != MMSYSERR_NOERROR || GetDevCaps(id, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return false;
    const std::string_view searched(shortName);
    const auto matches = [&](const MIXERLINEA& candidate)
    { return nameOf(candidate.szShortName, sizeof(candidate.szShortName)).starts_with(searched); };

    MIXERLINEA destination{};
    for (DWORD d = 0; d < caps.cDestinations; ++d)
    {
        destination.cbStruct = sizeof(destination);
        destination.dwDestination = d;
        // Without the destination's record its number of sources is unknown, so its sources are
        // skipped with it.
        if (GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            continue;
        if (matches(destination))
        {
            *line = destination;
            EnumerateControlsComplete();
            return true;
        }
        for (DWORD s = 0; s < destination.cConnections; ++s)
        {
            MIXERLINEA source{};
            source.cbStruct = sizeof(source);
            source.dwDestination = d;
            source.dwSource = s;
            if (GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE) == MMSYSERR_NOERROR && matches(source))
            {
                *line = source;
                EnumerateControlsComplete();
                return true;
            }
        }
    }
    EnumerateControlsComplete();
    return false;
}

// Asks for a single record, written straight into the caller's control, so the shared control list
// is neither used nor changed.
bool CMixerAPI::GetLineControlOneByType(DWORD lineId, DWORD controlType, MIXERCONTROLA* control)
{
    std::memset(control, 0, sizeof(MIXERCONTROLA));
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof(query);
    query.dwLineID = lineId;
    query.dwControlType = controlType;
    query.cControls = 1;
    query.cbmxctrl = sizeof(MIXERCONTROLA);
    query.pamxctrl = control;
    return GetLineControls(&query, MIXER_GETLINECONTROLSF_ONEBYTYPE) == MMSYSERR_NOERROR;
}

bool CMixerAPI::EnumerateControls(const MIXERLINEA* line)
{
    EnumerateControlsComplete();
    m_nControls = line->cControls;
    // The count is the driver's word, so a failed allocation ends as a false result instead of an
    // exception. The trailing parentheses zero the records before the driver fills them.
    m_pControls.reset(new (std::nothrow) MIXERCONTROLA[m_nControls]());
    if (!m_pControls)
    {
        m_nControls = 0;
        return false;
    }
    MIXERLINECONTROLSA query{};
    query.cbStruct = sizeof(query);
    query.dwLineID = line->dwLineID;
    query.cControls = m_nControls;
    query.cbmxctrl = sizeof(MIXERCONTROLA);
    query.pamxctrl = m_pControls.get();
    if (GetLineControls(&query, MIXER_GETLINECONTROLSF_ALL) != MMSYSERR_NOERROR)
    {
        // Drops the list after a refused request, so that FindControlByShortName finds nothing
        // rather than searching blank records.
        EnumerateControlsComplete();
        return false;
    }
    return true;
}

// Needs a successful EnumerateControls before it. The whole name must match, case included, and
// the first of several equal names wins. The record is copied, so it stays usable after the list
// is released.
bool CMixerAPI::FindControlByShortName(const char* shortName, MIXERCONTROLA* control)
{
    if (!m_pControls)
        return false;
    for (DWORD i = 0; i < m_nControls; ++i)
    {
        const MIXERCONTROLA& candidate = m_pControls[i];
        if (nameOf(candidate.szShortName, sizeof(candidate.szShortName)) == shortName)
        {
            *control = candidate;
            return true;
        }
    }
    return false;
}

bool CMixerAPI::EnumerateControlsComplete()
{
    m_pControls.reset();
    m_nControls = 0;
    return true;
}

// The caller's array must hold cMultipleItems entries, since that many are cleared and requested.
// One channel is asked for, which keeps the answer to one text per item. A control without items
// has no texts and gives false.
bool CMixerAPI::GetListText(const MIXERCONTROLA* control, MIXERCONTROLDETAILS_LISTTEXTA* texts)
{
    if (control->cMultipleItems == 0)
        return false;
    std::memset(texts, 0, control->cMultipleItems * sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof(details);
    details.dwControlID = control->dwControlID;
    details.cChannels = 1;
    details.cMultipleItems = control->cMultipleItems;
    details.cbDetails = sizeof(MIXERCONTROLDETAILS_LISTTEXTA);
    details.paDetails = texts;
    return GetControlDetails(&details, MIXER_GETCONTROLDETAILSF_LISTTEXT) == MMSYSERR_NOERROR;
}

namespace
{

// A uniform control has one value for all channels; otherwise there is one per channel, so a
// two-channel line needs two.
DWORD channelsOf(const MIXERLINEA* line, const MIXERCONTROLA* control)
{
    return (control->fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0 ? 1 : line->cChannels;
}

// The buffer must hold channels times items values of detailSize bytes, counting a control without
// items as one value per channel. It is borrowed, not copied, and must live until the request
// returns.
MIXERCONTROLDETAILS valueDetails(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* buffer,
                                 DWORD detailSize)
{
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof(details);
    details.dwControlID = control->dwControlID;
    details.cChannels = channelsOf(line, control);
    details.cMultipleItems = control->cMultipleItems;
    details.cbDetails = detailSize;
    details.paDetails = buffer;
    return details;
}

// Room for every channel's items of a multiplexer, never fewer than 128 booleans; none for a
// record whose counts no card has.
size_t muxEntries(const MIXERLINEA* line, const MIXERCONTROLA* control)
{
    // Multiplied in 64 bits because a 32-bit product can wrap: 65536 channels of 65536 items would
    // come out as 0 and pass the limit. Two channels of 20 items need 40 entries and get 128; two
    // of 100 get 200.
    const uint64_t needed = uint64_t{channelsOf(line, control)} * control->cMultipleItems;
    if (needed > maxMuxEntries)
        return 0;
    return needed > CMixerAPI::muxItemCapacity ? static_cast<size_t>(needed) : CMixerAPI::muxItemCapacity;
}

} // namespace

bool CMixerAPI::GetValue(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* details,
                         DWORD detailSize)
{
    MIXERCONTROLDETAILS request = valueDetails(line, control, details, detailSize);
    return GetControlDetails(&request, MIXER_GETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR;
}

bool CMixerAPI::SetValue(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* details,
                         DWORD detailSize)
{
    MIXERCONTROLDETAILS request = valueDetails(line, control, details, detailSize);
    return SetControlDetails(&request, MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR;
}

// Reads one boolean per item and turns them into an index. The index is noMuxItem when no item is
// set or when the record's counts are beyond the limit.
bool CMixerAPI::GetMuxItem(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* index)
{
    std::vector<DWORD> selected(muxEntries(line, control), 0);
    *index = noMuxItem;
    if (selected.empty())
        return false;
    const bool result = GetValue(line, control, selected.data(), sizeof(DWORD));
    const DWORD items = control->cMultipleItems < muxItemCapacity ? control->cMultipleItems : muxItemCapacity;
    // Looks at the first channel's items, at most 128 of them, from the last down, so the highest
    // set item wins. The decrement inside the condition lets the unsigned counter stop after item
    // 0.
    for (DWORD item = items; item-- > 0;)
        if (selected[item] != 0)
        {
            *index = item;
            break;
        }
    return result;
}

bool CMixerAPI::SetMuxItem(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD index)
{
    // An index below 128 always fits the buffer, which never has fewer entries. noMuxItem is let
    // through because it means clearing the selection.
    if (index != noMuxItem && index >= muxItemCapacity)
        return false;
    std::vector<DWORD> selected(muxEntries(line, control), 0);
    if (selected.empty())
        return false;
    if (index != noMuxItem)
    {
        selected[index] = 1;
        // Each channel of a multiplexer that is not uniform selects the same item.
        const DWORD items = control->cMultipleItems;
        // Items lie channel after channel: with 20 items, index 7 on two channels sets entries 7
        // and 27.
        if (index < items)
            for (DWORD channel = 1; channel < channelsOf(line, control); ++channel)
                selected[channel * items + index] = 1;
    }
    // For noMuxItem the buffer is still all zeros here, which tells the driver that no item is
    // selected.
    return SetValue(line, control, selected.data(), sizeof(DWORD));
}

} // namespace orva::mixerapi
