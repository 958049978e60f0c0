/*
 * Checks the fader's arithmetic without a component: pointer to position, position to knob, tick
 * marks and key codes. The law keeps range, position and ticks, while the geometry is passed in
 * with the calls that need it.
 */
#include "orva/legacy/controls/FaderLaw.h"

#include "orva/legacy/controls/ScrollCodes.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

// Fader width and height, then knob width and height.
constexpr FaderGeometry strip{17, 143, 15, 21};

TEST(FaderLawTest, ADragFromTopToBottomSpansTheRange)
{
    FaderLaw law;
    law.setRange(0, 139);
    struct Case
    {
        int y;
        int position;
    };
    // The knob travels 143 - 21 = 122 pixels. At y 71 the pointer is 61 pixels below the top mark,
    // and integer division gives 139 - 69 = 70.
    const Case cases[] = {
        {-40, 139}, // above the travel counts as the top
        {10, 139},  // the top end mark (knob height / 2)
        {11, 138},
        {143 - 10, 0}, // the bottom end mark
        {300, 0},      // below the fader
        {10 + 61, 139 - 61 * 139 / 122},
    };
    for (const Case& c : cases)
        EXPECT_EQ(law.positionForPointer(c.y, strip), c.position) << "y " << c.y;
}

TEST(FaderLawTest, TheKnobStandsForThePositionWithinItsMargins)
{
    FaderLaw law;
    law.setRange(0, 139);
    law.resized(strip);
    EXPECT_EQ(law.knobLeft(), 17 / 2 - 15 / 2);
    EXPECT_EQ(law.knobTop(), 143 - 21 - 2);

    struct Case
    {
        int position;
        int top;
    };
    // Position 70 is 69 below the maximum, so the knob stands at 122 * 69 / 139 = 60. The ends are
    // held to 2 and 120 to keep the margins.
    const Case cases[] = {{139, 2}, {0, 120}, {70, 122 * 69 / 139}, {-10, 120}, {500, 2}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(law.setPosition(c.position, strip));
        EXPECT_EQ(law.knobTop(), c.top) << c.position;
        // The position is kept as given, even -10 or 500; the limits apply to the knob alone.
        EXPECT_EQ(law.position(), c.position);
    }
}

TEST(FaderLawTest, WithoutARangeNothingMovesAndTicksStopAtFive)
{
    FaderLaw law;
    law.resized(strip);
    const int top = law.knobTop();
    EXPECT_FALSE(law.setPosition(50, strip));
    EXPECT_FALSE(law.addTick(24, strip));
    EXPECT_EQ(law.knobTop(), top);
    EXPECT_EQ(law.position(), 0);

    law.setRange(0, 100);
    for (int tick : {24, 48, 72, 90, 96})
        EXPECT_TRUE(law.addTick(tick, strip));
    EXPECT_FALSE(law.addTick(10, strip));
    EXPECT_EQ(law.tickCount(), 5);
    // Ticks count from the top: 24 of 100 gives 29 pixels, plus half a knob height is 39.
    EXPECT_EQ(law.tickY(0), 24 * 122 / 100 + 10);
}

TEST(FaderLawTest, KeysSendTheirScrollCodes)
{
    struct Case
    {
        FaderKey key;
        std::optional<int> code;
    };
    const Case cases[] = {
        {FaderKey::PageUp, scroll::pageUp},  {FaderKey::PageDown, scroll::pageDown},
        {FaderKey::End, scroll::bottom},     {FaderKey::Home, scroll::top},
        {FaderKey::Left, scroll::lineUp},    {FaderKey::Up, scroll::lineUp},
        {FaderKey::Right, scroll::lineDown}, {FaderKey::Down, scroll::lineDown},
        {FaderKey::Other, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faderScrollCodeForKey(c.key), c.code) << static_cast<int>(c.key);
}

} // namespace
} // namespace orva::legacy
