/*
 * Decides whether a mixer control may be written, by refusing the ones known to be read-only. A
 * peak meter is recognised by its control type, and the others by their short name, which is
 * looked up in a fixed list. Whatever neither test catches counts as writeable, so a control with
 * a new or respelled name stays writeable until that name joins the list. The answer depends only
 * on the MIXERCONTROLA passed in, which is not changed.
 */
#include "orva/legacy/values/ControlWriteability.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace orva::legacy::values
{

namespace
{
// Each entry must equal the control's short name exactly, in case, spacing and length. Entries are
// not prefixes: "Recalibrate" does not cover "Recalibrate AD", which is why both are listed, and
// "FC1" does not cover "FC10". Numbered families are therefore spelled out one by one, and a
// further member of a family needs its own line. The order has no effect, since the list is
// searched from start to end. A name longer than the szShortName field could never match. Removing
// an entry makes the control of that name writeable.
constexpr std::string_view readOnlyShortNames[] = {"Overload",
                                                   "Peak Meter",
                                                   "Overrun",
                                                   "Sample Count",
                                                   "Sample Format",
                                                   "Current Source",
                                                   "Current Rate",
                                                   "Digital In Rate",
                                                   "SRC Ratio",
                                                   "Dig In Status",
                                                   "SLStatus",
                                                   "DigIn1Status",
                                                   "DigIn1Rate",
                                                   "DigIn2Status",
                                                   "DigIn2Rate",
                                                   "DigIn3Status",
                                                   "DigIn3Rate",
                                                   "DigIn4Status",
                                                   "DigIn4Rate",
                                                   "DigIn5Status",
                                                   "DigIn5Rate",
                                                   "DigIn6Status",
                                                   "DigIn6Rate",
                                                   "DigIn7Status",
                                                   "DigIn7Rate",
                                                   "DigIn8Status",
                                                   "DigIn8Rate",
                                                   "DigIn5SRCRatio",
                                                   "DigIn6SRCRatio",
                                                   "DigIn7SRCRatio",
                                                   "DigIn8SRCRatio",
                                                   "DIO1SRCRatio",
                                                   "DIO2SRCRatio",
                                                   "DIO3SRCRatio",
                                                   "DIO4SRCRatio",
                                                   "DIO5SRCRatio",
                                                   "DIO6SRCRatio",
                                                   "DIO7SRCRatio",
                                                   "DIO8SRCRatio",
                                                   "AES50Status",
                                                   "FC1",
                                                   "FC2",
                                                   "FC3",
                                                   "FC4",
                                                   "FC5",
                                                   "FC6",
                                                   "FC7",
                                                   "FC8",
                                                   "FC9",
                                                   "FC10",
                                                   "FC11",
                                                   "FC12",
                                                   "FC13",
                                                   "FC14",
                                                   "FC15",
                                                   "FC16",
                                                   "Sync In NTSC",
                                                   "Recalibrate",
                                                   "Recalibrate AD",
                                                   "Recalibrate DA",
                                                   "Device ID",
                                                   "PCB Rev",
                                                   "Firmware Rev",
                                                   "Firmware Date",
                                                   "MinSWRev",
                                                   "Serial Number",
                                                   "Mfg Date",
                                                   "Dither Depth",
                                                   "Fast Controls",
                                                   "Slow Controls",
                                                   "Mix Restore",
                                                   "Mix Save",
                                                   "LTC In Locked",
                                                   "LTC In Dir",
                                                   "LTC In Drop",
                                                   "LTC In FRate",
                                                   "LTC In Pos",
                                                   "OL1 Device ID",
                                                   "OL1 PCB Rev",
                                                   "OL1 FW Rev",
                                                   "OL2 Device ID",
                                                   "OL2 PCB Rev",
                                                   "OL2 FW Rev",
                                                   "OL1 ADAT 1 Lk",
                                                   "OL1 ADAT 2 Lk",
                                                   "OL1 ADAT Pos",
                                                   "OL1 ADAT CP En",
                                                   "OL2 ADAT 1 Lk",
                                                   "OL2 ADAT 2 Lk",
                                                   "OL2 ADAT Pos",
                                                   "OL2 ADAT CP En",
                                                   "OL1 DI1 Rate",
                                                   "OL1 DI1 Ratio",
                                                   "OL1 DI1 Status",
                                                   "OL1 DI2 Rate",
                                                   "OL1 DI2 Ratio",
                                                   "OL1 DI2 Status",
                                                   "OL1 DI3 Rate",
                                                   "OL1 DI3 Ratio",
                                                   "OL1 DI3 Status",
                                                   "OL1 DI4 Rate",
                                                   "OL1 DI4 Ratio",
                                                   "OL1 DI4 Status",
                                                   "OL2 DI1 Rate",
                                                   "OL2 DI1 Ratio",
                                                   "OL2 DI1 Status",
                                                   "OL2 DI2 Rate",
                                                   "OL2 DI2 Ratio",
                                                   "OL2 DI2 Status",
                                                   "OL2 DI3 Rate",
                                                   "OL2 DI3 Ratio",
                                                   "OL2 DI3 Status",
                                                   "OL2 DI4 Rate",
                                                   "OL2 DI4 Ratio",
                                                   "OL2 DI4 Status"};
} // namespace

// Checks the type first, then the short name, and answers true unless one of them rules the
// control out. The other members of the structure, such as its id and its bounds, play no part, so
// two controls of different ids with the same short name get the same answer unless one is a peak
// meter. The caller must have filled in both the type and the short name beforehand.
bool IsControlWriteable(const MIXERCONTROLA& control)
{
    // A meter is refused by type whatever it is called. Without this test, a meter with an empty
    // name, or with a name other than the listed "Peak Meter", would pass as writeable.
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER)
        return false;
    // The short name may fill its field without a terminator.
    const std::string_view name(control.szShortName,
                                strnlen(control.szShortName, sizeof control.szShortName));
    // A control without a name cannot be looked up and counts as writeable. The list has no empty
    // entry, so the search would give the same answer. Should an empty entry ever be added, this
    // early return would still keep nameless controls writeable.
    if (name.empty())
        return true;
    // Reaching the end of the list means the name was not found, and that makes the control
    // writeable. The comparison covers the whole name: "LTC In Pos" is found and gives false,
    // while "LTC in Pos" or "LTC In Pos" with a trailing space is not found and gives true. The
    // view points into the control's own field, so no copy of the name is made.
    return std::find(std::begin(readOnlyShortNames), std::end(readOnlyShortNames), name) ==
           std::end(readOnlyShortNames);
}

} // namespace orva::legacy::values
