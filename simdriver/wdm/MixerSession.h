#pragma once

// The library's work behind its exports: connections to the simulated driver, open mixer handles
// and their notification threads, and the checks of every record a caller passes.

#include "orva/platform/MultimediaMixer.h"

namespace orva::wdm
{

UINT numDevs();
MMRESULT getID(HMIXEROBJ object, UINT* id, DWORD flags);
MMRESULT getDevCaps(UINT_PTR device, MIXERCAPSA* caps, UINT size);
MMRESULT open(HMIXER* mixer, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT close(HMIXER mixer);
MMRESULT getLineInfo(HMIXEROBJ object, MIXERLINEA* line, DWORD flags);
MMRESULT getLineControls(HMIXEROBJ object, MIXERLINECONTROLSA* controls, DWORD flags);
MMRESULT getControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags);
MMRESULT setControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags);

} // namespace orva::wdm
