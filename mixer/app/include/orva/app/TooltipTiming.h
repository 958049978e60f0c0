#pragma once

// When a tooltip appears, changes and goes, decided from the pointer's own events, so that nothing
// runs while the pointer rests: the tip of what the pointer rests on appears after a delay; while a
// tip shows, or just after it went, the next one replaces it at once; a click or a turn of the wheel
// sends it away until the pointer moves on. These are the rules of JUCE's TooltipWindow, which finds
// the same by asking the X server where the pointer is eight times a second, and its desktop ten
// times more for the sake of its listener.

#include <cstdint>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace orva::app
{

class TooltipTiming
{
public:
    static constexpr uint32_t delayMs = 700;
    // A tip that went this recently is followed at once by the next one.
    static constexpr uint32_t followOnMs = 500;
    // The pointer rests while it stays this close to where it stopped.
    static constexpr int restRadius = 12;

    enum class Action
    {
        none,
        show, // show tip() at position()
        hide
    };

    // The pointer is over `target` (null: over none of the program's windows), whose tip is `tip`
    // (empty when it has none or a button is held).
    Action pointerOver(const void* target, const juce::String& tip, juce::Point<int> screenPosition,
                       uint32_t nowMs);
    // A button went down or the wheel turned.
    Action pressed(uint32_t nowMs);
    // The delay the owner waited for (msUntilDue) is over.
    Action delayEnded(uint32_t nowMs);

    // How long until the resting pointer's tip is due; none when no tip waits.
    std::optional<uint32_t> msUntilDue(uint32_t nowMs) const;

    bool showing() const { return shown; }
    const juce::String& tip() const { return currentTip; }
    juce::Point<int> position() const { return pointer; }

private:
    Action show();
    Action hide(uint32_t nowMs);

    const void* currentTarget = nullptr;
    juce::String currentTip;
    juce::Point<int> pointer;
    juce::Point<int> restingAt;
    uint32_t restingSince = 0;
    bool shown = false;
    // A tip waits for the pointer to rest long enough.
    bool waiting = false;
    // Sent away by a click: no tip until the pointer moves on.
    bool dismissed = false;
    std::optional<uint32_t> hiddenAt;
};

} // namespace orva::app
