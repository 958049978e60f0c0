#pragma once

// The multimedia-mixer binding: one object owns one open mixer device and reaches it through the
// nine mixer entry points, bound at run time from the card driver's library, or from the system's
// mixer library when the driver's is missing, incomplete or reports no devices.
// Not thread-safe: every call comes from the owner's message thread.

#include "orva/mixerapi/MessageBoxService.h"
#include "orva/platform/MixerLibrary.h"
#include "orva/platform/MultimediaMixer.h"

#include <cstdint>
#include <memory>

namespace orva::mixerapi
{

class CMixerAPI
{
public:
    explicit CMixerAPI(platform::MixerLibraryLoader& loader = platform::systemMixerLibraryLoader(),
                       MessageBoxService& messageBox = installedMessageBoxService());
    // Releases the enumeration and the library; it does not close the mixer (owners call Close).
    virtual ~CMixerAPI();

    CMixerAPI(const CMixerAPI&) = delete;
    CMixerAPI& operator=(const CMixerAPI&) = delete;

    // Whether all nine entry points were bound, and whether from the driver's library.
    bool IsAttached() const { return m_bAttached; }
    bool IsDriverLibrary() const { return m_bDriverLibrary; }
    bool IsOpen() const { return m_hMixer != nullptr; }
    // The open mixer, as change notifications name it; null when none is open.
    HMIXER Handle() const { return m_hMixer; }

    // How many calls the library answered MMSYSERR_NODRIVER since the binding was made. A long walk
    // compares the count before and after, to tell a driver that went away from a control the card
    // refused.
    unsigned long DriverLossCount() const { return m_driverLosses; }

    // Raw calls. Unbound, each returns MMSYSERR_NODRIVER (6) and GetNumDevs 0.
    UINT GetNumDevs();
    MMRESULT GetID(UINT* id, DWORD flags);
    MMRESULT GetDevCaps(UINT_PTR deviceId, MIXERCAPSA* caps, UINT size);
    MMRESULT Open(UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
    // Releases the enumeration; 0 when no mixer is open, else the close result.
    MMRESULT Close();
    // On the open mixer, with the caller's flags unchanged.
    MMRESULT GetLineInfo(MIXERLINEA* line, DWORD flags);
    MMRESULT GetLineControls(MIXERLINECONTROLSA* controls, DWORD flags);
    MMRESULT GetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags);
    MMRESULT SetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags);

    // Lookups: true on success. On failure the output holds whatever the library left in it.
    // The first destination of the component type.
    bool GetLineIDByType(DWORD componentType, MIXERLINEA* line);
    // Destinations of the component type; 0 when none or on any failure.
    int GetNumLinesByType(DWORD componentType);
    // The first destination, or source of a destination, whose short name begins with the text
    // (case-sensitive). Releases the enumeration.
    bool FindLineByName(const char* shortName, MIXERLINEA* line);
    bool GetLineControlOneByType(DWORD lineId, DWORD controlType, MIXERCONTROLA* control);

    // Holds every control of the line until EnumerateControlsComplete, FindLineByName, Close, the
    // next enumeration or destruction.
    bool EnumerateControls(const MIXERLINEA* line);
    // Exact, case-sensitive match on the short name among the enumerated controls.
    bool FindControlByShortName(const char* shortName, MIXERCONTROLA* control);
    bool EnumerateControlsComplete();

    // The item names of a multiple-item control; `texts` holds cMultipleItems entries.
    bool GetListText(const MIXERCONTROLA* control, MIXERCONTROLDETAILS_LISTTEXTA* texts);
    // One control's values: `details` holds channels x items x detailSize bytes, the channels
    // being 1 for a uniform control and the line's otherwise.
    bool GetValue(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* details, DWORD detailSize);
    bool SetValue(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* details, DWORD detailSize);

    // The selected item of a multiplexer: the highest set item, or noMuxItem when none is set.
    static constexpr DWORD noMuxItem = 0xFFFFFFFF;
    static constexpr DWORD muxItemCapacity = 128;
    bool GetMuxItem(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD* index);
    // noMuxItem selects nothing; any other index from muxItemCapacity up is refused.
    bool SetMuxItem(const MIXERLINEA* line, const MIXERCONTROLA* control, DWORD index);

private:
    bool Attach(bool useDriverLibrary);
    bool Detach();
    HMIXEROBJ mixerObject() const { return reinterpret_cast<HMIXEROBJ>(m_hMixer); }
    MMRESULT counted(MMRESULT result);

    HMIXER m_hMixer = nullptr;
    std::unique_ptr<platform::LoadedLibrary> m_hLibrary;
    bool m_bAttached = false;
    bool m_bDriverLibrary = false;
    unsigned long m_driverLosses = 0;

    platform::mm::GetNumDevsFn m_pfnGetNumDevs = nullptr;
    platform::mm::GetIDFn m_pfnGetID = nullptr;
    platform::mm::GetDevCapsFn m_pfnGetDevCaps = nullptr;
    platform::mm::OpenFn m_pfnOpen = nullptr;
    platform::mm::CloseFn m_pfnClose = nullptr;
    platform::mm::GetLineInfoFn m_pfnGetLineInfo = nullptr;
    platform::mm::GetLineControlsFn m_pfnGetLineControls = nullptr;
    platform::mm::GetControlDetailsFn m_pfnGetControlDetails = nullptr;
    platform::mm::SetControlDetailsFn m_pfnSetControlDetails = nullptr;

    DWORD m_nControls = 0;
    std::unique_ptr<MIXERCONTROLA[]> m_pControls;

    platform::MixerLibraryLoader& m_loader;
    MessageBoxService& m_messageBox;
};

} // namespace orva::mixerapi
