#pragma once

#include "orva/tray/CMixer.h"
#include "orva/tray/VolumeLaws.h"

#include <cstdint>

namespace orva::tray
{

// The decibel fader type of the cards' driver (fader class, decibel units).
inline constexpr DWORD decibelFaderControlType = MIXERCONTROL_CT_CLASS_FADER | MIXERCONTROL_CT_UNITS_DECIBELS;

// How an action ended: done (on every selected line or up to the first that failed), or the mixer
// could not be opened and nothing was touched.
enum class ActionResult
{
    Done,
    MixerNotOpened
};

// One volume step on every selected line (bit n = line id n), in rising order: its volume control,
// else its decibel fader. The first line without either, or whose value cannot be read or written,
// ends the action; earlier lines keep their new values. The mixer is closed again in every case.
ActionResult runVolumeStep(CMixer& mixer, uint32_t device, uint32_t channels, VolumeDirection direction);

// Every selected line's mute takes the opposite of the first selected line's state.
ActionResult runMuteToggle(CMixer& mixer, uint32_t device, uint32_t channels);

} // namespace orva::tray
