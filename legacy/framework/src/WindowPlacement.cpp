/*
 * Keeps window rectangles in the profile and corrects them when they are used again. The main
 * window is read with the created rectangle as fallback and clamped to the screen in a separate
 * step, whereas a child's rectangle is clamped during reading. Child values sit in a section
 * derived from the window title, which reading and writing must derive alike.
 */
#include "orva/legacy/framework/WindowPlacement.h"

#include <algorithm>

namespace orva::legacy
{

WindowRect keepMainWindowOnScreen(WindowRect window, const WindowRect& screen)
{
    const int right = screen.x + screen.width - mainWindowScreenMargin;
    const int bottom = screen.y + screen.height - mainWindowScreenMargin;
    // The screen's own edge is applied last, so it wins when the screen is smaller than the
    // margin.
    window.x = std::max(screen.x, std::min(window.x, right));
    window.y = std::max(screen.y, std::min(window.y, bottom));
    // The screen limit is applied after the minimum: on a screen 300 wide the result is never
    // above 300.
    window.width = std::min(std::max(window.width, mainWindowMinimumWidth), screen.width);
    window.height = std::min(std::max(window.height, mainWindowMinimumHeight), screen.height);
    return window;
}

WindowRect readMainWindowRect(const Profile& profile, const WindowRect& created)
{
    return {profile.getInt("", "WindowX", created.x), profile.getInt("", "WindowY", created.y),
            profile.getInt("", "WindowCX", created.width), profile.getInt("", "WindowCY", created.height)};
}

void writeMainWindowRect(Profile& profile, const WindowRect& window)
{
    profile.writeInt("", "WindowX", window.x);
    profile.writeInt("", "WindowY", window.y);
    profile.writeInt("", "WindowCX", window.width);
    profile.writeInt("", "WindowCY", window.height);
}

std::string placementSection(const std::string& title)
{
    return title.substr(0, std::min(title.size(), placementSectionLength));
}

ChildPlacement readChildPlacement(const Profile& profile, const std::string& title, int naturalWidth,
                                  int naturalHeight, int minimumWidth, int minimumHeight)
{
    const std::string section = placementSection(title);
    ChildPlacement placement;
    placement.showCommand = profile.getInt(section, "ShowCmd", 1);
    if (placement.showCommand != 1)
        return placement;
    // A missing x means no rectangle was kept, and move stays unset.
    const int x = profile.getInt(section, "WindowX", notStored);
    if (x == notStored)
        return placement;
    const int y = profile.getInt(section, "WindowY", notStored);
    const int width = profile.getInt(section, "WindowCX", notStored);
    const int height = profile.getInt(section, "WindowCY", notStored);
    // Judged on the stored sizes, before clamping hides a negative or missing one.
    placement.resize = width >= 0 && height >= 0;
    // With natural width 400 and minimum 160, a stored 900 gives 400 and a stored 0 gives 160.
    placement.move =
        WindowRect{std::max(0, x), std::max(0, y), std::max(std::min(width, naturalWidth), minimumWidth),
                   std::max(std::min(height, naturalHeight), minimumHeight)};
    return placement;
}

void writeChildPlacement(Profile& profile, const std::string& title, ShowCommand show,
                         const WindowRect& frame)
{
    const std::string section = placementSection(title);
    profile.writeInt(section, "ShowCmd", static_cast<int>(show));
    if (show != ShowCommand::Normal)
        return;
    profile.writeInt(section, "WindowX", frame.x);
    profile.writeInt(section, "WindowY", frame.y);
    profile.writeInt(section, "WindowCX", frame.width);
    profile.writeInt(section, "WindowCY", frame.height);
}

} // namespace orva::legacy
