/*
 * Shows the progress of a sending and passes on the wish to stop it. Steps holds the labels and
 * the Cancel button; showStep highlights one label, while the Cancel button and the close box both
 * go through closeButtonPressed, which calls onCancel. Nothing here closes the window; that is
 * left to its owner.
 */
#include "StatusWindow.h"

#include "RegistrationPage.h"
#include "orva/desktop/DialogFont.h"
#include "orva/register/MailExchange.h"

namespace orva::registration
{

class StatusWindow::Steps : public juce::Component
{
public:
    Steps()
    {
        // The texts must stand in the order of the step constants: index 0 is step 201, index 3 is
        // 204.
        const char* texts[] = {"Establishing a connection", "Contacting registration server",
                               "Sending registration information to server",
                               "Disconnecting from registration server"};
        for (int i = 0; i < 4; ++i)
        {
            auto& label = labels[size_t(i)];
            label.setText(texts[i], juce::dontSendNotification);
            label.setComponentID(juce::String(stepConnecting + i));
            label.setJustificationType(juce::Justification::centred);
            label.setFont(desktop::dialogFont(wizardFace, 14.0f));
            label.setColour(juce::Label::textColourId, juce::Colours::black);
            addAndMakeVisible(label);
        }
        cancel.setButtonText("Cancel");
        cancel.setComponentID("cancel");
        addAndMakeVisible(cancel);
        setSize(340, 190);
    }

    void show(int step)
    {
        for (int i = 0; i < 4; ++i)
        {
            const bool current = stepConnecting + i == step;
            labels[size_t(i)].setEnabled(current);
            labels[size_t(i)].setColour(juce::Label::textColourId,
                                        current ? juce::Colours::black : juce::Colour(0xff9a9a9a));
        }
    }

    void resized() override
    {
        auto area = getLocalBounds().reduced(10);
        cancel.setBounds(area.removeFromBottom(26).withSizeKeepingCentre(90, 26));
        area.removeFromBottom(6);
        // The divisor is the number of labels still to place, so rounding leaves no gap: a height
        // of 138 gives 34, 34, 35 and 35.
        for (auto& label : labels)
            label.setBounds(area.removeFromTop(area.getHeight() / int(&labels.back() - &label + 1)));
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xffece9e2)); }

    juce::TextButton cancel;

private:
    std::array<juce::Label, 4> labels;
};

StatusWindow::StatusWindow()
    : juce::DocumentWindow("Registration Status", juce::Colour(0xffece9e2), juce::DocumentWindow::closeButton,
                           true)
{
    steps = new Steps();
    steps->cancel.onClick = [this] { closeButtonPressed(); };
    // The window owns and deletes steps from here on; the raw pointer is only for access. True
    // fits the window to the content's 340 by 190.
    setContentOwned(steps, true);
    setUsingNativeTitleBar(true);
    showStep(stepConnecting);
    centreWithSize(getWidth(), getHeight());
    setVisible(true);
    toFront(true);
}

void StatusWindow::closeButtonPressed()
{
    if (!steps->cancel.isEnabled())
        return;
    // The disabled button records that the stop was asked for; set before the call, it makes a
    // second press return above.
    steps->cancel.setEnabled(false);
    if (onCancel)
        onCancel();
}

void StatusWindow::showStep(int newStep)
{
    step = newStep;
    steps->show(newStep);
}

} // namespace orva::registration
