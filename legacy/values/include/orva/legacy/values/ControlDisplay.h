#pragma once

// What a control's widgets show for the words the driver last reported: the texts, colours,
// checks, positions and lamps per widget sub-index (the menus read their checks from the card as
// they open). Plain, so that
// each display rule is checked without a window; the strips apply the result as it stands.

#include "orva/legacy/values/FieldLook.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva::legacy::values
{

// Where the control's line stands, as far as the display rules ask.
enum class DisplayLine
{
    strip,         // adapter, record, output, OLink and converter strips
    playMixSource, // the horizontal track bars inside an output strip
    monitorSource  // the monitor value boxes
};

struct WidgetUpdate
{
    int subIndex = 0;
    std::optional<std::string> text;
    std::optional<TextColour> colour;
    std::optional<Background> background;
    std::optional<bool> checked;
    std::optional<int> position;
    std::optional<Led> led;
    std::optional<std::string> tooltip;
    std::optional<int> indicator; // monitor value boxes: percent
};

struct DisplayUpdate
{
    std::vector<WidgetUpdate> widgets;
    std::optional<uint32_t> overload;  // control 4
    std::vector<uint32_t> meterLevels; // peak meters, per channel
    // The combo entry to select (-1: none).
    std::optional<int> comboSelection;
};

struct DisplayInput
{
    uint16_t controlId = 0;
    uint32_t controlType = 0;
    int32_t minimum = 0;
    DisplayLine line = DisplayLine::strip;
    int channels = 1;
    int items = 0; // multiplexers and mixers: one boolean per item
    std::vector<uint32_t> words;
    bool zephraStrip = false;
    // Control 22: what control 238 (clock locking on) and control 16 (clock source item) say.
    bool trueLockEnabled = false;
    uint32_t clockSourceItem = 0;
    // Controls 125/127/162/164: the OLink sample rate.
    uint32_t olinkSampleRate = 0;
    // Monitor value boxes: muted, and selected in the source names pane.
    bool muted = false;
    bool selected = false;
};

// The update the words give. The caller decides whether a changed first word calls for it.
DisplayUpdate displayFor(const DisplayInput& input);

// Whether a control redraws on every word (meters, the monitor value boxes) or only on change.
bool redrawsEveryTime(uint32_t controlType, uint16_t controlId, DisplayLine line);

// The word that stands for "no value shown yet" and the one that forces the next redraw.
inline constexpr uint32_t notYetShown = 0xA5A5A5A5;
inline constexpr uint32_t forceRedraw = 0x09ABCDEF;

// The first selected item of a list (one boolean per item), -1 for none.
int firstSelectedItem(const std::vector<uint32_t>& words, int items);

} // namespace orva::legacy::values
