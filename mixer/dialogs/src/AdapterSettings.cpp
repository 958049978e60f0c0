/*
 * Shows the adapters in their stored order and lets the user reorder them, pick a channel mode and
 * save. The component holds no settings of its own: buttonClicked passes each action to the
 * AdapterSettingsModel, then RefreshLabels and showSelection copy the model's state back into the
 * buttons. Changes stay in the model until Save or Restart calls ApplySettings, so Cancel simply
 * ends the dialog. runAdapterSettingsDialog supplies the card access, runs the dialog and starts
 * the computer restart if that was chosen.
 */
#include "orva/dialogs/AdapterSettings.h"

#include "orva/desktop/ComputerRestart.h"
#include "orva/dialogs/ConfigurationWord.h"
#include "orva/palette/Palette.h"

namespace orva
{
namespace
{

void styleTextButton(juce::TextButton& b)
{
    b.setColour(juce::TextButton::buttonColourId, juce::Colour(palette::keyFace));
    b.setColour(juce::TextButton::buttonOnColourId, juce::Colour(palette::keyFace));
    b.setColour(juce::TextButton::textColourOffId, juce::Colours::white);
    b.setColour(juce::TextButton::textColourOnId, juce::Colours::white);
}

void styleGroup(juce::GroupComponent& g)
{
    g.setColour(juce::GroupComponent::outlineColourId, juce::Colour(palette::groupOutline));
    g.setColour(juce::GroupComponent::textColourId, juce::Colours::white);
}

} // namespace

AdapterSettings::AdapterSettings(CMixerAPI& api, ConfigurationWords& words) : settings(api, words)
{
    styleGroup(listGroup);
    listGroup.setBounds(0, 4, 330, 234);
    addAndMakeVisible(listGroup);
    // A row stands for a position in the order, not for an adapter number. The buttons are created
    // hidden with a placeholder text, and RefreshLabels later shows those that have a card.
    for (int row = 0; row < AdapterSettingsModel::rowCount; ++row)
    {
        auto& b = rows[size_t(row)];
        b = std::make_unique<juce::ToggleButton>("Adapter " + juce::String(row));
        b->setRadioGroupId(1);
        b->setColour(juce::ToggleButton::textColourId, juce::Colours::white);
        b->setBounds(15, 20 + 26 * row, 300, 24);
        b->addListener(this);
        addChildComponent(*b);
    }

    for (juce::TextButton* b : {&moveUp, &moveDown, &cancel, &save, &restart})
    {
        styleTextButton(*b);
        b->addListener(this);
        addAndMakeVisible(*b);
    }
    moveUp.setBounds(239, 248, 85, 24);
    moveDown.setBounds(239, 280, 85, 24);

    styleGroup(modeGroup);
    modeGroup.setBounds(0, 240, 230, 106);
    addChildComponent(modeGroup);
    for (size_t k = 0; k < modes.size(); ++k)
    {
        auto& b = modes[k];
        b = std::make_unique<juce::ToggleButton>(juce::String(configuration_word::channelModes[k]) +
                                                 "-Channel");
        // A different group id from the rows' 1: the buttons share one parent, so with the same id
        // choosing a mode would switch off the selected row.
        b->setRadioGroupId(2);
        b->setColour(juce::ToggleButton::textColourId, juce::Colours::white);
        // Two columns of three: k 0 to 2 go left and 3 to 5 right. The 24-channel button, k = 4,
        // lands at x 119 and y 260 + 26 = 286.
        b->setBounds(k < 3 ? 15 : 119, 260 + 26 * int(k % 3), 97, 24);
        b->addListener(this);
        addChildComponent(*b);
    }

    note.setMultiLine(true);
    note.setReadOnly(true);
    note.setScrollbarsShown(false);
    note.setCaretVisible(false);
    note.setPopupMenuEnabled(false);
    note.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    note.setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    note.setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    note.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    note.setColour(juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    note.setText("The computer must be restarted for these changes to take effect.", false);
    note.setBounds(15, 344, 309, 40);
    addAndMakeVisible(note);

    cancel.setBounds(19, 382, 85, 24);
    save.setBounds(123, 382, 85, 24);
    restart.setBounds(227, 382, 85, 24);

    setSize(332, 414);
    // Both need the row and mode buttons to exist, as they dereference them without a check.
    RefreshLabels();
    showSelection();
}

AdapterSettings::~AdapterSettings() = default;

void AdapterSettings::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::face));
}

