#pragma once

// Where windows go when the program starts and what is kept of them when it ends: the main
// window's rectangle kept on screen, and each child frame's placement in the profile section named
// by its title.

#include "orva/legacy/framework/Profile.h"

#include <optional>
#include <string>

namespace orva::legacy
{

struct WindowRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Keeps the top-left corner at least this far inside the screen's right and bottom edges.
inline constexpr int mainWindowScreenMargin = 150;
// The smallest main window that still shows its menu bar, a frame and the status bar.
inline constexpr int mainWindowMinimumWidth = 320;
inline constexpr int mainWindowMinimumHeight = 240;

// The size goes within [minimum, screen] (the screen wins on a smaller one), so that a damaged
// profile never opens a window too small to use or larger than the screen.
WindowRect keepMainWindowOnScreen(WindowRect window, const WindowRect& screen);

// The main window's rectangle from the empty section ("WindowX" … "WindowCY"), each value
// defaulting to the created window's.
WindowRect readMainWindowRect(const Profile& profile, const WindowRect& created);
void writeMainWindowRect(Profile& profile, const WindowRect& window);

enum class ShowCommand
{
    Normal = 1,
    Minimised = 2,
    Maximised = 3
};

// How a child frame comes back: the show state, and where it moves when a position was kept.
struct ChildPlacement
{
    int showCommand = 1;
    std::optional<WindowRect> move;
    // False when the kept size was negative: the frame moves and keeps the size it has.
    bool resize = false;
};

inline constexpr int notStored = -32767;
// Section names are titles cut to this length.
inline constexpr size_t placementSectionLength = 80;

std::string placementSection(const std::string& title);

// `natural` is the size the frame's view laid out; a kept size larger than it is reduced to it, and
// one below the frame's `minimum` (a damaged profile) is raised to that.
ChildPlacement readChildPlacement(const Profile& profile, const std::string& title, int naturalWidth,
                                  int naturalHeight, int minimumWidth, int minimumHeight);
// `frame` is relative to the area the child frames live in.
void writeChildPlacement(Profile& profile, const std::string& title, ShowCommand show,
                         const WindowRect& frame);

} // namespace orva::legacy
