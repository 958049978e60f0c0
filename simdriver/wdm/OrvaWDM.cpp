// libOrvaWDM.so: the driver's user-mode library of the multimedia-mixer interface. Its nine
// Omixer* entry points have the platform's signatures and semantics; each reaches the simulated
// driver over the device socket with the view's own requests (see simdriver/README.md).

#include "MixerSession.h"
#include "orva/platform/MultimediaMixer.h"

#include <type_traits>

#ifdef _WIN32
// extern "C" turns off C++ name mangling, so a lookup by the plain string "OmixerOpen" finds the
// export; dllexport puts it in the DLL's export table.
#define ORVA_WDM_EXPORT extern "C" __declspec(dllexport)
#else
// Default visibility keeps the symbol in the dynamic table even if the library is built with
// -fvisibility=hidden.
#define ORVA_WDM_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace orva::wdm;

ORVA_WDM_EXPORT UINT OmixerGetNumDevs()
{
    // The result is the count itself, not an MMRESULT, so this entry point has no way to hand back
    // an error code.
    return numDevs();
}

ORVA_WDM_EXPORT MMRESULT OmixerGetID(HMIXEROBJ object, UINT* id, DWORD flags)
{
    return getID(object, id, flags);
}

ORVA_WDM_EXPORT MMRESULT OmixerGetDevCaps(UINT_PTR device, MIXERCAPSA* caps, UINT size)
{
    // The platform lets device be an index or an open mixer handle, hence UINT_PTR; narrowing it
    // to UINT on the way would cut a 64-bit handle.
    return getDevCaps(device, caps, size);
}

ORVA_WDM_EXPORT MMRESULT OmixerOpen(HMIXER* mixer, UINT device, DWORD_PTR callback, DWORD_PTR instance,
                                    DWORD flags)
{
    return open(mixer, device, callback, instance, flags);
}

ORVA_WDM_EXPORT MMRESULT OmixerClose(HMIXER mixer)
{
    return close(mixer);
}

ORVA_WDM_EXPORT MMRESULT OmixerGetLineInfo(HMIXEROBJ object, MIXERLINEA* line, DWORD flags)
{
    return getLineInfo(object, line, flags);
}

ORVA_WDM_EXPORT MMRESULT OmixerGetLineControls(HMIXEROBJ object, MIXERLINECONTROLSA* controls, DWORD flags)
{
    return getLineControls(object, controls, flags);
}

ORVA_WDM_EXPORT MMRESULT OmixerGetControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags)
{
    return getControlDetails(object, details, flags);
}

ORVA_WDM_EXPORT MMRESULT OmixerSetControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags)
{
    return setControlDetails(object, details, flags);
}

// The entry points keep the platform's types exactly.
static_assert(std::is_same_v<decltype(&OmixerGetNumDevs), orva::platform::mm::GetNumDevsFn>);
static_assert(std::is_same_v<decltype(&OmixerGetID), orva::platform::mm::GetIDFn>);
static_assert(std::is_same_v<decltype(&OmixerGetDevCaps), orva::platform::mm::GetDevCapsFn>);
// is_same_v compares the whole function pointer type: declaring callback as DWORD instead of
// DWORD_PTR, which would lose half of a 64-bit pointer, stops the build here.
static_assert(std::is_same_v<decltype(&OmixerOpen), orva::platform::mm::OpenFn>);
static_assert(std::is_same_v<decltype(&OmixerClose), orva::platform::mm::CloseFn>);
static_assert(std::is_same_v<decltype(&OmixerGetLineInfo), orva::platform::mm::GetLineInfoFn>);
static_assert(std::is_same_v<decltype(&OmixerGetLineControls), orva::platform::mm::GetLineControlsFn>);
static_assert(std::is_same_v<decltype(&OmixerGetControlDetails), orva::platform::mm::GetControlDetailsFn>);
// Set and get share one signature, so these checks cannot tell them apart: swapping the two
// forwarding calls would still compile.
static_assert(std::is_same_v<decltype(&OmixerSetControlDetails), orva::platform::mm::SetControlDetailsFn>);
