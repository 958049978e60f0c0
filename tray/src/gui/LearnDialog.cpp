/*
 * Shows the key and modifiers of one volume function and lets the user replace them by pressing
 * new ones. The function is given by a hot key id, which splits into a set and a function index.
 * While the panel exists the program's own hot keys are released, and a key learner reports to
 * keyReported, which passes the key to TrayVolume and shows the outcome. Destroying the panel
 * takes the hot keys back. Accepted keys change the tray's sets at once; nothing here saves them.
 */
#include "orva/tray/gui/LearnDialog.h"

#include "orva/desktop/DialogFace.h"
#include "orva/desktop/DialogUnits.h"
#include "orva/tray/KeyNameText.h"
#include "orva/tray/gui/DialogLook.h"

namespace orva::tray
{
namespace
{

constexpr const char* instruction =
    "Press the key you wish to assign to this volume function.  To require any of the modifier keys (at "
    "left) to also be pressed to activate this function, press and hold those keys before pressing the "
    "desired key.";

constexpr const char* unusableKey = "This key cannot be used.";

} // namespace

LearnPanel::LearnPanel(TrayVolume& tray, int learnId) : tray(tray), learnId(learnId)
{
    setSize(desktop::dialogUnits(0, 0, 236, 63).getWidth(), desktop::dialogUnits(0, 0, 236, 63).getHeight());
    alt.setComponentID("1021");
    ctrl.setComponentID("1022");
    shift.setComponentID("1023");
    for (juce::ToggleButton* box : {&alt, &ctrl, &shift})
        addAndMakeVisible(*box);
    assignedKey.setComponentID("1024");
    assignedKey.setJustificationType(juce::Justification::centred);
    assignedKey.setFont(dialogFont());
    addAndMakeVisible(assignedKey);
    refusal.setComponentID("refusal");
    refusal.setFont(dialogFont());
    addAndMakeVisible(refusal);

    // For id 1219 this is set 2 and function 1, the "Vol Up" key of the third set.
    const HotKeySet& set = tray.sets()[static_cast<size_t>(setOfHotKeyId(learnId))];
    const auto f = static_cast<size_t>(functionOfHotKeyId(learnId));
    show(set.key[f], set.modifiers[f]);

    // Assigned keys must reach the learner instead of acting.
    tray.unregisterHotKeys();
    learner =
        platform::createKeyLearner([this](uint32_t key, uint32_t modifiers) { keyReported(key, modifiers); });
    if (learner != nullptr)
        watch = std::make_unique<DescriptorWatch>(learner->eventDescriptor(),
                                                  [this] { learner->dispatchEvents(); });
}

LearnPanel::~LearnPanel()
{
    // The watch goes first because its callback uses the learner, and the learner goes before the
    // hot keys return, so that the two do not hold keys at the same time.
    watch.reset();
    learner.reset();
    tray.registerHotKeys();
}

void LearnPanel::keyReported(uint32_t virtualKey, uint32_t modifiers)
{
    if (tray.learnKey(learnId, virtualKey, modifiers))
    {
        show(virtualKey, modifiers);
        refusal.setText({}, juce::dontSendNotification);
        return;
    }
    // A refused key leaves the stored one in place, so the panel goes back to showing that and
    // adds the refusal text.
    const HotKeySet& set = tray.sets()[static_cast<size_t>(setOfHotKeyId(learnId))];
    const auto f = static_cast<size_t>(functionOfHotKeyId(learnId));
    show(set.key[f], set.modifiers[f]);
    refusal.setText(unusableKey, juce::dontSendNotification);
}

void LearnPanel::show(uint32_t virtualKey, uint32_t modifiers)
{
    alt.setToggleState((modifiers & modifierAlt) != 0, juce::dontSendNotification);
    ctrl.setToggleState((modifiers & modifierCtrl) != 0, juce::dontSendNotification);
    shift.setToggleState((modifiers & modifierShift) != 0, juce::dontSendNotification);
    assignedKey.setText(keyNameText(virtualKey), juce::dontSendNotification);
}

void LearnPanel::paint(juce::Graphics& g)
{
    g.fillAll(desktop::dialogFace);
    g.setColour(juce::Colours::black);
    g.setFont(dialogFont());
    g.drawText("Assigned Key:", desktop::dialogUnits(52, 42, 60, 10), juce::Justification::centredLeft);
    // At most four lines; the scale of 1.0 keeps JUCE from squeezing the letters to make the text
    // fit.
    g.drawFittedText(instruction, desktop::dialogUnits(52, 6, 178, 34), juce::Justification::topLeft, 4,
                     1.0f);
}

void LearnPanel::resized()
{
    alt.setBounds(desktop::dialogUnits(7, 8, 40, 10));
    ctrl.setBounds(desktop::dialogUnits(7, 24, 40, 10));
    shift.setBounds(desktop::dialogUnits(7, 40, 40, 10));
    assignedKey.setBounds(desktop::dialogUnits(104, 42, 126, 10));
    refusal.setBounds(desktop::dialogUnits(52, 52, 178, 10));
}

LearnWindow::LearnWindow(TrayVolume& tray, int learnId)
    : juce::DialogWindow("Learn Key Sequence", desktop::dialogFace, false, true)
{
    setContentOwned(new LearnPanel(tray, learnId), true);
    setUsingNativeTitleBar(false);
    setTitleBarButtonsRequired(juce::DocumentWindow::closeButton, false);
    setResizable(false, false);
    centreWithSize(getWidth(), getHeight());
}

// Ending the modal state also deletes the window, as openLearn asks for that, and the panel's
// destructor then registers the hot keys again.
void LearnWindow::closeButtonPressed()
{
    exitModalState(0);
}

} // namespace orva::tray
