#include "RegisterApplication.h"

#include "RegistrationPage.h"
#include "StatusWindow.h"
#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/desktop/WindowMessageBox.h"
#include "orva/platform/InternetConnection.h"
#include "orva/platform/SystemInformation.h"
#include "orva/register/CardSerialNumbers.h"
#include "orva/register/ExchangeDeadline.h"
#include "orva/register/MailExchange.h"
#include "orva/register/RegistrationMail.h"
#include "orva/register/RegistrationSettings.h"
#include "orva/register/RegistrationStore.h"
#include "orva/register/WizardPages.h"

#include <algorithm>
#include <iostream>
#include <thread>

namespace orva::registration
{
namespace
{

using Icon = juce::MessageBoxIconType;

inline constexpr const char* registryFailure = "RegCreateKeyEx Failed!";

// Blocks in a modal loop until the box is closed, so it has to be called on the message thread.
void tell(Icon icon, const juce::String& caption, const juce::String& text)
{
    juce::AlertWindow::showMessageBox(icon, caption, text, "OK");
}

bool askYesNo(const juce::String& caption, const juce::String& text)
{
    return juce::AlertWindow::showOkCancelBox(Icon::QuestionIcon, caption, text, "Yes", "No");
}

// A page in its own dialog window: modal, centred, in front; the close box and Escape are "Close".
class PageWindow : public juce::DialogWindow
{
public:
    explicit PageWindow(int page)
        : juce::DialogWindow(pageCaption(page), juce::Colour(0xffece9e2), true, true), content(page)
    {
        // The button's id becomes the result of runModalLoop in showPage. The window itself stays
        // alive, so its fields can still be read afterwards.
        content.onButton = [this](int id) { exitModalState(id); };
        setContentNonOwned(&content, true);
        setUsingNativeTitleBar(true);
        centreWithSize(getWidth(), getHeight());
    }
    void closeButtonPressed() override { exitModalState(buttonClose); }
    // The window takes the focus when the desktop gives it; the field the page wants gets it.
    void focusGained(FocusChangeType) override { content.focusControl(wantedFocus); }
    void focusField(int control)
    {
        wantedFocus = control;
        content.focusControl(control);
    }
    // Control 0 matches no field, which makes focusControl pick the page's first one.
    int wantedFocus = 0;
    bool escapeKeyPressed() override
    {
        exitModalState(buttonClose);
        return true;
    }
    RegistrationPage content;
};

// The exchange runs on a worker so the status window stays alive; what it shows is shown on the
// message thread, and the worker waits for each message box to be closed.
class MessageThreadPrompts : public ExchangePrompts
{
public:
    explicit MessageThreadPrompts(StatusWindow& s) : status(s) {}
    void showMessage(const std::string& text, const std::string& caption) override
    {
        // The callback captures this event and both strings by reference. That holds because the
        // worker stays in this call until the callback has signalled. Called on the message thread
        // itself, the wait would never end, since the callback could not run.
        juce::WaitableEvent shown;
        juce::MessageManager::callAsync(
            [&]
            {
                tell(Icon::WarningIcon, juce::String::fromUTF8(caption.c_str()),
                     juce::String::fromUTF8(text.c_str()));
                shown.signal();
            });
        shown.wait();
    }
    void showStep(int step) override
    {
        // Unlike showMessage this does not wait, so the callback may run after the window is gone;
        // the safe pointer is then null and the step is dropped.
        juce::Component::SafePointer<StatusWindow> window(&status);
        juce::MessageManager::callAsync(
            [window, step]
            {
                if (window != nullptr)
                    window->showStep(step);
            });
    }

private:
    StatusWindow& status;
};

MachineDescription describeMachine()
{
    const platform::SystemInformation info = platform::systemInformation();
    MachineDescription m;
    m.platformName = info.systemName;
    m.majorVersion = info.majorVersion;
    m.minorVersion = info.minorVersion;
    m.buildText = info.buildText;
    m.servicePackText = info.servicePackText;
    m.processorCount = info.processorCount;
    m.architectureName = info.architectureName;
    m.processorLevel = info.processorLevel;
    m.processorRevision = info.processorRevision;
    // Byte counts become whole kilobytes, rounded down. On Windows unsigned long has 32 bits,
    // which is enough for just under 4 TB counted in KB but only for 4 GB counted in bytes.
    m.physicalKB = static_cast<unsigned long>(info.physicalBytes / 1024);
    m.availablePhysicalKB = static_cast<unsigned long>(info.availablePhysicalBytes / 1024);
    m.pageFileKB = static_cast<unsigned long>(info.pageFileBytes / 1024);
    m.availablePageFileKB = static_cast<unsigned long>(info.availablePageFileBytes / 1024);
    return m;
}

class Wizard
{
public:
    int run()
    {
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        {
            std::cerr << "Register: no display to show the wizard on\n";
            return 1;
        }
        windowEvents.keepWatching();
        platform::Registry& registry = platform::systemRegistry();
        if (wasRegistered(registry) &&
            !askYesNo(wizardCaption,
                      "You have already successfully registered your Orva product.\n\nWould you "
                      "like to update your registration information?"))
            return 0;
        std::time_t now = std::time(nullptr);
        // Nothing else runs yet, so the shared result of localtime is safe to copy.
        const std::tm today = *std::localtime(&now);
        loadRecords(registry, records, today);
        {
            // The binding's boxes ("GetProcAddress failed") as the program's own message boxes.
            desktop::WindowMessageBox boxes(Icon::WarningIcon);
            mixerapi::installMessageBoxService(&boxes);
            mixerapi::CMixerAPI mixer;
            applyCardSerialNumbers(readCardSerialNumbers(mixer), records);
            mixerapi::installMessageBoxService(nullptr);
        }
        std::string problems;
        settings = loadRegistrationSettings(registrationSettingsFile(), problems);
        if (!problems.empty())
            std::cerr << "Register: " << problems;

        int page = 1;
        for (;;)
        {
            const int result = showPage(page);
            switch (afterPage(page, result))
            {
            case WizardStep::ShowPage:
                break;
            case WizardStep::Close:
                save(registry);
                return 1;
            case WizardStep::Register:
                if (send(registry))
                {
                    // The mail is gone either way; only a stored "Success" makes it a registration.
                    if (markRegistered(registry))
                        tell(Icon::InfoIcon, wizardCaption, "Registration Complete. Thank You!");
                    else
                        tell(Icon::WarningIcon, wizardCaption, registryFailure);
                    return 1;
                }
                break;
            }
        }
    }

private:
    // Shows one page until a button ends it and returns that button's id. The same window is used
    // again after a refused Next or Register, so the user's entries stay in place.
    int showPage(int page)
    {
        PageWindow window(page);
        window.content.fill(records);
        window.setVisible(true);
        window.toFront(true);
        int focus = 0;
        for (;;)
        {
            // Modal first: entering the modal state takes the focus, which then goes to the field.
            window.enterModalState(true);
            window.focusField(focus);
            const int result = window.runModalLoop();
            // Read back whatever the button was, so Previous and Close keep the entries too; only
            // the two forward buttons have them checked.
            window.content.readBack(records);
            if (result != buttonNext && result != buttonRegister)
                return result;
            const auto problem = forwardProblem(page, records);
            if (!problem)
                return result;
            tell(Icon::WarningIcon, wizardCaption, problem->message);
            window.toFront(true);
            // The next round puts the cursor in the field that was refused.
            focus = problem->control;
        }
    }

