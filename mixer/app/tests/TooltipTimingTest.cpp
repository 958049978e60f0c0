#include "orva/app/TooltipTiming.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

using Action = TooltipTiming::Action;

// Two components with tips and one without, as the pointer finds them.
const int components[3] = {};
const void* const faderTarget = &components[0];
const void* const knobTarget = &components[1];
const void* const panelTarget = &components[2];

TEST(TooltipTiming, TheTipOfARestingPointerAppearsAfterTheDelay)
{
    // Across the millisecond counter's wrap.
    const uint32_t start = 0xFFFFFF00u;
    TooltipTiming timing;
    EXPECT_EQ(timing.pointerOver(faderTarget, "Fader", {100, 100}, start), Action::none);
    EXPECT_EQ(timing.msUntilDue(start), TooltipTiming::delayMs);
    // Jitter of the hand does not start the wait again.
    EXPECT_EQ(timing.pointerOver(faderTarget, "Fader", {108, 105}, start + 300), Action::none);
    EXPECT_EQ(timing.msUntilDue(start + 300), TooltipTiming::delayMs - 300);
    // A timer that fires early shows nothing yet.
    EXPECT_EQ(timing.delayEnded(start + 699), Action::none);
    EXPECT_EQ(timing.delayEnded(start + 700), Action::show);
    EXPECT_TRUE(timing.showing());
    EXPECT_EQ(timing.tip(), "Fader");
    EXPECT_EQ(timing.position(), juce::Point<int>(108, 105));
    EXPECT_FALSE(timing.msUntilDue(start + 700).has_value());
}

TEST(TooltipTiming, MovingOnStartsTheWaitAgainAndAComponentWithoutTipWaitsForNothing)
{
    TooltipTiming timing;
    timing.pointerOver(faderTarget, "Fader", {100, 100}, 0);
    // Farther than the resting radius: the delay counts from here.
    timing.pointerOver(faderTarget, "Fader", {113, 100}, 400);
    EXPECT_EQ(timing.msUntilDue(400), TooltipTiming::delayMs);
    timing.pointerOver(knobTarget, "Knob", {114, 100}, 600);
    EXPECT_EQ(timing.msUntilDue(600), TooltipTiming::delayMs);
    EXPECT_EQ(timing.pointerOver(panelTarget, "", {120, 100}, 800), Action::none);
    EXPECT_FALSE(timing.msUntilDue(800).has_value());
    EXPECT_EQ(timing.delayEnded(2000), Action::none);
    EXPECT_FALSE(timing.showing());
}

TEST(TooltipTiming, AShownTipGivesWayAtOnceAndComesBackAtOnceJustAfterItWent)
{
    TooltipTiming timing;
    timing.pointerOver(faderTarget, "Fader", {100, 100}, 0);
    ASSERT_EQ(timing.delayEnded(700), Action::show);
    // Moving within the component leaves the tip where it is.
    EXPECT_EQ(timing.pointerOver(faderTarget, "Fader", {140, 100}, 750), Action::none);
    EXPECT_EQ(timing.pointerOver(knobTarget, "Knob", {150, 100}, 800), Action::show);
    EXPECT_EQ(timing.tip(), "Knob");
    EXPECT_EQ(timing.position(), juce::Point<int>(150, 100));
    // Between two components (the one left, then the one entered) and over one without a tip.
    EXPECT_EQ(timing.pointerOver(nullptr, "", {160, 100}, 900), Action::hide);
    EXPECT_EQ(timing.pointerOver(panelTarget, "", {160, 100}, 900), Action::none);
    EXPECT_EQ(timing.pointerOver(faderTarget, "Fader", {170, 100}, 900 + TooltipTiming::followOnMs - 1),
              Action::show);
    EXPECT_EQ(timing.pointerOver(nullptr, "", {300, 100}, 1500), Action::hide);
    // Long after the last tip went: the delay again.
    EXPECT_EQ(timing.pointerOver(knobTarget, "Knob", {310, 100}, 1500 + TooltipTiming::followOnMs),
              Action::none);
    EXPECT_EQ(timing.msUntilDue(2000), TooltipTiming::delayMs);
}

TEST(TooltipTiming, AShownTipFollowsTheTextOfItsComponent)
{
    TooltipTiming timing;
    timing.pointerOver(knobTarget, "Center", {100, 100}, 0);
    ASSERT_EQ(timing.delayEnded(700), Action::show);
    EXPECT_EQ(timing.pointerOver(knobTarget, "64R", {100, 100}, 800), Action::show);
    EXPECT_EQ(timing.tip(), "64R");
    EXPECT_EQ(timing.pointerOver(knobTarget, "", {100, 100}, 900), Action::hide);
}

TEST(TooltipTiming, AClickSendsTheTipAwayUntilThePointerMovesOn)
{
    TooltipTiming timing;
    timing.pointerOver(faderTarget, "Fader", {100, 100}, 0);
    ASSERT_EQ(timing.delayEnded(700), Action::show);
    EXPECT_EQ(timing.pressed(800), Action::hide);
    // The button held (no tip) and released where it went down.
    timing.pointerOver(faderTarget, "", {100, 100}, 850);
    EXPECT_EQ(timing.pointerOver(faderTarget, "Fader", {101, 100}, 900), Action::none);
    EXPECT_FALSE(timing.msUntilDue(900).has_value());
    EXPECT_EQ(timing.delayEnded(5000), Action::none);
    // A wheel turn before the tip showed cancels the wait the same way.
    timing.pointerOver(faderTarget, "Fader", {130, 100}, 6000);
    EXPECT_EQ(timing.msUntilDue(6000), TooltipTiming::delayMs);
    EXPECT_EQ(timing.pressed(6100), Action::none);
    EXPECT_FALSE(timing.msUntilDue(6100).has_value());
    // Another component ends the dismissal at once.
    timing.pointerOver(knobTarget, "Knob", {131, 100}, 6200);
    EXPECT_EQ(timing.msUntilDue(6200), TooltipTiming::delayMs);
}

TEST(TooltipTiming, LeavingTheWindowsEndsTheWait)
{
    TooltipTiming timing;
    timing.pointerOver(faderTarget, "Fader", {100, 100}, 0);
    EXPECT_EQ(timing.pointerOver(nullptr, "", {-5, 100}, 300), Action::none);
    EXPECT_FALSE(timing.msUntilDue(300).has_value());
    EXPECT_EQ(timing.delayEnded(700), Action::none);
}

} // namespace
} // namespace orva::app
