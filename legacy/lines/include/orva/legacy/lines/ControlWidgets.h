#pragma once

// The widgets a driver control becomes on its strip: their kinds, sub-indices, places and sizes,
// texts and tooltips, and the menu-only controls that get none. Plain, so that every rule of the
// table is checked without a window; the strips only create what the plan lists.

#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/lines/StripLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orva::legacy::lines
{

// The adapter-line switches that the Advanced menu holds instead of a strip widget.
inline constexpr uint16_t advancedMenuSwitches[] = {
    card::CONTROL_AUTO_RECALIBRATE,
    card::CONTROL_AIN12_HPF,
    card::CONTROL_AIN34_HPF,
    card::CONTROL_AIN56_HPF,
    card::CONTROL_DA_AUTOMUTE,
    card::CONTROL_DA_DEEMPHASIS,
    card::CONTROL_CLOCK_CHANGE_IF_ACTIVE,
    card::CONTROL_DIGITALIN_SRC_MATCHPHASE,
    card::CONTROL_SYNCSTART,
    card::CONTROL_OLINK_DUAL_INTERNAL,
    card::CONTROL_MRM_ENABLE,
    card::CONTROL_RESET_DIGITALIO_LOCK,
    card::CONTROL_MIXER_LOCK,
};

enum class WidgetKind
{
    title,        // a static caption (a widget of its own only with a sub-index, else id 0xFFFF)
    value,        // a sunken, centred value static
    checkBox,     // a check box with manual state
    pushButton,   // a push-like check button with manual state
    radioButton,  // one item of a multiplexer shown as push buttons
    sourceButton, // a push button that opens the source menu
    combo,        // a drop-down list
    edit,         // a centred single-line edit
    led,          // a small round lamp
    vuMeter,
    vuValue,
    vuOverload,
    faderValue,
    fader,
    trackBar // horizontal, no ticks
};

struct WidgetRect
{
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const WidgetRect&) const = default;
};

struct PlannedWidget
{
    WidgetKind kind = WidgetKind::title;
    int subIndex = -1; // -1: a caption without a widget id
    WidgetRect bounds;
    std::string text;
    std::string tooltip;
    int minimum = 0, maximum = 0;
    std::vector<int> ticks;
    bool visible = true;
    bool textOnLeft = false; // check boxes with their caption before the box
    bool rightAligned = false;
    int channel = 0; // faders, value boxes, buttons and meters: the channel they show
    int item = -1;   // radio buttons: the multiplexer item
};

// What the plan needs to know of one control and its line.
struct ControlFacts
{
    uint32_t controlType = 0;
    uint16_t controlId = 0; // the driver's id
    std::string name;
    std::string shortName;
    int channels = 1;
    std::vector<std::string> itemTexts; // multiplexers
    int32_t minimum = 0;
    LineKind lineKind = LineKind::adapter;
    bool shifted = false; // the line's bit 16
    uint32_t lineId = 0;  // the driver's line id
    bool zephraStrip = false;
    bool driverLibrary = true;
    // Controls 117 and 154: the module id read at creation (0 or 255: no module, no widget).
    uint32_t readValue = 0;
    CardTraits card;
};

struct ControlPlan
{
    std::vector<PlannedWidget> widgets;
    bool registers = false; // handed its word by the status poll
    // The extent of the widgets (+2, where the next control starts) and extra room below it.
    int right = 0, bottom = 0;
    // The row the widgets lie on (where the fields that follow on the same row go).
    WidgetRect row;
};

// Lays the control's widgets out from (left, top); `previous` is the row of the control before it.
// A control without widgets ends where it began.
ControlPlan planControl(const ControlFacts& control, int left, int top, const WidgetRect& previous = {});

// "Sample Rate Converter Enable/Disable" and the other fixed tooltips, for tests.
inline constexpr const char* srcEnableTooltip = "Sample Rate Converter Enable/Disable";
inline constexpr const char* srcModeTooltip = "Sample Rate Converter Mode";

} // namespace orva::legacy::lines
