#pragma once

// The geometry and input rules of the vertical fader: where the knob sits for a position, where a
// tick line goes, what position a drag reports and which scroll code each key sends.

#include <array>
#include <optional>

namespace orva::legacy
{

struct FaderGeometry
{
    int width = 0;
    int height = 0;
    int knobWidth = 0;
    int knobHeight = 0;
};

class FaderLaw
{
public:
    static constexpr int maximumTicks = 5;

    void setRange(int minimum, int maximum);
    // Stores the position and moves the knob; false (nothing changes) while the maximum is 0.
    bool setPosition(int position, const FaderGeometry& geometry);
    // Adds a tick line; false beyond the fifth tick or while the maximum is 0.
    bool addTick(int position, const FaderGeometry& geometry);
    // Knob placement after a size change, before any position arrives.
    void resized(const FaderGeometry& geometry);

    // The position a pointer at height y (from the top) stands for.
    int positionForPointer(int y, const FaderGeometry& geometry) const;

    int minimum() const { return rangeMinimum; }
    int maximum() const { return rangeMaximum; }
    int position() const { return currentPosition; }
    int knobLeft() const { return left; }
    int knobTop() const { return top; }
    int tickCount() const { return ticks; }
    int tickY(int index) const { return tickLines[static_cast<size_t>(index)]; }

private:
    int rangeMinimum = 0;
    int rangeMaximum = 0;
    int currentPosition = 0;
    int left = 0;
    int top = 0;
    std::array<int, maximumTicks> tickLines{};
    int ticks = 0;
};

enum class FaderKey
{
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Up,
    Right,
    Down,
    Other
};

// The scroll code a key sends, none for keys the fader ignores.
std::optional<int> faderScrollCodeForKey(FaderKey key);

} // namespace orva::legacy
