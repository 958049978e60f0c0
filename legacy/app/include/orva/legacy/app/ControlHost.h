#pragma once

// What a control asks of the view its strip stands in: the card-wide facts its fields show and
// what its change asks of other lines. The view implements it, so that controls and lines never
// know the view's type and the view includes them without a way back (the shape of the adapter
// view's MonitorSourceHost in mixer/panels/view).

#include "orva/platform/MultimediaMixer.h"

#include <cstdint>
#include <string>

namespace juce
{
class Component;
}

namespace orva::legacy
{

class CMixerControl;

class ControlHost
{
public:
    virtual ~ControlHost() = default;

    // What the control's fields show of other controls.
    virtual uint32_t olinkSampleRate(uint16_t counterControlId) const = 0;
    virtual std::string sourceLabel(const CMixerControl& control, int item) const = 0;
    // Whether a monitor level control is one of the two the monitor source pane selects.
    virtual bool isSelectedMonitorLevel(DWORD mixerControlId) const = 0;

    // What a change asks of other lines: partners, Shift/Ctrl on faders, overloads.
    virtual void writePartner(const CMixerControl& control, DWORD value) = 0;
    virtual void writeNeighbourOutput(const CMixerControl& control, DWORD value) = 0;
    virtual void writeAllOutputs(const CMixerControl& control, DWORD value) = 0;
    virtual void clearOverloads() = 0;
    virtual void refreshOutputsShowing(const CMixerControl& recordSource) = 0;
    // The digital outputs' strips show their controls from overload to dither only while the
    // card's digital output carries audio.
    virtual void showOutputDigitalControls(bool show) = 0;

    // Under `anchor`, or under the control's own button when null.
    virtual void showSourceMenu(CMixerControl& control, juce::Component* anchor) = 0;
    // A click on a monitor level box: its source line (mixer line id) selected in the pane.
    virtual void selectMonitorSource(DWORD sourceLineId) = 0;
};

} // namespace orva::legacy
