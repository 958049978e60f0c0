#pragma once

#include <cstdint>

namespace orva::tray
{

// What a volume hot key asks for. The stored functions pass 0xFFFF, +4096 and -4096; only the
// meaning matters.
enum class VolumeDirection
{
    Max,
    Up,
    Down
};

// The lower bound that marks a level fader in signed tenths of a dB.
inline constexpr int32_t decibelFaderOff = -960;

// A level fader in tenths of a dB (lower bound -960): one tenth per press, "max" is the upper bound.
int32_t signedFaderStep(int32_t current, int32_t upperBound, VolumeDirection direction);

// A level fader of attenuation steps (0 loudest, up to 80; 182 silences it).
int32_t attenuationFaderStep(int32_t current, VolumeDirection direction);

// A volume control (0..65535): one step of the shared taper per press, "max" is 65535.
uint32_t taperVolumeStep(uint32_t current, VolumeDirection direction);

// The mute state every selected line is given: the opposite of the first line's state.
constexpr uint32_t toggledMuteState(uint32_t firstLineValue)
{
    return firstLineValue == 0 ? 1 : 0;
}

} // namespace orva::tray
