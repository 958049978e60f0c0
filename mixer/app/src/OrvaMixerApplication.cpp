#include "orva/app/OrvaMixerApplication.h"

#include "orva/app/DisplayFrameRate.h"
#include "orva/app/MainAppWindow.h"
#include "orva/app/MixerSettings.h"
#include "orva/app/ProgramQuit.h"
#include "orva/app/StartupDispatch.h"
#include "orva/desktop/QuitOnTerminate.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/SceneFormat.h"

namespace orva::app
{
namespace
{

// Set once at start when the command line holds "VANTA"; the main component asks again when it
// decides which adapters get a tab.
bool vantaSwitchSet = false;

// Shift, Ctrl or Alt held down at this moment.
bool modifierKeyHeld()
{
    const juce::ModifierKeys keys = juce::ModifierKeys::getCurrentModifiersRealtime();
    return keys.isShiftDown() || keys.isCtrlDown() || keys.isAltDown();
}

} // namespace

OrvaMixerApplication::OrvaMixerApplication() = default;
OrvaMixerApplication::~OrvaMixerApplication() = default;

const juce::String OrvaMixerApplication::getApplicationName()
{
    return scene::applicationName;
}

const juce::String OrvaMixerApplication::getApplicationVersion()
{
    return scene::applicationVersion;
}

void OrvaMixerApplication::initialise(const juce::String& commandLine)
{
    setApplicationReturnValue(0);
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    // The settings are written as the mixer ends, also when a session manager or `kill` ends it.
    desktop::quitOnTerminate();
    vantaSwitchSet = hasVantaSwitch(commandLine.toStdString());

    MachineClassification machine;
    {
        CMixerAPI probe;
        probe.Open();
        machine = classifyMachine(probe, vantaSwitchSet, modifierKeyHeld);
    }

    if (machine.supportedAdapters >= 1)
    {
        settings = std::make_unique<MixerSettings>();
        MainComponentEnvironment environment;
        environment.vantaOverride = [] { return vantaSwitchSet || modifierKeyHeld(); };
        rateUnratedDesktopDisplays();
        mainWindow = std::make_unique<MainAppWindow>(*settings, std::move(environment));
        mainWindow->setVisible(true);
        return;
    }

    if (handOverToOtherPrograms(platform::systemProgramLauncher(), machine))
        juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::NoIcon, getApplicationName(),
                                          unsupportedMachineMessage);
    setApplicationReturnValue(exitHandedOver);
    quit();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
}

void OrvaMixerApplication::systemRequestedQuit()
{
    quitProgram();
}

void OrvaMixerApplication::shutdown()
{
    if (settings != nullptr && mainWindow != nullptr && mainWindow->mainComponent() != nullptr)
        settings->saveAll(mainWindow->getBounds(), *mainWindow->mainComponent());
    settings.reset();
    mainWindow.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

} // namespace orva::app
