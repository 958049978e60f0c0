/*
 * Shows the cards and the loaded card's settings, and passes clicks, typing and steps on to
 * DriverOptions. Those callbacks then call showCard(), which copies the resulting view back into
 * the controls, so a change that was refused or brought into range is corrected on screen at once.
 * The copying sends no notifications, or a refresh would count as another change. The cards must
 * be enumerated before the dialog is built, because the constructor reads the lines and the
 * current card.
 */
#include "orva/options/OptionsDialog.h"

#include "orva/desktop/DialogFace.h"
#include "orva/desktop/DialogFont.h"
#include "orva/desktop/DialogUnits.h"

namespace orva::options
{
namespace
{

// The dialog's 8-point Tahoma, in which its dialog units are counted.
juce::Font dialogFont()
{
    return desktop::dialogFont("Tahoma", 12.0f);
}

} // namespace

OptionsDialog::OptionsDialog(DriverOptions& options, std::function<void()> restartWindows,
                             std::function<void()> closeDialog)
    : options(options)
{
    // Setting the size calls resized(), so the controls get their places here, before they are
    // added.
    setSize(desktop::dialogUnits(0, 0, widthUnits, heightUnits).getWidth(),
            desktop::dialogUnits(0, 0, widthUnits, heightUnits).getHeight());
    // Lets the dialog hold the focus itself, so that Return and Escape reach keyPressed() while no
    // control has it.
    setWantsKeyboardFocus(true);

    list.setRowHeight(16);
    list.setOutlineThickness(1);
    list.setColour(juce::ListBox::outlineColourId, juce::Colours::grey);
    list.setColour(juce::ListBox::backgroundColourId, juce::Colours::white);
    addAndMakeVisible(list);

    for (auto* box : {&topology, &midi})
        addAndMakeVisible(*box);
    // The callbacks need this->options: the plain name would mean the constructor's parameter,
    // which they do not capture.
    topology.onClick = [this]
    {
        this->options.topologyClicked(topology.getToggleState());
        showCard();
    };
    midi.onClick = [this]
    {
        this->options.midiClicked(midi.getToggleState());
        showCard();
    };

    wave.setJustification(juce::Justification::centred);
    // Ten digits can still be far above the limit; bringing the number into range is left to
    // DriverOptions.
    wave.setInputRestrictions(10, "0123456789");
    wave.setFont(dialogFont());
    // The field's keys come to the two-argument keyPressed() before the editor handles them
    // itself.
    wave.addKeyListener(this);
    wave.onTextChange = [this]
    {
        this->options.waveTextChanged(wave.getText().toStdString());
        showCard();
    };
    addAndMakeVisible(wave);
    upDown.onStep = [this](int delta)
    {
        this->options.waveStepped(delta);
        showCard();
    };
    addAndMakeVisible(upDown);

    for (auto* label : {&waveLabel, &restartNote})
    {
        label->setFont(dialogFont());
        label->setColour(juce::Label::textColourId, juce::Colours::black);
        label->setBorderSize({});
        addAndMakeVisible(*label);
    }

    // Added without being made visible; showCard() keeps these four hidden.
    addChildComponent(channelMode);
    for (auto* mode : {&mode16, &mode24, &mode32})
        addChildComponent(*mode);

    restart.onClick = std::move(restartWindows);
    close.onClick = std::move(closeDialog);
    close.setConnectedEdges(0);
    for (auto* button : {&restart, &close})
        addAndMakeVisible(*button);

    // The controls keep the ids by which the dialog's resource names them.
    const std::pair<juce::Component*, const char*> ids[] = {
        {&list, "1000"},        {&topology, "1001"}, {&midi, "1002"},   {&wave, "1003"},
        {&channelMode, "1004"}, {&mode16, "1005"},   {&mode24, "1006"}, {&mode32, "1007"},
        {&restart, "1008"},     {&upDown, "1009"},   {&close, "2"}};
    for (const auto& [control, id] : ids)
        control->setComponentID(id);

    // The list must know its row count before a row can be selected.
    list.updateContent();
    // The first card is loaded already; selecting its line must not load it a second time.
    selectingLoadedCard = true;
    if (options.currentCard() >= 0)
        list.selectRow(options.currentCard(), true, true);
    selectingLoadedCard = false;
    showCard();
}

// Brings every setting control into line with the view; call it after anything that may change the
// view, failed changes included.
void OptionsDialog::showCard()
{
    const DriverOptions::View& view = options.view();
    for (juce::Component* c :
         std::initializer_list<juce::Component*>{&topology, &midi, &wave, &upDown, &waveLabel})
        c->setEnabled(view.cardLoaded);
    topology.setToggleState(view.topology, juce::dontSendNotification);
    midi.setToggleState(view.midi, juce::dontSendNotification);
    const juce::String text = view.cardLoaded ? juce::String(view.waveText) : juce::String();
    // Text that already matches is left alone, so that the caret stays put while a number is
    // typed. Typing 99 where the limit is 8 does replace the text, and the caret then goes to its
    // end.
    if (wave.getText() != text)
    {
        wave.setText(text, false);
        wave.moveCaretToEnd();
    }
    for (auto* hidden : std::initializer_list<juce::Component*>{&channelMode, &mode16, &mode24, &mode32})
        hidden->setVisible(false);
}

void OptionsDialog::resized()
{
    // Places are in dialog units: x, y, width, height. The up-down touches its field (170 + 24 =
    // 194) and ends level with the list (194 + 9 = 7 + 196 = 203).
    list.setBounds(desktop::dialogUnits(7, 7, 196, 52));
    topology.setBounds(desktop::dialogUnits(7, 64, 90, 11));
    midi.setBounds(desktop::dialogUnits(7, 78, 90, 11));
    waveLabel.setBounds(desktop::dialogUnits(100, 66, 68, 9));
    wave.setBounds(desktop::dialogUnits(170, 64, 24, 12));
    upDown.setBounds(desktop::dialogUnits(194, 64, 9, 12));
    channelMode.setBounds(desktop::dialogUnits(110, 78, 93, 14));
    restart.setBounds(desktop::dialogUnits(7, 98, 70, 14));
    close.setBounds(desktop::dialogUnits(133, 98, 70, 14));
    restartNote.setBounds(desktop::dialogUnits(7, 120, 196, 9));
}

void OptionsDialog::paint(juce::Graphics& g)
{
    g.fillAll(desktop::dialogFace);
}

bool OptionsDialog::keyPressed(const juce::KeyPress& key)
{
    // The dialog's keys: Return presses the default button, Escape is "Close" as well.
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::escapeKey)
    {
        // The click is delivered later from the message loop, so this method returns before the
        // dialog is closed.
        close.triggerClick();
        return true;
    }
    return false;
}

