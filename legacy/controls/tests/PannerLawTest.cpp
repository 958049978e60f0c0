/*
 * Checks the panner's arithmetic without a component: the buddy text, the columns of line and
 * caret, and the positions that pointer and keys report. Positions run from -64 at the left to 64
 * at the right.
 */
#include "orva/legacy/controls/PannerLaw.h"

#include "orva/legacy/controls/ScrollCodes.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

TEST(PannerLawTest, TheBuddyTextNamesSideAndAmount)
{
    // Values beyond the ends read like the ends, while -63 still shows its number.
    const std::pair<int, const char*> cases[] = {{0, "<C>"},  {-5, "L5"},   {5, "R5"},     {-64, "<L>"},
                                                 {64, "<R>"}, {-63, "L63"}, {-100, "<L>"}, {90, "<R>"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(pannerText(position), text) << position;
}

TEST(PannerLawTest, TheLineAndCaretStayInsideThePanner)
{
    // 64 pixels wide: two steps per pixel.
    EXPECT_EQ(pannerLineX(-64, 64), 2);
    EXPECT_EQ(pannerLineX(0, 64), 31);
    EXPECT_EQ(pannerLineX(64, 64), 60);
    EXPECT_EQ(pannerCaretX(64, 64), 60);
    // Wider than 128 pixels: one step per pixel, no division by zero.
    EXPECT_EQ(pannerLineX(0, 200), 63);
    // In so narrow a panner the left margin of 2 wins over the right limit.
    EXPECT_EQ(pannerCaretX(64, 4), 2);
}

TEST(PannerLawTest, PointerAndKeysReportPositions)
{
    // Column 15 is the centre, and a pixel counts as one step.
    EXPECT_EQ(pannerPositionForPointer(15), 0);
    EXPECT_EQ(pannerPositionForPointer(0), -15);
    EXPECT_EQ(pannerPositionForPointer(200), 64);
    EXPECT_EQ(pannerPositionForPointer(-200), -64);

    const auto home = pannerActionForKey(PannerKey::Home);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->code, scroll::endScroll);
    EXPECT_EQ(home->position, 0);
    EXPECT_EQ(pannerActionForKey(PannerKey::Left)->code, scroll::lineUp);
    EXPECT_EQ(pannerActionForKey(PannerKey::Right)->code, scroll::lineDown);
    EXPECT_FALSE(pannerActionForKey(PannerKey::Other));
}

} // namespace
} // namespace orva::legacy
