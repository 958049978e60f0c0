/*
 * Decides when a tip appears and goes, but leaves the timer and the drawing to the caller. Pointer
 * positions, presses and the time go in, and show, hide or none comes out. msUntilDue tells how
 * long to wait before delayEnded can answer with show.
 */
#include "orva/app/TooltipTiming.h"

namespace orva::app
{

TooltipTiming::Action TooltipTiming::pointerOver(const void* target, const juce::String& tip,
                                                 juce::Point<int> screenPosition, uint32_t nowMs)
{
    const bool otherTip = target != currentTarget || tip != currentTip;
    // Movement within restRadius leaves restingAt where it was, so a slow drift adds up until it
    // counts as moving on.
    const bool movedOn = target != currentTarget || restingAt.getDistanceFrom(screenPosition) > restRadius;
    currentTarget = target;
    currentTip = tip;
    pointer = screenPosition;
    if (otherTip || movedOn)
    {
        restingAt = screenPosition;
        restingSince = nowMs;
    }
    // A released button brings the tip back as a change of text; only moving on ends the dismissal.
    if (movedOn)
        dismissed = false;
    if (shown)
    {
        if (tip.isEmpty())
            return hide(nowMs);
        return otherTip ? show() : Action::none;
    }
    waiting = tip.isNotEmpty() && !dismissed;
    // Shortly after one tip was hidden, the next target shows its tip without the usual delay.
    if (waiting && otherTip && hiddenAt && nowMs - *hiddenAt < followOnMs)
        return show();
    return Action::none;
}

TooltipTiming::Action TooltipTiming::pressed(uint32_t nowMs)
{
    dismissed = true;
    waiting = false;
    return shown ? hide(nowMs) : Action::none;
}

TooltipTiming::Action TooltipTiming::delayEnded(uint32_t nowMs)
{
    const std::optional<uint32_t> due = msUntilDue(nowMs);
    return due && *due == 0 ? show() : Action::none;
}

std::optional<uint32_t> TooltipTiming::msUntilDue(uint32_t nowMs) const
{
    if (!waiting || shown)
        return std::nullopt;
    // Unsigned subtraction stays right when the clock wraps: from 0xfffffff0 to 0x10 gives 32 ms.
    const uint32_t rested = nowMs - restingSince;
    return rested >= delayMs ? 0 : delayMs - rested;
}

TooltipTiming::Action TooltipTiming::show()
{
    shown = true;
    waiting = false;
    return Action::show;
}

TooltipTiming::Action TooltipTiming::hide(uint32_t nowMs)
{
    shown = false;
    waiting = false;
    hiddenAt = nowMs;
    return Action::hide;
}

} // namespace orva::app
