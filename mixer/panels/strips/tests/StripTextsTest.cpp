/*
 * Runs tables of card, source and output pair numbers through the text functions of the mixer
 * strips and compares the results with fixed strings and lock states. Sources and pairs count from
 * zero while the texts count from one, and two neighbouring digital sources form the left and
 * right half of one pair. A card is described by its device id plus the id of a unit attached to
 * it, since the unit changes where analog ends and digital begins. The name and label tests walk
 * their tables with a trace per row, the tooltip test combines names with a legend, and the lock
 * test feeds a prepared controls block.
 */
#include "orva/driver/AdapterCatalogue.h"
#include "orva/panels/strips/OutputPairLabels.h"
#include "orva/panels/strips/SourceNames.h"

#include <gtest/gtest.h>

namespace orva
{

using namespace orva::card;
namespace
{

// One expectation for the naming functions. Digital numbering depends on the whole card, not just
// on the source: source 8 is "DI1L" on a Zephra 8 alone, whose digital inputs start there, but
// "DI5L" on a Tessel-e with a Zephra 8, where pairs are counted from source 0 (8 / 2 + 1 = 5, even
// means left).
struct NameCase
{
    // Label for failure output; it is not passed to the functions under test.
    const char* card;
    // Device id, unit id (0 for none) and a flag that turns the long name of the inputs from
    // source 16 on from "OLink In" to "ADAT In"; the short name keeps its "OIn" prefix.
    SourceNameContext context;
    // Zero-based: source 15 on a Zephra 16 is "AIn16", and source 79 on a Tessel-e-50 is 79 - 32 +
    // 1 = AES50 input 48.
    uint32_t source;
    const char* shortName;
    // Listed apart from the short name because one cannot be derived from the other: for a
    // Tessel-e with a Zephra(n), source 0 is expected as "AIn1" and "Digital In 1 Left".
    const char* longName;
};

// One row per case of the naming rules, in their order, plus the edges between them.
const NameCase nameCases[] = {
    {"Sela-B analog", {device_ids::selaB, 0, false}, 1, "AIn2", "Analog In 2"},
    {"Sela-B digital", {device_ids::selaB, 0, false}, 3, "DI1R", "Digital In 1 Right"},
    {"Sela-A analog", {device_ids::selaA, 0, false}, 3, "AIn4", "Analog In 4"},
    {"Sela-A digital", {device_ids::selaA, 0, false}, 4, "DI1L", "Digital In 1 Left"},
    {"Zephra 16 over TB", {device_ids::zephra16, 0, false}, 15, "AIn16", "Analog In 16"},
    {"Zephra(n)", {device_ids::zephraN, 0, false}, 0, "AIn1", "Analog In 1"},
    {"Tessel-e + Zephra 16", {device_ids::tesselE, unit_ids::zephra16, false}, 9, "AIn10", "Analog In 10"},
    {"Zephra 8 analog", {device_ids::zephra8, 0, false}, 7, "AIn8", "Analog In 8"},
    {"Zephra 8 digital", {device_ids::zephra8, 0, false}, 8, "DI1L", "Digital In 1 Left"},
    {"Tessel-e + Zephra 8 analog", {device_ids::tesselE, unit_ids::zephra8, false}, 0, "AIn1", "Analog In 1"},
    {"Tessel-e + Zephra 8 digital",
     {device_ids::tesselE, unit_ids::zephra8, false},
     8,
     "DI5L",
     "Digital In 5 Left"},
    {"Tessel-e + Zephra 8 last",
     {device_ids::tesselE, unit_ids::zephra8, false},
     15,
     "DI8R",
     "Digital In 8 Right"},
    {"Tessel-e + Zephra(n)", {device_ids::tesselE, unit_ids::zephraN, false}, 0, "AIn1", "Digital In 1 Left"},
    {"Tessel-e + Zephra(n) last",
     {device_ids::tesselESrc, unit_ids::zephraN, false},
     15,
     "AIn16",
     "Digital In 8 Right"},
    {"Tessel-e alone", {device_ids::tesselE, 0, false}, 5, "DI3R", "Digital In 3 Right"},
    {"OT-TB alone", {device_ids::otTB, 0, false}, 0, "DI1L", "Digital In 1 Left"},
    {"Zephra(n) upper", {device_ids::zephraN, 0, false}, 31, "AIn32", "Analog In 32"},
    {"Zephra 16 upper", {device_ids::zephra16, 0, false}, 16, "DI1L", "Digital In 1 Left"},
    {"Zephra 8 upper", {device_ids::zephra8, 0, false}, 19, "DI2R", "Digital In 2 Right"},
    {"Tessel-e OLink", {device_ids::tesselE, 0, false}, 16, "OIn1", "OLink In 1"},
    {"Tessel-e ADAT", {device_ids::tesselE, 0, true}, 31, "OIn16", "ADAT In 16"},
    {"Tessel-e-50 AES50", {device_ids::tesselE50, 0, false}, 32, "50.1", "AES50 In 1"},
    {"Tessel-e-50 last AES50", {device_ids::tesselE50, 0, false}, 79, "50.48", "AES50 In 48"},
    {"Tessel-e beyond", {device_ids::tesselE, 0, false}, 40, "Error", "Error"},
    {"garbage source", {device_ids::tesselE50, 0, false}, 0xA5A5A5A5, "Error", "Error"},
};

// The checks are EXPECTs, so a failing row does not keep the later rows from running.
TEST(SourceNames, EveryCaseInOrder)
{
    for (const NameCase& c : nameCases)
    {
        // Both checks below compare plain strings, so the trace is what tells which row failed.
        SCOPED_TRACE(c.card);
        EXPECT_EQ(shortSourceName(c.context, c.source), c.shortName);
        EXPECT_EQ(longSourceName(c.context, c.source), c.longName);
    }
}

// The arguments are the context, the strip index and the selected source. The strip decides
// whether the legend is added and the source decides the name, so the two are varied
// independently.
TEST(SourceNames, TooltipLegendFollowsTheStripIndex)
{
    const std::string legend = "\n\nGreen: Digital Input Locked\nRed: Digital Input Unlocked";
    const SourceNameContext selaB{device_ids::selaB, 0, false};
    EXPECT_EQ(sourceTooltip(selaB, 0, 3), "Digital In 1 Right");
    // Strip 2 is the first digital strip of a Sela-B, so the same source that had no legend on
    // strip 0 now gets one.
    EXPECT_EQ(sourceTooltip(selaB, 2, 3), "Digital In 1 Right" + legend);
    // An analog source on a digital strip still gets the legend, which shows that the source has
    // no say in it.
    EXPECT_EQ(sourceTooltip(selaB, 2, 0), "Analog In 1" + legend);
    const SourceNameContext selaA{device_ids::selaA, 0, false};
    // On a Sela-A the digital strips start at 4, so strip 3 stays without a legend although its
    // source is digital.
    EXPECT_EQ(sourceTooltip(selaA, 3, 5), "Digital In 1 Right");
    EXPECT_EQ(sourceTooltip(selaA, 4, 5), "Digital In 1 Right" + legend);
    // No legend is expected on a Zephra 8, even with a digital source on a digital strip.
    EXPECT_EQ(sourceTooltip({device_ids::zephra8, 0, false}, 9, 9), "Digital In 1 Right");
    EXPECT_EQ(sourceTooltip({device_ids::tesselE, 0, false}, 16, 16), "OLink In 1");
    // A Tessel-e without a unit is digital from strip 0, while its OLink strip 16 above has no
    // legend.
    EXPECT_EQ(sourceTooltip({device_ids::tesselE, 0, false}, 0, 0), "Digital In 1 Left" + legend);
}

TEST(SourceNames, LockStatusPerCard)
{
    // The block carries lock states in two forms with opposite polarity. Both are set to the same
    // picture, first pair unlocked and second pair locked, so the expected results read alike
    // across the cards.
    SharedControlsBlock block;
    block.setDigitalInPairStatus(0, 1); // pair 0 unlocked, the others locked
    // A set bit means locked here, so bit 0 is the unlocked pair and bit 1 the locked one.
    block.setZephraDigitalInLocks(0b10);
    struct Case
    {
        const char* card;
        SourceNameContext context;
        uint32_t source;
        // Neutral is expected for inputs without a lock, such as analog and OLink; Unchanged is
        // expected for the OT-TB and Zephra(n) rows.
        SourceLock status;
    };
    using enum SourceLock;
    // Both halves of a pair share its state. On a Tessel-e, source 1 is the right half of pair 0
    // (1 / 2 = 0) and source 2 the left half of pair 1. On a Zephra 16 the bit counts from the
    // first digital pair: source 18 is pair 9, and 9 - 8 gives bit 1.
    const Case cases[] = {
        {"Zephra 8 analog", {device_ids::zephra8, 0, false}, 7, Neutral},
        {"Zephra 8 DI1", {device_ids::zephra8, 0, false}, 8, Unlocked},
        {"Zephra 8 DI2", {device_ids::zephra8, 0, false}, 10, Locked},
        {"Zephra 16 analog", {device_ids::zephra16, 0, false}, 15, Neutral},
        {"Zephra 16 pair 8 -> bit 0", {device_ids::zephra16, 0, false}, 16, Unlocked},
        {"Zephra 16 pair 9 -> bit 1", {device_ids::zephra16, 0, false}, 18, Locked},
        {"OT-TB", {device_ids::otTB, 0, false}, 3, Unchanged},
        {"Zephra(n)", {device_ids::zephraN, 0, false}, 3, Unchanged},
        {"Sela-B analog", {device_ids::selaB, 0, false}, 1, Neutral},
        {"Sela-B DI1", {device_ids::selaB, 0, false}, 2, Unlocked},
        {"Sela-B DI2", {device_ids::selaB, 0, false}, 4, Locked},
        {"Sela-A analog", {device_ids::selaA, 0, false}, 3, Neutral},
        {"Sela-A DI1", {device_ids::selaA, 0, false}, 5, Unlocked},
        {"Tessel-e DI1", {device_ids::tesselE, 0, false}, 1, Unlocked},
        {"Tessel-e DI2", {device_ids::tesselE, 0, false}, 2, Locked},
        {"Tessel-e OLink", {device_ids::tesselE, 0, false}, 16, Neutral},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sourceLockStatus(c.context, c.source, block), c.status) << c.card;
}

TEST(OutputPairLabels, EveryCardKind)
{
    struct Case
    {
        const char* card;
        // The unit shifts the digital outputs: "Digital Out 1" is pair 0 on a Tessel-e alone, pair
        // 4 with a Zephra 8 and pair 8 with a Zephra 16.
        uint16_t device, unit;
        // Zero-based. An analog pair p covers outputs 2p + 1 and 2p + 2, so pair 3 reads 7 and 8;
        // digital pairs restart at 1 after the last analog pair.
        int pair;
        const char* caption;
        // Without the click hint, which is appended when the row is compared.
        const char* tooltip;
    };
    const char* click = "\n\nClick to select current output.";
    const Case cases[] = {
        {"Sela-B analog", device_ids::selaB, 0, 0, "1  AOut  2", "Analog Out 1+2"},
        {"Sela-B digital", device_ids::selaB, 0, 1, "Digital Out 1", "Digital Out 1 Left+Right"},
        {"Sela-B digital 2", device_ids::selaB, 0, 2, "Digital Out 2", "Digital Out 2 Left+Right"},
        {"Sela-A", device_ids::selaA, 0, 1, "3  AOut  4", "Analog Out 3+4"},
        {"Sela-A digital", device_ids::selaA, 0, 2, "Digital Out 1", "Digital Out 1 Left+Right"},
        {"Zephra 8", device_ids::zephra8, 0, 3, "7  AOut  8", "Analog Out 7+8"},
        {"Zephra 8 digital", device_ids::zephra8, 0, 4, "Digital Out 1", "Digital Out 1 Left+Right"},
        {"Zephra 16", device_ids::zephra16, 0, 7, "15  AOut  16", "Analog Out 15+16"},
        {"Zephra 16 digital", device_ids::zephra16, 0, 8, "Digital Out 1", "Digital Out 1 Left+Right"},
        {"Zephra(n)", device_ids::zephraN, 0, 15, "31  AOut  32", "Analog Out 31+32"},
        {"Tessel-e + Zephra 8", device_ids::tesselE, unit_ids::zephra8, 4, "Digital Out 1",
         "Digital Out 1 Left+Right"},
        {"Tessel-e + Zephra 16", device_ids::tesselE, unit_ids::zephra16, 7, "15  AOut  16",
         "Analog Out 15+16"},
        {"Tessel-e + Zephra 16 digital", device_ids::tesselE, unit_ids::zephra16, 8, "Digital Out 1",
         "Digital Out 1 Left+Right"},
        {"Tessel-e alone", device_ids::tesselE, 0, 0, "Digital Out 1", "Digital Out 1 Left+Right"},
        {"Tessel-e alone 2", device_ids::tesselE50, 0, 1, "Digital Out 2", "Digital Out 2 Left+Right"},
        {"OT-TB alone", device_ids::otTB, 0, 0, "Digital Out 1", "Digital Out 1 Left+Right"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.card);
        const OutputPairLabel label = labelOutputPair(c.device, c.unit, c.pair);
        EXPECT_EQ(label.caption, c.caption);
        EXPECT_EQ(label.tooltip, std::string(c.tooltip) + click);
    }
}

} // namespace
} // namespace orva
