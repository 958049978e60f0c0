/*
 * Decides where each line's strip is placed and at which controls columns and sections begin or
 * end, using line kinds, control ids and the card's traits. lineKindOf supplies the kind that
 * stripPlacement switches on, and the section functions work on control ids alone with the card.
 * The caller carries the cursor from strip to strip, since nothing is remembered here. The last
 * three functions pack a control id and sub-index into one widget id and take it apart again.
 */
#include "orva/legacy/lines/StripLayout.h"

#include "CardRules.h"
#include "orva/platform/MultimediaMixer.h"

#include <algorithm>

namespace orva::legacy::lines
{

namespace
{
bool portCarriesAes(const CardTraits& card, int port)
{
    return card.olinkModule[port] == olAes;
}
} // namespace

// The component types serve as tags for the card's own line kinds, so their usual Windows meaning
// is no guide: SRC_LINE, for example, is a monitor source. Other types give nullopt.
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

bool lineHasStrip(uint32_t userWord)
{
    // A word of 0x200000 or more passes whatever its line id is.
    return userWord >= 0x200000 || lineIdOf(userWord) <= 109;
}

StripPlacement stripPlacement(LineKind kind, int cursor, uint32_t lineId, int indexInView, int sources,
                              const CardTraits& card)
{
    // Signed, so that the subtractions below can go negative instead of wrapping.
    const int id = static_cast<int>(lineId);
    const int records = card.recordDestinations;
    switch (kind)
    {
    case LineKind::adapter:
    case LineKind::olink:
    case LineKind::converter:
        return {cursor + 4, 8, false};
    case LineKind::record:
        // Equality matters: just the line at this index goes back to the start with the flag set,
        // and later record lines continue from the cursor.
        if (indexInView == records)
            return {8, 8, true};
        return {cursor + 4, 8, false};
    case LineKind::play:
        return {cursor + 4, 296, false};
    case LineKind::output:
        if (card.extendedRouting)
            return {cursor + 4, 10 + 28 * records, false};
        return {cursor + 4, sources < 13 ? 150 : 360, false};
    case LineKind::playMixSource:
        // Steps back from the cursor rather than forward, and the line id sets the other position:
        // id 100 gives 8, id 101 gives 43.
        return {cursor - 54, 35 * id - 3492, false};
    case LineKind::monitorSource:
        // Ids above 67 follow on from the monitor sources of the record destinations. With 16
        // destinations, id 68 gives 232, one step of 14 after id 67 at 218; with 8 it gives 120,
        // the position id 60 would have.
        return {cursor - 54, id > 67 ? 14 * (id + records) - 944 : 14 * id - 720, false};
    }
    return {cursor + 4, 8, false};
}

bool startsNewColumn(uint32_t controlId)
{
    return isOneOf(controlId, {42, 59, 107, 130, 142, 154, 167, 179, 197});
}

// An empty string is still a value, which keeps the untitled ids 59 and 99 apart from ids that
// return nullopt.
std::optional<std::string> sectionTitle(uint32_t controlId, const CardTraits& card)
{
    switch (controlId)
    {
    case 16:
        return "Sample Clock";
    case 24:
        return "Preferred Clock Source";
    case 42:
        return "Digital I/O";
    case 52:
        return "Trim";
    case 107:
        return "LTC Receiver";
    case 112:
        return "LTC Generator";
    case 197:
        return "Analog In Trim";
    case 201:
        return "Analog Out Trim";
    case 59:
    case 99:
        return "";
    case 117:
        if (card.olinkModule[0] != 0)
            return "OLink 1";
        return std::nullopt;
    case 154:
        if (card.olinkModule[1] != 0)
            return tesselFamily(card) ? "OLink" : "OLink 2";
        return std::nullopt;
    default:
        break;
    }
    // The second port's ids are the first port's plus 37, so 136 and 173 share a title. These
    // titles appear only when that port holds an AES module.
    const int port = controlId >= 130 && controlId <= 148 ? 0 : controlId >= 167 && controlId <= 185 ? 1 : -1;
    if (port < 0 || !portCarriesAes(card, port))
        return std::nullopt;
    if (isOneOf(controlId, {130, 167}))
        return "Digital I/O 1";
    if (isOneOf(controlId, {136, 173}))
        return "Digital I/O 2";
    if (isOneOf(controlId, {142, 179}))
        return "Digital I/O 3";
    if (isOneOf(controlId, {148, 185}))
        return "Digital I/O 4";
    return std::nullopt;
}

// Where a section ends can depend on the card, so several ids count only for certain traits. The
// AES ids close the groups opened in sectionTitle: 130 runs to 135, 136 to 141.
bool closesSection(uint32_t controlId, const CardTraits& card)
{
    if (isOneOf(controlId, {22, 48, 96, 98, 106, 111, 116, 200, 204}))
        return true;
    switch (controlId)
    {
    case 19:
    case 32:
        return card.orvaTwoFamily;
    case 33:
        return card.tessel || (card.tesselE && !card.extendedRouting);
    case 37:
        return (card.tesselE && !card.tesselE50) || card.ottb;
    case 38:
        return card.tesselE50;
    case 55:
        return card.orvaTwoC || card.pico;
    case 56:
        return card.orvaTwoA;
    case 57:
        return card.orvaTwoB;
    case 94:
        return ((card.tessel || card.tesselE) && !card.rateConverters) || card.ottb;
    default:
        break;
    }
    if (isOneOf(controlId, {135, 141, 147, 153}))
        return portCarriesAes(card, 0);
    if (isOneOf(controlId, {172, 178, 184, 190}))
        return portCarriesAes(card, 1);
    return false;
}

// The low four bits hold the sub-index and the twelve above them the control id, both masked so
// neither spills over. Control 42 with sub-index 3 gives 0x22A3.
uint32_t widgetId(uint32_t controlId, int subIndex)
{
    return 0x2000 + 16 * (controlId & 0xFFF) + static_cast<uint32_t>(subIndex & 0xF);
}

uint32_t controlIdOfWidget(uint32_t id)
{
    // The base must come off before the shift. An id below 0x2000 wraps and still yields a number,
    // so range checks are up to the caller.
    return ((id - 0x2000) >> 4) & 0xFFF;
}

int subIndexOfWidget(uint32_t id)
{
    // The base has no bits in the low four, so it need not be subtracted here.
    return static_cast<int>(id & 0xF);
}

} // namespace orva::legacy::lines
