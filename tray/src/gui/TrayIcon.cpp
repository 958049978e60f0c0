#include "orva/tray/gui/TrayIcon.h"

namespace orva::tray
{

TrayIcon::TrayIcon(std::function<void()> doubleClick, std::function<void(int)> command)
    : onDoubleClick(std::move(doubleClick)), onCommand(std::move(command))
{
    setSize(22, 22);
    setIconImage(iconImage(16), iconImage(16));
    setIconTooltip(trayTipText);
}

juce::Image TrayIcon::iconImage(int size)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    const float s = static_cast<float>(size);
    g.setColour(juce::Colour(0xff1f4e8c));
    g.fillRoundedRectangle(0.0f, 0.0f, s, s, s * 0.18f);
    // A loudspeaker with two sound waves.
    juce::Path speaker;
    speaker.startNewSubPath(s * 0.16f, s * 0.38f);
    speaker.lineTo(s * 0.32f, s * 0.38f);
    speaker.lineTo(s * 0.52f, s * 0.18f);
    speaker.lineTo(s * 0.52f, s * 0.82f);
    speaker.lineTo(s * 0.32f, s * 0.62f);
    speaker.lineTo(s * 0.16f, s * 0.62f);
    speaker.closeSubPath();
    g.setColour(juce::Colours::white);
    g.fillPath(speaker);
    for (const float radius : {0.16f, 0.28f})
    {
        juce::Path wave;
        wave.addCentredArc(s * 0.52f, s * 0.5f, s * radius, s * radius, 0.0f, 0.6f, 2.54f, true);
        g.strokePath(wave, juce::PathStrokeType(std::max(1.0f, s * 0.07f)));
    }
    return image;
}

void TrayIcon::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        onDoubleClick();
}

void TrayIcon::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isPopupMenu())
        return;
    juce::PopupMenu menu;
    menu.addItem(commandSettings, "Volume Control Settings...");
    menu.addSeparator();
    menu.addItem(commandExit, "Exit");
    menu.addSeparator();
    menu.addItem(commandDismiss, "Dismiss this menu");
    const auto cursor = juce::Desktop::getMousePosition();
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetScreenArea({cursor.x, cursor.y, 1, 1})
                           .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::upwards),
                       [command = onCommand](int result)
                       {
                           if (result != 0)
                               command(result);
                       });
}

void TrayIcon::mouseEnter(const juce::MouseEvent&)
{
    tip = std::make_unique<juce::TooltipWindow>(nullptr, 700);
    setTooltip(trayTipText);
}

void TrayIcon::mouseExit(const juce::MouseEvent&)
{
    tip.reset();
}

} // namespace orva::tray