bool OptionsDialog::keyPressed(const juce::KeyPress& key, juce::Component*)
{
    // The arrow keys in the field step the up-down control, as its buddy's keys do.
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        options.waveStepped(key == juce::KeyPress::upKey ? +1 : -1);
        showCard();
        return true;
    }
    return false;
}

int OptionsDialog::getNumRows()
{
    return int(options.lines().size());
}

void OptionsDialog::paintListBoxItem(int row, juce::Graphics& g, int width, int height, bool selected)
{
    // The list box may ask for rows beyond the last line, to fill its empty space.
    if (row < 0 || size_t(row) >= options.lines().size())
        return;
    if (selected)
        g.fillAll(juce::Colour(0xff0078d7));
    g.setColour(selected ? juce::Colours::white : juce::Colours::black);
    g.setFont(dialogFont());
    g.drawText(juce::String(options.lines()[size_t(row)]), 3, 0, width - 6, height,
               juce::Justification::centredLeft, true);
}

// Loads the card of the line just selected. A negative row means that nothing is selected any
// more; the loaded card then stays.
void OptionsDialog::selectedRowsChanged(int lastRowSelected)
{
    if (lastRowSelected < 0 || selectingLoadedCard)
        return;
    options.load(lastRowSelected);
    showCard();
}

} // namespace orva::options
