#pragma once

#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/platform/NotificationIcon.h"
#include "orva/tray/gui/DescriptorWatch.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

namespace orva::tray
{

// The tray menu's commands.
inline constexpr int commandSettings = 40001;
inline constexpr int commandDismiss = 40002;
inline constexpr int commandExit = 40003;

inline constexpr const char* trayTipText = "Orva Mixer\nKeyboard control of the Orva Mixer Volumes";

// The notification icon: a double click starts the mixer, a right click opens the menu. The icon is
// the platform's own window rather than a component on the desktop, so nothing of it runs while
// nobody touches it.
class TrayIcon
{
public:
    // The menu's events are read through `windowEvents`.
    TrayIcon(desktop::QueuedWindowEvents& windowEvents, std::function<void()> onDoubleClick,
             std::function<void(int command)> onCommand);

    bool shown() const { return icon != nullptr; }

    // The icon drawn at a size, as 0xAARRGGBB pixels row by row.
    static std::vector<uint32_t> iconPixels(int size);

private:
    void showMenu(int x, int y);

    desktop::QueuedWindowEvents& windowEvents;
    std::function<void()> onDoubleClick;
    std::function<void(int)> onCommand;
    std::unique_ptr<platform::NotificationIcon> icon;
    std::unique_ptr<DescriptorWatch> watch;
    std::unique_ptr<juce::Component> menuOwner;
};

} // namespace orva::tray
