#pragma once

// Where a line's strip goes in its view and how the controls of the adapter, OLink and converter
// strips fall into titled sections and columns.

#include <cstdint>
#include <optional>
#include <string>

namespace orva::legacy::lines
{

enum class LineKind
{
    adapter = 0,
    record = 1,
    play = 2,
    output = 3,
    playMixSource = 4, // drawn inside an output strip
    monitorSource = 5, // drawn inside an output strip
    olink = 6,
    converter = 7
};

// The kind of a line from the component type of its own record; none for types no view shows.
std::optional<LineKind> lineKindOf(uint32_t componentType);

// A line gets a strip unless it is an ordinary line (user word below 0x200000) with an id above 109.
bool lineHasStrip(uint32_t userWord);
inline uint32_t lineIdOf(uint32_t userWord)
{
    return userWord & 0xFFFF;
}
// Bit 16 of the user word shifts some widgets.
inline bool lineIsShifted(uint32_t userWord)
{
    return (userWord & 0x10000) != 0;
}

// What the card is, as far as the strips' layout asks.
struct CardTraits
{
    bool orvaTwoFamily = false;
    bool orvaTwoA = false;
    bool orvaTwoB = false;
    bool orvaTwoC = false;
    bool pico = false;
    bool tessel = false;
    bool tesselE = false;
    bool tesselE50 = false;
    bool ottb = false;
    bool rateConverters = false;
    bool extendedRouting = false;
    uint32_t olinkModule[2] = {0, 0}; // device id on each OLink port, 0 for none
    int recordDestinations = 0;
};

struct StripPlacement
{
    int x;
    int top;
    // The view's cursor restarts at 4 (the first record strip of the second row).
    bool resetsCursor;
};

// `cursor` is the view's running x, `sources` the number of sources of the line's destination.
StripPlacement stripPlacement(LineKind kind, int cursor, uint32_t lineId, int indexInView, int sources,
                              const CardTraits& card);

// Section rules of the adapter, OLink and converter strips, by driver control id.
bool startsNewColumn(uint32_t controlId);
// A section starts before the control: its title ("" for an untitled section); none when not.
std::optional<std::string> sectionTitle(uint32_t controlId, const CardTraits& card);
// A group box closes the open section after the control.
bool closesSection(uint32_t controlId, const CardTraits& card);

// Widget window ids: 0x2000 + 16 x (control id & 0xFFF) + sub-index (0..15).
uint32_t widgetId(uint32_t controlId, int subIndex);
uint32_t controlIdOfWidget(uint32_t widgetId);
int subIndexOfWidget(uint32_t widgetId);
inline uint32_t lineTitleId(uint32_t lineId)
{
    return 900 + lineId;
}

} // namespace orva::legacy::lines
