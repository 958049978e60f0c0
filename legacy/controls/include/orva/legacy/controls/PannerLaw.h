#pragma once

// The pan control's rules: positions -64 (left) to 64 (right), where its line stands, the text its
// value box shows, and what a pointer or key reports.

#include <optional>
#include <string>

namespace orva::legacy
{

inline constexpr int pannerLeft = -64;
inline constexpr int pannerRight = 64;

// "<L>", "<R>", "<C>", else "L5" or "R12".
std::string pannerText(int position);

// The x of the 2-pixel position line in a panner w pixels wide, kept within 2 … w − 4.
int pannerLineX(int position, int width);

// The caret stands where the line does, at least 1 and at most w − 2.
int pannerCaretX(int position, int width);

// The position a pointer at x stands for.
int pannerPositionForPointer(int x);

enum class PannerKey
{
    Home,
    Left,
    Right,
    Other
};

struct PannerKeyAction
{
    int code = 0;
    // Set when the key also names a position (Home: the centre).
    std::optional<int> position;
};

std::optional<PannerKeyAction> pannerActionForKey(PannerKey key);

} // namespace orva::legacy
