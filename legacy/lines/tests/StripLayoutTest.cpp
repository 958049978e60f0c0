/*
 * Checks the rules that arrange the strips and the sections of the adapter strip: which lines get
 * a strip and of what kind, where it goes, and where a column, title or group box begins or ends.
 * The answers depend on line or control ids together with card traits, so the tests set up a few
 * card models and run tables of cases over them. The last test covers the numbering that ties a
 * widget's id to its control in both directions.
 */
#include "orva/legacy/lines/StripLayout.h"

#include "orva/platform/MultimediaMixer.h"

#include <gtest/gtest.h>

namespace orva::legacy::lines
{
namespace
{

// Four record destinations decide where the second row of record strips begins in the placement
// table.
CardTraits orvaTwoA()
{
    CardTraits card;
    card.orvaTwoFamily = card.orvaTwoA = true;
    card.recordDestinations = 4;
    return card;
}

// Rate converters come with the e50 variant only, so one flag sets both traits.
CardTraits tesselE(bool extended, bool e50 = false)
{
    CardTraits card;
    card.tesselE = true;
    card.tesselE50 = e50;
    card.rateConverters = e50;
    card.extendedRouting = extended;
    card.recordDestinations = 8;
    return card;
}

TEST(LineKinds, ComponentTypesToStrips)
{
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_UNDEFINED), LineKind::adapter);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_WAVEIN), LineKind::record);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT), LineKind::play);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), LineKind::output);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL), LineKind::playMixSource);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_SRC_LINE), LineKind::monitorSource);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_DIGITAL), LineKind::olink);
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_LINE), LineKind::converter);
    // A component type without a strip kind gives an empty optional rather than a default kind.
    EXPECT_EQ(lineKindOf(MIXERLINE_COMPONENTTYPE_DST_HEADPHONES), std::nullopt);
}

TEST(LineKinds, WhichLinesGetAStrip)
{
    // The same number 110 is refused with bit 16 set and accepted with bit 21 set instead, while
    // 100 passes with bit 16 set. Both the number and that bit matter.
    EXPECT_FALSE(lineHasStrip(0x10000 + 110));
    EXPECT_TRUE(lineHasStrip(0x200000 + 110));
    EXPECT_TRUE(lineHasStrip(109));
    EXPECT_TRUE(lineHasStrip(0x10000 + 100));
    // 0x10064 is 0x10000 + 100: the low part is the line id, bit 16 the shift flag.
    EXPECT_EQ(lineIdOf(0x10064), 100u);
    EXPECT_TRUE(lineIsShifted(0x10064));
}

TEST(StripPlacement, LineKindsTimesCards)
{
    const struct
    {
        const char* name;
        LineKind kind;
        uint32_t lineId;
        int index;
        int sources;
        CardTraits card;
        StripPlacement placement;
    } cases[] = {
        {"adapter", LineKind::adapter, 48, 0, 0, orvaTwoA(), {104, 8, false}},
        {"olink", LineKind::olink, 49, 0, 0, tesselE(true), {104, 8, false}},
        {"converter", LineKind::converter, 50, 0, 0, tesselE(true), {104, 8, false}},
        {"record", LineKind::record, 52, 2, 0, orvaTwoA(), {104, 8, false}},
        {"record second row", LineKind::record, 56, 4, 0, orvaTwoA(), {8, 8, true}},
        {"play", LineKind::play, 68, 0, 0, orvaTwoA(), {104, 296, false}},
        {"output, few sources", LineKind::output, 0, 0, 12, orvaTwoA(), {104, 150, false}},
        {"output, many sources", LineKind::output, 0, 0, 13, orvaTwoA(), {104, 360, false}},
        {"output, extended routing", LineKind::output, 0, 0, 40, tesselE(true), {104, 234, false}},
        {"play-mix source", LineKind::playMixSource, 100, 0, 0, orvaTwoA(), {46, 8, false}},
        {"play-mix source 3", LineKind::playMixSource, 103, 0, 0, orvaTwoA(), {46, 113, false}},
        {"monitor record source", LineKind::monitorSource, 52, 0, 0, tesselE(true), {46, 8, false}},
        {"monitor play source", LineKind::monitorSource, 68, 0, 0, tesselE(true), {46, 120, false}},
    };
    for (const auto& c : cases)
    {
        const StripPlacement placement = stripPlacement(c.kind, 100, c.lineId, c.index, c.sources, c.card);
        EXPECT_EQ(placement.x, c.placement.x) << c.name;
        EXPECT_EQ(placement.top, c.placement.top) << c.name;
        // The flag tells the caller to restart its running x; without it the strips after the
        // wrapped one would carry on from the old cursor.
        EXPECT_EQ(placement.resetsCursor, c.placement.resetsCursor) << c.name;
    }
}

