#pragma once

// The tray program's mixer binding. It answers as the shared binding does, with three differences:
// it attaches on demand (and at once with success when already attached), it accepts a library
// only when one of its devices reports the cards' maker (163), and every Close unloads the
// library, so each hot-key action loads it in Open and unloads it in Close.

#include "orva/mixerapi/CMixerAPI.h"
#include "orva/mixerapi/MessageBoxService.h"
#include "orva/platform/MixerLibrary.h"
#include "orva/platform/MultimediaMixer.h"

#include <memory>

namespace orva::tray
{

inline constexpr WORD cardMakerId = 163;

class CMixer
{
public:
    // Attaches to the driver's library, else to the system's.
    explicit CMixer(platform::MixerLibraryLoader& loader = platform::systemMixerLibraryLoader(),
                    mixerapi::MessageBoxService& messageBox = mixerapi::installedMessageBoxService());
    ~CMixer();

    CMixer(const CMixer&) = delete;
    CMixer& operator=(const CMixer&) = delete;

    bool Attach(bool useDriverLibrary);
    bool Detach();
    bool IsAttached() const { return m_binding != nullptr; }

    // Attach first with the library last accepted; unable to, GetNumDevs gives 0 devices and the
    // others MMSYSERR_NODRIVER without calling the library.
    UINT GetNumDevs();
    MMRESULT GetDevCaps(UINT_PTR deviceId, MIXERCAPSA* caps, UINT size);
    MMRESULT Open(UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
    // Closes the open mixer (0 when none is open) and unloads the library; MMSYSERR_NODRIVER when
    // not attached.
    MMRESULT Close();

    MMRESULT GetID(UINT* id, DWORD flags);
    MMRESULT GetLineInfo(MIXERLINEA* line, DWORD flags);
    MMRESULT GetLineControls(MIXERLINECONTROLSA* controls, DWORD flags);
    MMRESULT GetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags);
    MMRESULT SetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags);
    bool GetLineControlOneByType(DWORD lineId, DWORD controlType, MIXERCONTROLA* control);

private:
    // Hands the shared binding one library only, so that it binds that one or none.
    class OneLibraryLoader : public platform::MixerLibraryLoader
    {
    public:
        OneLibraryLoader(platform::MixerLibraryLoader& loader, platform::MixerLibrary library)
            : loader(loader), library(library)
        {
        }
        std::unique_ptr<platform::LoadedLibrary> load(platform::MixerLibrary wanted) override
        {
            return wanted == library ? loader.load(wanted) : nullptr;
        }

    private:
        platform::MixerLibraryLoader& loader;
        platform::MixerLibrary library;
    };

    static bool servesTheCards(mixerapi::CMixerAPI& binding);

    OneLibraryLoader m_driverLoader;
    OneLibraryLoader m_systemLoader;
    mixerapi::MessageBoxService& m_messageBox;
    std::unique_ptr<mixerapi::CMixerAPI> m_binding;
    bool m_bDriverLibrary = true;
};

} // namespace orva::tray
