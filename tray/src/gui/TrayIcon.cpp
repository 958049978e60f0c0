/*
 * Puts a loudspeaker icon in the notification area and turns its events into calls on the program.
 * The picture is drawn with JUCE and handed to the platform as plain pixels. A watch on the icon's
 * descriptor runs dispatchEvents for it; a double click goes to onDoubleClick, and a menu request
 * opens a popup whose chosen id goes to onCommand. The handlers capture this, so the object has to
 * stay where it was made.
 */
#include "orva/tray/gui/TrayIcon.h"

namespace orva::tray
{
namespace
{

// The size notification areas give an icon.
constexpr int iconSize = 22;

juce::Image iconImage(int size)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    juce::Graphics g(image);
    const float s = static_cast<float>(size);
    g.setColour(juce::Colour(0xff1f4e8c));
    g.fillRoundedRectangle(1.0f, 1.0f, s - 2.0f, s - 2.0f, s * 0.18f);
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
        // JUCE measures arc angles clockwise from the top, so 0.6 to 2.54 is centred on about
        // 1.57, straight right. At size 22 the radii are 3.52 and 6.16.
        wave.addCentredArc(s * 0.52f, s * 0.5f, s * radius, s * radius, 0.0f, 0.6f, 2.54f, true);
        g.strokePath(wave, juce::PathStrokeType(std::max(1.0f, s * 0.07f)));
    }
    return image;
}

} // namespace

TrayIcon::TrayIcon(desktop::QueuedWindowEvents& windowEvents, std::function<void()> doubleClick,
                   std::function<void(int)> command)
    : windowEvents(windowEvents), onDoubleClick(std::move(doubleClick)), onCommand(std::move(command))
{
    platform::NotificationIcon::Handlers handlers;
    handlers.doubleClicked = [this] { onDoubleClick(); };
    handlers.menuRequested = [this](int x, int y) { showMenu(x, y); };
    icon = platform::createNotificationIcon(iconPixels(iconSize), iconSize, trayTipText, std::move(handlers));
    if (icon != nullptr)
        watch =
            std::make_unique<DescriptorWatch>(icon->eventDescriptor(), [this] { icon->dispatchEvents(); });
}

// Lists the rows from the top, each from left to right, so pixel (x, y) is element y * size + x,
// as 0xAARRGGBB.
std::vector<uint32_t> TrayIcon::iconPixels(int size)
{
    const juce::Image image = iconImage(size);
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(size * size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(image.getPixelAt(x, y).getARGB());
    return pixels;
}

void TrayIcon::showMenu(int x, int y)
{
    windowEvents.watch();
    // A menu stays open only while the program is the active one: a one-pixel window at the
    // pointer takes the focus for it (as the icon's owner window is brought to the front), and
    // goes when the menu closes.
    menuOwner = std::make_unique<juce::Component>();
    menuOwner->setBounds(x, y, 1, 1);
    menuOwner->addToDesktop(juce::ComponentPeer::windowIsTemporary);
    menuOwner->setVisible(true);
    menuOwner->toFront(true);

    juce::PopupMenu menu;
    menu.addItem(commandSettings, "Volume Control Settings...");
    menu.addSeparator();
    menu.addItem(commandExit, "Exit");
    menu.addSeparator();
    menu.addItem(commandDismiss, "Dismiss this menu");
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetScreenArea({x, y, 1, 1})
                           .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::upwards),
                       [this](int result)
                       {
                           // The owner window goes before the command runs, so that it is gone
                           // when a command opens a window or quits. A result of 0 means that
                           // nothing was chosen.
                           menuOwner.reset();
                           if (result != 0)
                               onCommand(result);
                       });
}

} // namespace orva::tray
