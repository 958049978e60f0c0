#include "orva/options/OptionsApplication.h"

#include "orva/desktop/ComputerRestart.h"
#include "orva/desktop/DialogFace.h"
#include "orva/desktop/QuitOnTerminate.h"

namespace orva::options
{

class OptionsApplication::Window : public juce::DocumentWindow
{
public:
    explicit Window(OptionsDialog* dialog)
        : juce::DocumentWindow(dialogCaption, desktop::dialogFace, juce::DocumentWindow::closeButton, false)
    {
        setUsingNativeTitleBar(true);
        setResizable(false, false);
        // When the window gains the focus it passes it on to the dialog's first control.
        setWantsKeyboardFocus(false);
        setContentOwned(dialog, true);
        centreWithSize(getWidth(), getHeight());
        setAlwaysOnTop(true);
        // On the desktop once configured, so that the window is made once: on the desktop, a change
        // of title bar shows a window early and a change of stacking then makes a new one.
        addToDesktop(getDesktopWindowStyleFlags());
        setVisible(true);
        dialog->grabKeyboardFocus();
    }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

    // Keys that reach the window itself (it can hold the focus before anything in it is clicked)
    // are the dialog's: Return and Escape close it.
    bool keyPressed(const juce::KeyPress& key) override
    {
        return getContentComponent() != nullptr && getContentComponent()->keyPressed(key);
    }
};

OptionsApplication::OptionsApplication() = default;
OptionsApplication::~OptionsApplication() = default;

void OptionsApplication::initialise(const juce::String&)
{
    desktop::quitOnTerminate();
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    devices = platform::openPciDeviceList();
    options = std::make_unique<DriverOptions>(*devices, [this](const OptionsMessage& m) { showMessage(m); });
    options->enumerate();
    window = std::make_unique<Window>(new OptionsDialog(
        *options, [this] { restartWindows(); }, [this] { systemRequestedQuit(); }));
    windowEvents.keepWatching();
}

void OptionsApplication::shutdown()
{
    window.reset();
    options.reset();
    devices.reset();
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}

void OptionsApplication::showMessage(const OptionsMessage& message)
{
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, juce::String(message.caption),
                                      juce::String(message.text), "OK",
                                      message.ownedByDialog && window ? window.get() : nullptr);
}

void OptionsApplication::restartWindows()
{
    if (desktop::restartComputer(dialogCaption, window.get()))
        quit();
}

} // namespace orva::options
