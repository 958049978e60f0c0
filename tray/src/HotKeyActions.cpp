/*
 * Carries out a hot key on the mixer: opens the device, takes channel bits 0 to 15 as line ids,
 * changes the control of each selected line and closes again. A volume step moves each line from
 * its own value, while a mute toggle derives one state from the first selected line and writes it
 * to them all. A line that fails ends the walk, yet the result is still Done; MixerNotOpened
 * stands for a failed open alone.
 */
#include "orva/tray/HotKeyActions.h"

namespace orva::tray
{
namespace
{

// One channel, no items, one 4-byte value.
struct SingleValue
{
    explicit SingleValue(DWORD controlId)
    {
        details.cbStruct = sizeof(details);
        details.dwControlID = controlId;
        details.cChannels = 1;
        details.cMultipleItems = 0;
        details.cbDetails = sizeof(value);
        details.paDetails = &value;
    }
    // paDetails points at this object's own value, so a copy would still read and write the
    // original's.
    SingleValue(const SingleValue&) = delete;

    MIXERCONTROLDETAILS details{};
    DWORD value = 0;
};

bool openMixer(CMixer& mixer, uint32_t device)
{
    return mixer.Open(device, 0, 0, 0) == MMSYSERR_NOERROR;
}

uint32_t steppedValue(const MIXERCONTROLA& control, DWORD current, VolumeDirection direction)
{
    // The control's type and lower bound choose the scale: a standard volume control uses the
    // taper, a fader starting at decibelFaderOff counts up to louder, and any other counts
    // attenuation, where smaller is louder.
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME)
        return taperVolumeStep(current, direction);
    const auto value = static_cast<int32_t>(current);
    if (control.Bounds.lMinimum == decibelFaderOff)
        return static_cast<uint32_t>(signedFaderStep(value, control.Bounds.lMaximum, direction));
    return static_cast<uint32_t>(attenuationFaderStep(value, direction));
}

bool stepLine(CMixer& mixer, DWORD line, VolumeDirection direction)
{
    MIXERCONTROLA control{};
    // The standard volume control is preferred; the decibel fader type is looked up only when the
    // line has none.
    if (!mixer.GetLineControlOneByType(line, MIXERCONTROL_CONTROLTYPE_VOLUME, &control) &&
        !mixer.GetLineControlOneByType(line, decibelFaderControlType, &control))
        return false;
    SingleValue detail(control.dwControlID);
    if (mixer.GetControlDetails(&detail.details, MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
        return false;
    detail.value = steppedValue(control, detail.value, direction);
    return mixer.SetControlDetails(&detail.details, MIXER_SETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR;
}

} // namespace

ActionResult runVolumeStep(CMixer& mixer, uint32_t device, uint32_t channels, VolumeDirection direction)
{
    if (!openMixer(mixer, device))
    {
        // Open may have attached the binding before failing, so Close is needed here too to
        // release it.
        mixer.Close();
        return ActionResult::MixerNotOpened;
    }
    for (DWORD line = 0; line < 16; ++line)
        if ((channels & (1u << line)) != 0 && !stepLine(mixer, line, direction))
            break;
    mixer.Close();
    return ActionResult::Done;
}

ActionResult runMuteToggle(CMixer& mixer, uint32_t device, uint32_t channels)
{
    if (!openMixer(mixer, device))
    {
        mixer.Close();
        return ActionResult::MixerNotOpened;
    }
    bool decided = false;
    DWORD state = 0;
    for (DWORD line = 0; line < 16; ++line)
    {
        if ((channels & (1u << line)) == 0)
            continue;
        MIXERCONTROLA control{};
        if (!mixer.GetLineControlOneByType(line, MIXERCONTROL_CONTROLTYPE_MUTE, &control))
            break;
        SingleValue detail(control.dwControlID);
        // Only the first selected line is read. Lines that differed before therefore end up in the
        // same state instead of each swapping its own.
        if (!decided)
        {
            if (mixer.GetControlDetails(&detail.details, MIXER_GETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
                break;
            state = toggledMuteState(detail.value);
            decided = true;
        }
        detail.value = state;
        if (mixer.SetControlDetails(&detail.details, MIXER_SETCONTROLDETAILSF_VALUE) != MMSYSERR_NOERROR)
            break;
    }
    mixer.Close();
    return ActionResult::Done;
}

} // namespace orva::tray
