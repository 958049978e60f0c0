/*
 * Checks the functions that decide whether a card is accepted, what its model byte says about it
 * and which view shows a mixer line. They work on plain values, so the tests call them directly
 * without a driver. Card acceptance and model both come from the product id, while a view is
 * chosen from component types, with -1 for a line that no view shows.
 */
#include "orva/legacy/app/CardModel.h"

#include "orva/legacy/app/ViewTable.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

// Value-initialised, so the fields not passed in are zero and cannot influence a result by chance.
MIXERCAPSA caps(WORD mid, WORD pid, DWORD destinations)
{
    MIXERCAPSA c{};
    c.wMid = mid;
    c.wPid = pid;
    c.cDestinations = destinations;
    return c;
}

TEST(CardModelTest, OnlyOurCardsWithEnoughLinesQualify)
{
    struct Case
    {
        MIXERCAPSA caps;
        bool qualifies;
    };
    // Manufacturer 163 is required: 1 fails even with 40 destinations. For product id 2 the limit
    // lies at four lines, as 4 passes and 3 fails. 0x10E is refused like 14 and 0x106 accepted
    // like 6, so the bits above the low byte do not rescue a refused model.
    const Case cases[] = {
        {caps(163, 2, 4), true},    {caps(163, 2, 3), false},   {caps(1, 2, 40), false},
        {caps(163, 1, 40), false},  {caps(163, 14, 40), false}, {caps(163, 0x10E, 40), false},
        {caps(163, 17, 40), false}, {caps(163, 13, 40), true},  {caps(163, 0x106, 40), true},
        {caps(163, 18, 40), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isQualifyingCard(c.caps), c.qualifies) << c.caps.wMid << "/" << c.caps.wPid;
}

TEST(CardModelTest, PredicatesFollowTheModelByte)
{
    struct Case
    {
        uint8_t model;
        bool two, tessel, tesselSrc, tesselE, tesselESrc, tesselE50, ottb;
    };
    // The narrower predicates come on top of the wider ones: 8, 9 and 10 are all TesselE, 9 and 10
    // also TesselESRC, and 10 alone TesselE50. Model 14 still answers IsOTTB although a card with
    // that product id does not qualify.
    const Case cases[] = {
        {1, false, false, false, false, false, false, false},
        {2, true, false, false, false, false, false, false},
        {5, true, false, false, false, false, false, false},
        {6, false, true, false, false, false, false, false},
        {7, false, true, true, false, false, false, false},
        {8, false, false, false, true, false, false, false},
        {9, false, false, false, true, true, false, false},
        {10, false, false, false, true, true, true, false},
        {11, false, false, false, false, false, false, true},
        {14, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases)
    {
        const CardModel m(c.model);
        // The cast makes the trace print a number; a uint8_t would be streamed as a character.
        SCOPED_TRACE(static_cast<int>(c.model));
        EXPECT_EQ(m.IsOrvaTWO(), c.two);
        EXPECT_EQ(m.IsTessel(), c.tessel);
        EXPECT_EQ(m.IsTesselSRC(), c.tesselSrc);
        EXPECT_EQ(m.IsTesselE(), c.tesselE);
        EXPECT_EQ(m.IsTesselESRC(), c.tesselESrc);
        EXPECT_EQ(m.IsTesselE50(), c.tesselE50);
        EXPECT_EQ(m.IsOTTB(), c.ottb);
    }
    EXPECT_TRUE(CardModel(5).IsOrvaPico());
    // Only the low byte counts as the model, so 0x0304 becomes 4.
    EXPECT_TRUE(CardModel::of(caps(163, 0x0304, 5)).IsOrvaTWOC());
}

TEST(CardModelTest, OnlyKnownUnitIdsCount)
{
    // A known id comes back unchanged and an unknown one becomes 0, so 0 can be tested as "no
    // module".
    for (DWORD id : {1u, 2u, 38u, 39u})
        EXPECT_EQ(olinkModuleOrNone(id), id);
    for (DWORD id : {0u, 3u, 49u, 255u})
        EXPECT_EQ(olinkModuleOrNone(id), 0u);
    // Accepts a narrower set than olinkModuleOrNone: 38 passes both functions, while 1 is a known
    // module but no Zephra.
    EXPECT_EQ(zephraOrNone(38), 38u);
    EXPECT_EQ(zephraOrNone(1), 0u);
}

TEST(ViewTableTest, LinesGoToTheViewOfTheirType)
{
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_UNDEFINED), views::adapter);
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_WAVEIN), views::recordPlay);
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS), views::outputs);
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_DIGITAL), views::olink);
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_LINE), views::zephra);
    EXPECT_EQ(viewForDestination(MIXERLINE_COMPONENTTYPE_DST_HEADPHONES), -1);

    using T = DWORD;
    const T speakers = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, record = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    // The third argument is extended routing. It matters for a digital source under speakers,
    // which goes to Outputs without it and to no view with it; under a record destination the same
    // source type keeps its place in Outputs.
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, record, true), views::recordPlay);
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, speakers, false), views::outputs);
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, speakers, true), -1);
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, record, true), views::outputs);
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_LINE, speakers, true), views::outputs);
    EXPECT_EQ(viewForSource(MIXERLINE_COMPONENTTYPE_SRC_ANALOG, speakers, false), -1);
}

} // namespace
} // namespace orva::legacy
