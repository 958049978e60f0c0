/*
 * Holds the layout rules for mixer strips: which kind a line is, whether it has a strip, where
 * that strip goes, and how the controls inside are split into columns and titled sections. The
 * kind found by lineKindOf is what stripPlacement works from, while the section rules go by
 * control id and card. The last three functions pack a control and a sub-index into one widget id
 * and take it apart again. Each answer depends on the arguments alone, so the functions can be
 * called in any order.
 */
#include "orva/legacy/lines/StripLayout.h"

#include "CardRules.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/platform/MultimediaMixer.h"

#include <algorithm>

namespace orva::legacy::lines
{

using namespace card;

namespace
{
// port counts from 0. Both sectionTitle and closesSection ask this, so an AES section is opened
// and closed under the same condition.
bool portCarriesAes(const CardTraits& card, int port)
{
    return card.olinkModule[port] == olAes;
}

// The sections of an OLink port's AES module: the first control of each of its digital I/O.
struct AesSection
{
    uint16_t firstControl[2]; // on port 1 and port 2
    const char* title;
};
constexpr AesSection aesSections[] = {
    {{CONTROL_OL1_D1_FORMAT, CONTROL_OL2_D1_FORMAT}, "Digital I/O 1"},
    {{CONTROL_OL1_D2_FORMAT, CONTROL_OL2_D2_FORMAT}, "Digital I/O 2"},
    {{CONTROL_OL1_D3_FORMAT, CONTROL_OL2_D3_FORMAT}, "Digital I/O 3"},
    {{CONTROL_OL1_D4_FORMAT, CONTROL_OL2_D4_FORMAT}, "Digital I/O 4"},
};
} // namespace

// A component type outside the table has no kind, and the caller must deal with the empty result.
std::optional<LineKind> lineKindOf(uint32_t componentType)
{
    switch (componentType)
    {
    case MIXERLINE_COMPONENTTYPE_DST_UNDEFINED:
        return LineKind::adapter;
    case MIXERLINE_COMPONENTTYPE_DST_WAVEIN:
        return LineKind::record;
    case MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT:
        return LineKind::play;
    case MIXERLINE_COMPONENTTYPE_DST_SPEAKERS:
        return LineKind::output;
    case MIXERLINE_COMPONENTTYPE_SRC_DIGITAL:
        return LineKind::playMixSource;
    case MIXERLINE_COMPONENTTYPE_SRC_LINE:
        return LineKind::monitorSource;
    case MIXERLINE_COMPONENTTYPE_DST_DIGITAL:
        return LineKind::olink;
    case MIXERLINE_COMPONENTTYPE_DST_LINE:
        return LineKind::converter;
    default:
        return std::nullopt;
    }
}

// From 0x200000 upwards the word alone is enough; below that, the line id in it must not be past
// LINE_PLAYMIX_10.
bool lineHasStrip(uint32_t userWord)
{
    return userWord >= 0x200000 || lineIdOf(userWord) <= LINE_PLAYMIX_10;
}

// The cursor is the running x position: strips go 4 px to its right, while sources step back 54 px
// to land inside the strip already placed.
StripPlacement stripPlacement(LineKind kind, int cursor, uint32_t lineId, int indexInView, int sources,
                              const CardTraits& card)
{
    const int id = static_cast<int>(lineId);
    const int records = card.recordDestinations;
    switch (kind)
    {
    case LineKind::adapter:
    case LineKind::olink:
    case LineKind::converter:
        return {cursor + 4, 8, false};
    case LineKind::record:
        // The record line just past the card's record destinations goes back to the left edge,
        // ignoring the cursor. With 4 destinations that is index 4; it is the one case that
        // returns true.
        if (indexInView == records)
            return {8, 8, true};
        return {cursor + 4, 8, false};
    case LineKind::play:
        return {cursor + 4, 296, false};
    case LineKind::output:
        // Under extended routing the height grows by 28 px per record destination: 8 of them give
        // 10 + 224 = 234. Otherwise the number of sources picks one of two fixed heights.
        if (card.extendedRouting)
            return {cursor + 4, 10 + 28 * records, false};
        return {cursor + 4, sources < 13 ? 150 : 360, false};
    // Sources stack in rows inside their output's strip: record sources first, then play sources.
    case LineKind::playMixSource:
        // Rows are 35 px apart: LINE_PLAYMIX_1 is at 8, the next id at 43.
        return {cursor - 54, 8 + 35 * (id - LINE_PLAYMIX_1), false};
    case LineKind::monitorSource:
        // Play rows continue below one 14 px row per record destination: with 8 of them, the first
        // play source is at 8 + 14 * 8 = 120. The test needs play ids to lie above record ids.
        return {cursor - 54,
                id >= LINE_SRC_PLAY_0 ? 8 + 14 * (id - LINE_SRC_PLAY_0 + records)
                                      : 8 + 14 * (id - LINE_SRC_RECORD_0),
                false};
    }
    return {cursor + 4, 8, false};
}

// Of each port's digital I/O sections only the first and third are listed, so they fall into
// columns in pairs.
bool startsNewColumn(uint32_t controlId)
{
    return isOneOf(controlId, {CONTROL_DIGITAL_FORMAT, CONTROL_DIGITALIN1_STATUS, CONTROL_LTCIN_LOCKED,
                               CONTROL_OL1_D1_FORMAT, CONTROL_OL1_D3_FORMAT, CONTROL_OL2_DEVICEID,
                               CONTROL_OL2_D1_FORMAT, CONTROL_OL2_D3_FORMAT, CONTROL_TRIM_AIN_1_4});
}

// No value means that no section starts at this control; an empty string is a section start
// without a title.
std::optional<std::string> sectionTitle(uint32_t controlId, const CardTraits& card)
{
    switch (controlId)
    {
    case CONTROL_CLOCKSOURCE:
        return "Sample Clock";
    case CONTROL_CLOCKSOURCE_PREFERRED:
        return "Preferred Clock Source";
    case CONTROL_DIGITAL_FORMAT:
        return "Digital I/O";
    case CONTROL_AIN12_TRIM:
        return "Trim";
    case CONTROL_LTCIN_LOCKED:
        return "LTC Receiver";
    case CONTROL_LTCOUT_ENABLE:
        return "LTC Generator";
    case CONTROL_TRIM_AIN_1_4:
        return "Analog In Trim";
    case CONTROL_TRIM_AOUT_1_4:
        return "Analog Out Trim";
    case CONTROL_DIGITALIN1_STATUS:
    case CONTROL_DIGITALOUT1_STATUS:
        return "";
    case CONTROL_OL1_DEVICEID:
        if (card.olinkModule[0] != 0)
            return "OLink 1";
        return std::nullopt;
    case CONTROL_OL2_DEVICEID:
        if (card.olinkModule[1] != 0)
            return tesselFamily(card) ? "OLink" : "OLink 2";
        return std::nullopt;
    default:
        break;
    }
    // The AES sections depend on the port's module, so they are looked up here and not in the
    // switch.
    for (int port = 0; port < 2; ++port)
        for (const AesSection& section : aesSections)
            if (section.firstControl[port] == controlId)
                return portCarriesAes(card, port) ? std::optional<std::string>(section.title) : std::nullopt;
    return std::nullopt;
}

// The first list closes a section on every card. The switch covers controls that come last only on
// some cards, so a new card needs its own last controls checked here.
bool closesSection(uint32_t controlId, const CardTraits& card)
{
    if (isOneOf(controlId, {CONTROL_TRUELOCK_STATUS, CONTROL_DIGITALOUT_STATUS, CONTROL_DIGITALIN8_SRC_RATIO,
                            CONTROL_DIO8_SRC_RATIO, CONTROL_DIGITALOUT8_STATUS, CONTROL_LTCIN_POSITION,
                            CONTROL_LTCOUT_POSITION, CONTROL_TRIM_AIN_13_16, CONTROL_TRIM_AOUT_13_16}))
        return true;
    switch (controlId)
    {
    case CONTROL_CLOCKRATE_LOCK:
    case CONTROL_FREQUENCY_COUNTER_8:
        return card.orvaTwoFamily;
    case CONTROL_FREQUENCY_COUNTER_9:
        return card.tessel || (card.tesselE && !card.extendedRouting);
    case CONTROL_FREQUENCY_COUNTER_13:
        return (card.tesselE && !card.tesselE50) || card.ottb;
    case CONTROL_FREQUENCY_COUNTER_14:
        return card.tesselE50;
    case CONTROL_AOUT12_TRIM:
        return card.orvaTwoC || card.pico;
    case CONTROL_AOUT34_TRIM:
        return card.orvaTwoA;
    case CONTROL_AOUT56_TRIM:
        return card.orvaTwoB;
    case CONTROL_DIGITALIN8_RATE:
        // With rate converters the section runs on to the SRC ratio control, which the list above
        // closes.
        return ((card.tessel || card.tesselE) && !card.rateConverters) || card.ottb;
    default:
        break;
    }
    if (isOneOf(controlId, {CONTROL_OL1_DO1_STATUS, CONTROL_OL1_DO2_STATUS, CONTROL_OL1_DO3_STATUS,
                            CONTROL_OL1_DO4_STATUS}))
        return portCarriesAes(card, 0);
    if (isOneOf(controlId, {CONTROL_OL2_DO1_STATUS, CONTROL_OL2_DO2_STATUS, CONTROL_OL2_DO3_STATUS,
                            CONTROL_OL2_DO4_STATUS}))
        return portCarriesAes(card, 1);
    return false;
}

// Each control owns 16 consecutive ids: control 6 with sub-index 1 is 0x2000 + 0x60 + 1 = 0x2061.
// Both parts are masked, so control ids must stay below 0x1000 and sub-indexes below 16, or two
// widgets would share an id.
uint32_t widgetId(uint32_t controlId, int subIndex)
{
    return 0x2000 + 16 * (controlId & 0xFFF) + static_cast<uint32_t>(subIndex & 0xF);
}

// Undoes widgetId: 0x2061 gives 0x61, shifted to 6. An id below 0x2000 wraps around and yields an
// unrelated control, so the caller must pass widget ids only.
uint32_t controlIdOfWidget(uint32_t id)
{
    return ((id - 0x2000) >> 4) & 0xFFF;
}

// The base has its low four bits clear, so it need not be subtracted first.
int subIndexOfWidget(uint32_t id)
{
    return static_cast<int>(id & 0xF);
}

} // namespace orva::legacy::lines
