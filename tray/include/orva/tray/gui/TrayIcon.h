#pragma once

#include <functional>
#include <juce_gui_extra/juce_gui_extra.h>
#include <memory>

namespace orva::tray
{

// The tray menu's commands.
inline constexpr int commandSettings = 40001;
inline constexpr int commandDismiss = 40002;
inline constexpr int commandExit = 40003;

inline constexpr const char* trayTipText = "Orva Mixer\nKeyboard control of the Orva Mixer Volumes";

// The notification icon: a double click starts the mixer, a right click opens the menu.
class TrayIcon : public juce::SystemTrayIconComponent, public juce::SettableTooltipClient
{
public:
    TrayIcon(std::function<void()> onDoubleClick, std::function<void(int command)> onCommand);

    // The icon, drawn at the size the notification area gives it.
    static juce::Image iconImage(int size);

    void mouseDoubleClick(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    // The tip shows while the pointer rests on the icon; no tooltip window lives otherwise, as its
    // timer would wake the program when nothing happens.
    void mouseEnter(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;

private:
    std::function<void()> onDoubleClick;
    std::function<void(int)> onCommand;
    std::unique_ptr<juce::TooltipWindow> tip;
};

} // namespace orva::tray
