/*
 * Forwards mixer calls to one of two bindings, the driver library's or the system library's,
 * accepting a binding only if one of its devices has cardMakerId as its wMid. GetNumDevs,
 * GetDevCaps and Open attach a binding on demand; the later calls need one already attached and
 * otherwise return MMSYSERR_NODRIVER or false. Close drops the binding, so work on a device runs
 * as Open, calls, Close, and the next Open attaches again.
 */
#include "orva/tray/CMixer.h"

namespace orva::tray
{

// The driver library is tried first, the system library only if the first can't be attached or has
// no matching device. If both fail, m_binding stays null.
CMixer::CMixer(platform::MixerLibraryLoader& loader, mixerapi::MessageBoxService& messageBox)
    : m_driverLoader(loader, platform::MixerLibrary::Driver),
      m_systemLoader(loader, platform::MixerLibrary::System), m_messageBox(messageBox)
{
    if (!Attach(true))
        Attach(false);
}

CMixer::~CMixer()
{
    Close();
}

// One matching device is enough. A device whose capabilities can't be read is skipped.
bool CMixer::servesTheCards(mixerapi::CMixerAPI& binding)
{
    const UINT count = binding.GetNumDevs();
    for (UINT device = 0; device < count; ++device)
    {
        MIXERCAPSA caps{};
        if (binding.GetDevCaps(device, &caps, sizeof(caps)) == MMSYSERR_NOERROR && caps.wMid == cardMakerId)
            return true;
    }
    return false;
}

bool CMixer::Attach(bool useDriverLibrary)
{
    if (m_binding != nullptr)
        return true;
    auto binding = std::make_unique<mixerapi::CMixerAPI>(useDriverLibrary ? m_driverLoader : m_systemLoader,
                                                         m_messageBox);
    // The checks run on the local binding, so a rejected one is destroyed here and the members
    // keep their values.
    if (!binding->IsAttached() || !servesTheCards(*binding))
        return false;
    m_binding = std::move(binding);
    m_bDriverLibrary = useDriverLibrary;
    return true;
}

bool CMixer::Detach()
{
    m_binding.reset();
    return true;
}

UINT CMixer::GetNumDevs()
{
    // Attaching on demand uses the library that last succeeded and doesn't fall back to the other
    // one.
    return Attach(m_bDriverLibrary) ? m_binding->GetNumDevs() : 0;
}

MMRESULT CMixer::GetDevCaps(UINT_PTR deviceId, MIXERCAPSA* caps, UINT size)
{
    return Attach(m_bDriverLibrary) ? m_binding->GetDevCaps(deviceId, caps, size) : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::Open(UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    return Attach(m_bDriverLibrary) ? m_binding->Open(deviceId, callback, instance, flags)
                                    : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::Close()
{
    if (m_binding == nullptr)
        return MMSYSERR_NODRIVER;
    // The result has to be taken before Detach destroys the binding, which happens even if closing
    // fails.
    const MMRESULT result = m_binding->Close();
    Detach();
    return result;
}

MMRESULT CMixer::GetID(UINT* id, DWORD flags)
{
    return m_binding != nullptr ? m_binding->GetID(id, flags) : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::GetLineInfo(MIXERLINEA* line, DWORD flags)
{
    return m_binding != nullptr ? m_binding->GetLineInfo(line, flags) : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::GetLineControls(MIXERLINECONTROLSA* controls, DWORD flags)
{
    return m_binding != nullptr ? m_binding->GetLineControls(controls, flags) : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::GetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags)
{
    return m_binding != nullptr ? m_binding->GetControlDetails(details, flags) : MMSYSERR_NODRIVER;
}

MMRESULT CMixer::SetControlDetails(MIXERCONTROLDETAILS* details, DWORD flags)
{
    return m_binding != nullptr ? m_binding->SetControlDetails(details, flags) : MMSYSERR_NODRIVER;
}

bool CMixer::GetLineControlOneByType(DWORD lineId, DWORD controlType, MIXERCONTROLA* control)
{
    return m_binding != nullptr && m_binding->GetLineControlOneByType(lineId, controlType, control);
}

} // namespace orva::tray