    bool save(platform::Registry& registry)
    {
        if (saveRecords(registry, records))
            return true;
        tell(Icon::WarningIcon, wizardCaption, registryFailure);
        return false;
    }

    bool send(platform::Registry& registry)
    {
        // Saved before anything touches the network, so the entries survive a sending that fails
        // or is cancelled.
        save(registry);
        StatusWindow status;
        auto internet = platform::openInternetConnection(wizardCaption);
        // Stays true when the automatic attempt failed and the user dialled by hand, so no offer
        // to disconnect is made for a line the wizard did not open.
        bool wasConnected = true;
        if (internet == nullptr || !internet->attemptConnect())
        {
            if (!juce::AlertWindow::showOkCancelBox(Icon::WarningIcon, "Unable to automatically connect",
                                                    "Please dial your Internet connection.", "OK", "Cancel"))
                return false;
        }
        else
            wasConnected = internet->wasConnected();

        const bool sent = exchangeWithStatus(status);
        if (!sent)
            tell(Icon::WarningIcon, "Unable to send registration",
                 "Please try again later.\n\n(Are you connected to the Internet?)");
        if (!wasConnected && internet != nullptr && internet->canHangUp() &&
            askYesNo(wizardCaption, "Would you like to disconnect from the Internet now?"))
            internet->hangUp();
        return sent;
    }

    bool exchangeWithStatus(StatusWindow& status)
    {
        MailMessage message;
        message.sender = records.textField("EMail")->value;
        message.recipient = settings.address;
        message.header = mailHeader(records, settings.address, mailMomentNow());
        message.body = mailBody(records, describeMachine());
        MessageThreadPrompts prompts(status);
        const RegistrationSettings server = settings;
        std::atomic<bool> sent{false};
        ExchangeDeadline deadline(server.deadline);
        status.onCancel = [&deadline] { deadline.cancel(); };
        juce::Component::SafePointer<StatusWindow> window(&status);
        status.enterModalState(false);
        std::thread worker(
            [&, window]
            {
                // No single call may outlast the whole exchange.
                const Connector connect = [&] {
                    return platform::connectTcp(server.server, server.port,
                                                std::min(server.timeLimit, server.deadline));
                };
                sent = runMailExchange(connect, platform::localHostName(), message, prompts, deadline);
                juce::MessageManager::callAsync(
                    [window]
                    {
                        if (window != nullptr)
                            window->exitModalState(0);
                    });
            });
        status.runModalLoop();
        worker.join();
        return sent;
    }

    RegistrationRecords records;
    RegistrationSettings settings;
    desktop::QueuedWindowEvents windowEvents;
};

} // namespace

void RegisterApplication::initialise(const juce::String&)
{
    // Set before the first window is created, so that pages and message boxes are drawn with it.
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    // The wizard runs its pages as modal loops right here, before the main loop starts: a modal loop
    // inside a message callback can leave later messages (the quit among them) undelivered.
    const int code = Wizard().run();
    setApplicationReturnValue(code);
    // The look is a member of the application object; JUCE must not keep pointing to it once that
    // object is destroyed.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    quit();
}

} // namespace orva::registration
