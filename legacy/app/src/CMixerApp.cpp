#include "orva/legacy/app/CMixerApp.h"

#include "orva/desktop/QuitOnTerminate.h"
#include "orva/legacy/app/CardModel.h"
#include "orva/legacy/app/SceneFiles.h"
#include "orva/legacy/framework/MessageBoxes.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/platform/DesktopSignals.h"
#include "orva/platform/Registry.h"

namespace orva::legacy
{

CMixerApp::CMixerApp() = default;
CMixerApp::~CMixerApp() = default;

const juce::String CMixerApp::getApplicationName()
{
    return programTitle;
}

const juce::String CMixerApp::getApplicationVersion()
{
    return "1.0.0";
}

void CMixerApp::endWithMessage(const char* text)
{
    showErrorBox(text);
    quit();
}

void CMixerApp::initialise(const juce::String& commandLine)
{
    setApplicationReturnValue(0);
    // SIGTERM ends the program as SIGINT does (the toolkit's orderly quit), so the profile is written.
    desktop::quitOnTerminate();

    instance = SingleInstance::claim(
        SingleInstance::runtimeFolder(), SingleInstance::nameForDisplay("OMixer"),
        [this]
        {
            juce::MessageManager::callAsync(
                [this]
                {
                    if (mainFrame != nullptr)
                        mainFrame->bringToFront();
                    // Still starting: its message box is the window to show.
                    else if (auto* box = juce::ModalComponentManager::getInstance()->getModalComponent(0))
                        box->toFront(true);
                });
        });
    if (instance == nullptr)
    {
        // The running copy was asked to come to the front.
        platform::soundWarningBeep();
        quit();
        return;
    }

    // The classic light desktop: grey menus and boxes with black text.
    lookAndFeel.setColourScheme(juce::LookAndFeel_V4::getLightColourScheme());
    // Message boxes on the same grey face as the rest of the program.
    lookAndFeel.setColour(juce::AlertWindow::backgroundColourId, juce::Colour(palette::buttonFace));
    lookAndFeel.setColour(juce::AlertWindow::outlineColourId, juce::Colour(palette::darkShadow));
    lookAndFeel.setColour(juce::AlertWindow::textColourId, juce::Colour(palette::text));
    lookAndFeel.setColour(juce::TextButton::buttonColourId, juce::Colour(palette::buttonFace));
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    mixerapi::installMessageBoxService(&bindingMessageBox);
    std::vector<UINT> devices;
    {
        mixerapi::CMixerAPI probe;
        if (!probe.IsAttached())
            return endWithMessage(noBindingMessage);
        if (probe.GetNumDevs() == 0)
            return endWithMessage(noDevicesMessage);
        devices = qualifyingDevices(probe);
        if (devices.empty())
            return endWithMessage(noCardMessage);
    }

    profile = std::make_unique<Profile>(platform::systemRegistry(), "Orva", "Orva Mixer");
    mainFrame = std::make_unique<CMainFrame>(*profile, platform::systemProgramLauncher(), [this] { quit(); });
    for (UINT device : devices)
        mainFrame->openCard(device);
    mainFrame->setVisible(true);
    if (const auto scene = sceneFileOnCommandLine(commandLine))
        mainFrame->openSceneFile(*scene);
}

void CMixerApp::shutdown()
{
    // An interrupt ends the program without asking the window first: keep its state all the same.
    if (mainFrame != nullptr)
        mainFrame->saveState();
    mainFrame.reset();
    profile.reset();
    mixerapi::installMessageBoxService(nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    instance.reset();
}

void CMixerApp::systemRequestedQuit()
{
    if (mainFrame != nullptr)
        mainFrame->closeButtonPressed();
    else
        quit();
}

} // namespace orva::legacy
