/*
 * Starts the tray program, connects its parts and takes them down again. Start-up builds from the
 * look and the message boxes to the mixer, the TrayVolume, the hot keys and the icon, as later
 * parts use earlier ones, and it gives up early without a suitable device or hot key service.
 * After that, hot key presses go to TrayVolume, while the icon's double click starts the mixer
 * program and its menu opens the settings, from which the Learn window is reached.
 */
#include "orva/tray/gui/TrayVolumeApplication.h"

#include "orva/desktop/WindowMessageBox.h"
#include "orva/platform/ProgramLauncher.h"
#include "orva/platform/Registry.h"
#include "orva/tray/MixerProgram.h"
#include "orva/tray/gui/DialogLook.h"
#include "orva/tray/gui/LearnDialog.h"
#include "orva/tray/gui/SettingsDialog.h"

namespace orva::tray
{
namespace
{

// The binding's message boxes as the program's own windows.
desktop::WindowMessageBox windowMessageBox(juce::MessageBoxIconType::NoIcon);

} // namespace

void TrayVolumeApplication::initialise(const juce::String&)
{
    look = std::make_unique<DialogLook>();
    juce::LookAndFeel::setDefaultLookAndFeel(look.get());
    windowEvents = std::make_unique<desktop::QueuedWindowEvents>();
    windowMessageBox.watchWith(windowEvents.get());
    // Installed before CMixer is made, so that a message box raised during start-up already has
    // somewhere to go.
    mixerapi::installMessageBoxService(&windowMessageBox);
    mixer = std::make_unique<CMixer>();
    // The code is 1 unless some device reports the cards' maker, so without one the program ends
    // with 1.
    if (const int code = startupExitCode(*mixer); code != 0)
    {
        setApplicationReturnValue(code);
        quit();
        return;
    }
    tray = std::make_unique<TrayVolume>(*mixer, platform::systemRegistry());
    hotKeys = platform::createGlobalHotKeys(
        [this](int id)
        {
            if (tray != nullptr)
                tray->hotKeyPressed(id);
        });
    if (hotKeys == nullptr)
    {
        windowEvents->watch();
        juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, "System Error",
                                          "Unable to display main dialog");
        quit();
        return;
    }
    hotKeyWatch =
        std::make_unique<DescriptorWatch>(hotKeys->eventDescriptor(), [this] { hotKeys->dispatchEvents(); });
    tray->start(*hotKeys);
    icon = std::make_unique<TrayIcon>(
        *windowEvents, [this] { startMixer(); }, [this](int id) { command(id); });
}

void TrayVolumeApplication::shutdown()
{
    // The windows go first: the Learn panel's destructor registers the hot keys again through
    // tray, so it has to run before they are released for good below. A window that has already
    // closed left a null pointer, which delete ignores.
    delete learnWindow.getComponent();
    delete settingsWindow.getComponent();
    icon.reset();
    if (tray != nullptr)
        tray->unregisterHotKeys();
    // The watch's callback uses hotKeys, so it must go before them.
    hotKeyWatch.reset();
    hotKeys.reset();
    tray.reset();
    mixer.reset();
    mixerapi::installMessageBoxService(nullptr);
    windowMessageBox.watchWith(nullptr);
    windowEvents.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    look.reset();
}

// The menu's dismiss entry ends up here too and matches neither case, so nothing happens.
void TrayVolumeApplication::command(int id)
{
    if (id == commandSettings)
        openSettings();
    else if (id == commandExit)
        quit();
}

void TrayVolumeApplication::openSettings()
{
    if (settingsOpen)
        return;
    settingsOpen = true;
    auto* window = new SettingsWindow(*tray, *mixer, [this](int id) { openLearn(id); });
    settingsWindow = window;
    windowEvents->watch();
    window->setVisible(true);
    // The last argument makes JUCE delete the window when it is dismissed; the callback allows the
    // next one to open.
    window->enterModalState(true, juce::ModalCallbackFunction::create([this](int) { settingsOpen = false; }),
                            true);
}

void TrayVolumeApplication::openLearn(int id)
{
    if (learnOpen)
        return;
    learnOpen = true;
    auto* window = new LearnWindow(*tray, id);
    learnWindow = window;
    windowEvents->watch();
    window->setVisible(true);
    window->enterModalState(true, juce::ModalCallbackFunction::create([this](int) { learnOpen = false; }),
                            true);
}

void TrayVolumeApplication::startMixer()
{
    if (platform::launchWorked(platform::systemProgramLauncher().launch(mixerProgramPath())))
        return;
    windowEvents->watch();
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::WarningIcon, "CreateProcess FAILED",
                                           "Unable to start Orva Mixer!");
}

} // namespace orva::tray
