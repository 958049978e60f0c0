/*
 * Checks which mixer controls IsControlWriteable accepts, judged by control type and short name.
 * The helper builds a record holding just these two values, and the last test lays out a record by
 * hand to cover a name without a terminator.
 */
#include "orva/legacy/values/ControlWriteability.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

namespace orva::legacy::values
{
namespace
{

// The record starts zeroed, and snprintf cuts a long name to fit and still terminates it.
MIXERCONTROLA control(DWORD type, const char* shortName)
{
    MIXERCONTROLA c{};
    c.dwControlType = type;
    std::snprintf(c.szShortName, sizeof c.szShortName, "%s", shortName);
    return c;
}

TEST(IsControlWriteable, MetersAndReadOnlyNamesAreLeftOut)
{
    // A peak meter is refused even under a name that is writeable for another type. Names must
    // match exactly: "overload" and "Overload " are accepted although "Overload" is refused, and
    // FC17 falls outside the refused FC names.
    const struct
    {
        DWORD type;
        const char* name;
        bool writeable;
    } cases[] = {{MIXERCONTROL_CONTROLTYPE_PEAKMETER, "Volume", false},
                 {MIXERCONTROL_CONTROLTYPE_VOLUME, "Volume", true},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Overload", false},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "FC1", false},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "FC16", false},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "FC17", true},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "OL2 DI4 Status", false},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "overload", true},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Overload ", true},
                 {MIXERCONTROL_CONTROLTYPE_MUX, "Source Left", true},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Serial Number", false},
                 {MIXERCONTROL_CONTROLTYPE_BOOLEAN, "Mix Save", false},
                 {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "Sample Rate", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsControlWriteable(control(c.type, c.name)), c.writeable) << c.name;
}

TEST(IsControlWriteable, AShortNameFillingItsFieldIsReadSafely)
{
    MIXERCONTROLA full{};
    full.dwControlType = MIXERCONTROL_CONTROLTYPE_UNSIGNED;
    // All bytes of the short name are used, leaving no terminator. szName follows directly in
    // MIXERCONTROLA, so an unbounded read would run on into "C1".
    std::memset(full.szShortName, 'F', sizeof full.szShortName);
    std::memcpy(full.szName, "C1", 3);
    EXPECT_TRUE(IsControlWriteable(full));
}

} // namespace
} // namespace orva::legacy::values