// Needed whenever cards change position, since the buttons stay in place and only their texts
// move. A position without a card hides its row.
void AdapterSettings::RefreshLabels()
{
    for (int row = 0; row < AdapterSettingsModel::rowCount; ++row)
    {
        const std::optional<std::string> label = settings.rowLabel(row);
        rows[size_t(row)]->setVisible(label.has_value());
        if (label)
            rows[size_t(row)]->setButtonText(juce::String::fromUTF8(label->c_str()));
    }
}

void AdapterSettings::showSelection()
{
    const int selectedRow = settings.selectedRow();
    // Toggling without a notification keeps this from calling buttonClicked again, which would
    // select rows and identify cards although nobody clicked. A selected row of -1 matches no
    // button and leaves them all off.
    for (int row = 0; row < AdapterSettingsModel::rowCount; ++row)
        rows[size_t(row)]->setToggleState(row == selectedRow, juce::dontSendNotification);
    moveUp.setEnabled(settings.canMoveUp());
    moveDown.setEnabled(settings.canMoveDown());
    const bool shown = settings.channelModesShown();
    modeGroup.setVisible(shown);
    for (size_t k = 0; k < modes.size(); ++k)
    {
        modes[k]->setVisible(settings.modeOffered(int(k)));
        modes[k]->setToggleState(shown && settings.modeChosen(int(k)), juce::dontSendNotification);
    }
}

// Ends the modal loop, and runModal returns the result to runAdapterSettingsDialog. Outside a
// DialogWindow this does nothing.
void AdapterSettings::finish(Result result)
{
    if (auto* window = findParentComponentOfClass<juce::DialogWindow>())
        window->exitModalState(result);
}

void AdapterSettings::buttonClicked(juce::Button* button)
{
    for (int row = 0; row < AdapterSettingsModel::rowCount; ++row)
    {
        if (button != rows[size_t(row)].get())
            continue;
        // The radio group turns the previous row off with a click of its own: only the row
        // that is now on selects and identifies its card.
        if (!button->getToggleState())
            return;
        settings.SelectRow(row);
        showSelection();
        settings.IdentifyAdapter(settings.selectedAdapter());
        return;
    }
    for (size_t k = 0; k < modes.size(); ++k)
    {
        if (button == modes[k].get())
        {
            settings.SetChannelMode(configuration_word::channelModes[k]);
            showSelection();
            return;
        }
    }
    if (button == &moveUp || button == &moveDown)
    {
        if (button == &moveUp)
            settings.MoveUp();
        else
            settings.MoveDown();
        // A move can change the texts of two rows and puts the selected card on another row, so
        // both the labels and the selection are renewed.
        RefreshLabels();
        showSelection();
    }
    else if (button == &cancel)
    {
        finish(cancelled);
    }
    else if (button == &save || button == &restart)
    {
        // Ctrl held while saving clears every stored word.
        settings.ApplySettings(juce::ModifierKeys::getCurrentModifiersRealtime().isCtrlDown());
        // Comes after ApplySettings, so the stores have been attempted before the caller can
        // restart the computer. The result only tells which button was pressed, not whether each
        // card took its word.
        finish(button == &save ? saved : savedAndRestart);
    }
}

int runAdapterSettingsDialog(CMixerAPI& api, juce::Component* parent)
{
    // The dialog's model keeps a reference to this object, so it must outlive the content. It
    // does, because runModal blocks in this function until the dialog is closed.
    CardConfigurationWords words(api);
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned(new AdapterSettings(api, words));
    options.dialogTitle = "Adapter Settings";
    options.dialogBackgroundColour = juce::Colour(palette::face);
    options.escapeKeyTriggersCloseButton = true;
    options.resizable = false;
    options.componentToCentreAround = parent;
    const int result = options.runModal();
    // The order of the conditions matters: the restart is requested only after that button, and
    // the program quits only if restartComputer returns true. Otherwise the mixer keeps running
    // with the words already written.
    if (result == AdapterSettings::savedAndRestart && desktop::restartComputer("Orva Mixer", parent))
    {
        // The application's own quit request sees that the quit is not lost after this modal loop.
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->systemRequestedQuit();
    }
    return result;
}

} // namespace orva