TEST(SectionRules, ColumnsTitlesAndTheirCards)
{
    for (uint32_t id : {42u, 59u, 107u, 130u, 142u, 154u, 167u, 179u, 197u})
        EXPECT_TRUE(startsNewColumn(id)) << id;
    EXPECT_FALSE(startsNewColumn(16));

    CardTraits tessel;
    tessel.tessel = true;
    tessel.olinkModule[0] = 2;
    tessel.olinkModule[1] = 1;
    CardTraits pico;
    pico.pico = pico.orvaTwoFamily = true;
    pico.olinkModule[1] = 2;

    EXPECT_EQ(sectionTitle(16, pico), "Sample Clock");
    // An empty string is a section with a blank title, whereas nullopt means that no section
    // starts at this control.
    EXPECT_EQ(sectionTitle(59, pico), "");
    EXPECT_EQ(sectionTitle(17, pico), std::nullopt);
    // The same control can have different titles: 154 is plain "OLink" on the tessel card but
    // "OLink 2" on the pico, and 117 has a title only on the tessel here.
    EXPECT_EQ(sectionTitle(117, tessel), "OLink 1");
    EXPECT_EQ(sectionTitle(117, pico), std::nullopt);
    EXPECT_EQ(sectionTitle(154, tessel), "OLink");
    EXPECT_EQ(sectionTitle(154, pico), "OLink 2");
    EXPECT_EQ(sectionTitle(136, tessel), "Digital I/O 2");
    EXPECT_EQ(sectionTitle(136, pico), std::nullopt);
    EXPECT_EQ(sectionTitle(173, tessel), std::nullopt);
    EXPECT_EQ(sectionTitle(185, pico), "Digital I/O 4");
    EXPECT_EQ(sectionTitle(131, tessel), std::nullopt);
}

// The control that closes a box moves with the controls a card has. For tesselE it is 33 without
// extended routing, 37 with it, and 38 once the e50 variant is set as well.
TEST(SectionRules, GroupBoxesByCard)
{
    CardTraits tessel;
    tessel.tessel = true;
    CardTraits ottb;
    ottb.ottb = true;
    ottb.olinkModule[1] = 2;
    const struct
    {
        uint32_t id;
        CardTraits card;
        bool closes;
    } cases[] = {{22, CardTraits{}, true},
                 {19, orvaTwoA(), true},
                 {19, tessel, false},
                 {33, tessel, true},
                 {33, tesselE(false), true},
                 {33, tesselE(true), false},
                 {37, tesselE(true), true},
                 {37, tesselE(true, true), false},
                 {37, ottb, true},
                 {38, tesselE(true, true), true},
                 {38, tesselE(true), false},
                 {56, orvaTwoA(), true},
                 {55, orvaTwoA(), false},
                 {94, tessel, true},
                 {94, tesselE(true, true), false},
                 {94, ottb, true},
                 {172, ottb, true},
                 {135, ottb, false},
                 {23, tessel, false}};
    for (const auto& c : cases)
        EXPECT_EQ(closesSection(c.id, c.card), c.closes) << c.id;
}

TEST(WidgetIds, EveryIdDecodesBackToItsControl)
{
    // Decoding each id back to its own pair also proves that no two pairs share an id. The
    // sub-index runs to 15 because it fills the low four bits.
    for (uint32_t control = 0; control < 270; ++control)
        for (int sub = 0; sub < 16; ++sub)
        {
            const uint32_t id = widgetId(control, sub);
            ASSERT_EQ(controlIdOfWidget(id), control);
            ASSERT_EQ(subIndexOfWidget(id), sub);
        }
    // 0x2000 + 18 * 16 + 0 = 0x2120.
    EXPECT_EQ(widgetId(18, 0), 0x2120u);
    // Bits above the control number are dropped: 0x1012 counts as 0x12, which is 18 again.
    EXPECT_EQ(widgetId(0x1012, 3), 0x2123u);
    EXPECT_EQ(lineTitleId(52), 952u);
}

} // namespace
} // namespace orva::legacy::lines
