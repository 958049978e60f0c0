#include "orva/tray/gui/TrayVolumeApplication.h"

#include "orva/desktop/WindowMessageBox.h"
#include "orva/platform/ProgramLauncher.h"
#include "orva/platform/Registry.h"
#include "orva/tray/MixerProgram.h"
#include "orva/tray/gui/DialogLook.h"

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
    mixerapi::installMessageBoxService(&windowMessageBox);
    mixer = std::make_unique<CMixer>();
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
    // The dialogs go first, then what they edit, then what the program's windows rely on.
    learnWindow.reset();
    settingsWindow.reset();
    icon.reset();
    if (tray != nullptr)
        tray->unregisterHotKeys();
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

void TrayVolumeApplication::command(int id)
{
    if (id == commandSettings)
        openSettings();
    else if (id == commandExit)
        quit();
}

void TrayVolumeApplication::openSettings()
{
    if (settingsWindow != nullptr)
        return;
    settingsWindow = std::make_unique<SettingsWindow>(*tray, *mixer, [this](int id) { openLearn(id); });
    windowEvents->watch();
    settingsWindow->setVisible(true);
    // The modal callback runs once JUCE has let the dialog go, so it may delete it.
    settingsWindow->enterModalState(
        true, juce::ModalCallbackFunction::create([this](int) { settingsWindow.reset(); }), false);
}

void TrayVolumeApplication::openLearn(int id)
{
    if (learnWindow != nullptr)
        return;
    learnWindow = std::make_unique<LearnWindow>(*tray, id);
    windowEvents->watch();
    learnWindow->setVisible(true);
    learnWindow->enterModalState(
        true, juce::ModalCallbackFunction::create([this](int) { learnWindow.reset(); }), false);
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
