/*
 * Shows the monitor pane: a column of row labels above two strips with record source, pan, fader,
 * level and mute. The strips hold no mixer state of their own; user actions go to pane, and
 * updateAll then redraws both strips from what pane.display returns. Selecting a monitor source
 * gives the pane new controls, and changes reported by the card take the same way back to the
 * screen. Level controls that the pane reports as changed are passed to the outputs view, so that
 * its boxes follow.
 */
#include "orva/legacy/app/CSourceNamesView.h"

#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerView.h"
#include "orva/legacy/app/ViewBackground.h"
#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/StripLookAndFeel.h"
#include "orva/legacy/framework/ChildFrame.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/legacy/values/MonitorLaws.h"
#include "orva/mixerapi/LineControls.h"

namespace orva::legacy
{
namespace
{

constexpr int left = 4;
constexpr int rowTop = 8;
constexpr int rowWidth = 70;
constexpr int rowHeight = 14;
constexpr int stripWidth = 32;
// One more than the strip width, which leaves a single pixel between the two strips.
constexpr int stripSpacing = 33;
constexpr int buttonHeight = 17;
constexpr int valueHeight = 14;
constexpr int faderWidth = 17;
constexpr int faderHeight = 154;
// Centres the 17 pixel fader in the 32 pixel strip, rounded up from 7.5.
constexpr int faderInset = 8;
constexpr int gap = 1;
// Comes to 238: 233 for the six widgets and 5 for the gaps between them. A widget added to the
// strip must be added here too, or naturalHeight falls short.
constexpr int stripHeight =
    buttonHeight + valueHeight + buttonHeight + faderHeight + valueHeight + buttonHeight + 5 * gap;

// Each destination takes two rows of 14 pixels. With 4 destinations the rows run from 8 to 120 and
// the strips start at 122. The cap on the number of rows is not applied here.
int stripTop(int recordDestinations)
{
    return 28 * recordDestinations + 10;
}

// Reads the keyboard at the moment of the call, as the scroll and click callbacks bring no
// modifiers with them.
bool shiftHeld()
{
    return juce::ModifierKeys::currentModifiers.isShiftDown();
}

bool ctrlHeld()
{
    return juce::ModifierKeys::currentModifiers.isCtrlDown();
}

// The pane's push buttons, as the strips' own: grey face, lit while checked, never toggling
// themselves (the check shows what the card reports).
void styleButton(juce::TextButton& button)
{
    button.setClickingTogglesState(false);
    setButtonSkin(button, palette::stripButton);
    button.setWantsKeyboardFocus(false);
}

} // namespace

// The widgets of one strip. panValue is declared ahead of panner, which gets a pointer to it as
// its buddy, so it is destroyed after the panner.
struct CSourceNamesView::Strip
{
    // A panner that carries its own tooltip.
    class TippedPanner : public Panner, public juce::SettableTooltipClient
    {
    };

    juce::TextButton recordSource{"01"};
    FaderValue panValue;
    TippedPanner panner;
    Fader fader;
    FaderValue levelValue;
    juce::TextButton mute{"Mute"};

    // SetActiveControls shows and hides the strip through this list, so a widget left out of it
    // would stay hidden. The pointers are good only as long as the Strip.
    std::vector<juce::Component*> widgets()
    {
        return {&recordSource, &panValue, &panner, &fader, &levelValue, &mute};
    }
};

CSourceNamesView::CSourceNamesView(CMixerDoc& document_, DocumentView& outputs)
    : document(document_), outputsView(outputs),
      // Extended routing is on Tessel-e and OT-TB cards only: one family of input names.
      pane(document_.binding(), values::InputLabelFamily::tesselFamily)
{
    setOpaque(true);
    setName("Monitor sources");
    OnCreate();
    // With true, presses on the child widgets reach mouseDown as well, so a click on a fader also
    // activates the frame.
    addMouseListener(this, true);
}

CSourceNamesView::~CSourceNamesView() = default;

// Creates the labels and both strips, and calls updateAll only after the loop because that
// dereferences both entries of strips.
void CSourceNamesView::OnCreate()
{
    recordDestinations = std::max(0, document.recordDestinations());
    const int rowCount = std::min(2 * recordDestinations, maximumRows);
    for (int row = 0; row < rowCount; ++row)
    {
        auto label =
            std::make_unique<juce::Label>(juce::String(), values::monitorRowLabel(row, recordDestinations));
        label->setFont(tahomaFont());
        label->setJustificationType(juce::Justification::centredRight);
        label->setColour(juce::Label::textColourId, juce::Colour(palette::activeTitle));
        label->setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setBorderSize({0, 0, 0, 0});
        // Lets clicks on a label fall through to the view.
        label->setInterceptsMouseClicks(false, false);
        label->setBounds(left, rowTop + rowHeight * row, rowWidth, rowHeight);
        addAndMakeVisible(*label);
        rows.push_back(std::move(label));
    }

    for (int s = 0; s < 2; ++s)
    {
        auto strip = std::make_unique<Strip>();
        const int x = left + stripSpacing * s;
        int y = stripTop(recordDestinations);
        // Stacks the widgets downwards: y is captured by reference and moves on with each call, so
        // the order of the calls is the order on screen. Widgets are added hidden and appear once
        // SetActiveControls finds that the pane shows its strips.
        const auto place = [&](juce::Component& widget, int height, int inset = 0, int width = stripWidth)
        {
            widget.setBounds(x + inset, y, width, height);
            y += height + gap;
            addChildComponent(widget);
        };
        styleButton(strip->recordSource);
        strip->recordSource.setTooltip("Record Source");
        strip->recordSource.setComponentID(juce::String(recordSourceId + s));
        strip->recordSource.onClick = [this, s] { OnRecordSource(s); };
        place(strip->recordSource, buttonHeight);

        strip->panValue.setComponentID(juce::String(valueBoxId + s));
        place(strip->panValue, valueHeight);

        strip->panner.setTooltip("Pan");
        strip->panner.setBuddy(&strip->panValue);
        strip->panner.setComponentID(juce::String(sliderId + s));
        strip->panner.onScroll = [this, s](int code, int position)
        {
            // Pan takes both Ctrl and Shift into account, while the fader and the mute pass on
            // Shift only. Both strips are redrawn, since a move can concern the other one too.
            pane.OnHScroll(s, code, position, ctrlHeld(), shiftHeld());
            updateAll();
        };
        place(strip->panner, buttonHeight);

        strip->fader.setRange(0, values::monitorFaderRange);
        strip->fader.setComponentID(juce::String(sliderId + s));
        strip->fader.onScroll = [this, s](int code, int position)
        {
            pane.OnVScroll(s, code, position, shiftHeld());
            updateAll();
        };
        place(strip->fader, faderHeight, faderInset, faderWidth);
        for (int tick : {24, 48, 72, 96})
            strip->fader.setTick(tick);

        strip->levelValue.setComponentID(juce::String(valueBoxId + s));
        place(strip->levelValue, valueHeight);

        styleButton(strip->mute);
        strip->mute.setComponentID(juce::String(muteId + s));
        strip->mute.onClick = [this, s]
        {
            // OnMute returns the level controls it has affected, and their boxes in the outputs
            // view are redrawn along with the pane.
            refreshGridBoxes(pane.OnMute(s, shiftHeld()));
            updateAll();
        };
        place(strip->mute, buttonHeight);
        strips[static_cast<size_t>(s)] = std::move(strip);
    }
    updateAll();
}

// With 4 destinations this is 122 + 238 + 4 = 364.
int CSourceNamesView::naturalHeight() const
{
    return stripTop(recordDestinations) + stripHeight + 4;
}

void CSourceNamesView::paint(juce::Graphics& g)
{
    g.setTiledImageFill(viewBackgroundTile(), 0, 0, 1.0f);
    g.fillRect(g.getClipBounds());
}

void CSourceNamesView::mouseDown(const juce::MouseEvent&)
{
    // The card of the active frame is the one the menus act on.
    if (auto* frame = findParentComponentOfClass<ChildFrame>(); frame != nullptr && frame->onActivate)
        frame->onActivate(*frame);
}

// Looks up the output lines that belong to the clicked source and hands their controls to the
// pane. If there is no match, the pane keeps what it shows.
void CSourceNamesView::SelectMonitorSource(DWORD sourceLineId)
{
    // The card's lines stay as they are while it is open: read once.
    if (outputLines.empty())
        outputLines = values::monitorViewLines(document.binding());
    const auto selected = values::monitorSourceLines(outputLines, sourceLineId, recordDestinations);
    if (!selected)
        return;
    SetActiveControls(pane.controlsFor(*selected));
}

void CSourceNamesView::SetActiveControls(const values::MonitorPane::ActiveControls& controls)
{
    const auto changed = pane.SetActiveControls(controls);
    // Has to come before updateAll: this loop shows all the widgets alike, and UpdateControls then
    // hides the record source button again where it does not apply.
    for (auto& strip : strips)
        for (juce::Component* widget : strip->widgets())
            widget->setVisible(pane.stripsShown());
    updateAll();
    refreshGridBoxes(changed);
}

void CSourceNamesView::refreshGridBoxes(const std::vector<DWORD>& levelControls)
{
    for (DWORD id : levelControls)
        outputsView.OnMixerControlChange(id);
}

void CSourceNamesView::OnMixerControlChange(DWORD controlId)
{
    // Changes to controls the pane does not use are dropped before any redraw.
    if (!pane.usesControl(controlId))
        return;
    pane.OnControlChange(controlId);
    updateAll();
}

void CSourceNamesView::updateAll()
{
    UpdateControls(0);
    UpdateControls(1);
}

void CSourceNamesView::UpdateControls(int s)
{
    Strip& strip = *strips[static_cast<size_t>(s)];
    const auto shown = pane.display(s);
    if (shown.recordSourceShown)
        strip.recordSource.setButtonText(shown.recordSourceText);
    strip.recordSource.setVisible(pane.stripsShown() && shown.recordSourceShown);
    strip.panner.setPosition(shown.pan);
    strip.levelValue.setText(shown.levelText);
    strip.fader.setPosition(shown.faderPosition);
    // Without dontSendNotification the button would report a click, and a mere display update
    // would run OnMute again.
    strip.mute.setToggleState(shown.mute, juce::dontSendNotification);
}

void CSourceNamesView::OnRecordSource(int s)
{
    // The menu is the record line's own, on its strip in the Record/Play view: a choice goes to
    // that control (Ctrl fills the following inputs) and comes back here as the card's change.
    const auto& control = pane.recordSourceControl(s);
    CMixerView* recordView = document.mixerView(views::recordPlay);
    if (!control || recordView == nullptr)
        return;
    // The pane's control carries mixer records, while the view searches by line id and driver
    // control id, so both are converted first.
    CMixerLine* line = recordView->GetLineByID(lines::lineIdOf(control->line.dwUser));
    CMixerControl* source =
        line != nullptr ? line->GetControl(mixerapi::driverControlId(control->control)) : nullptr;
    // The menu belongs to the record view's control but opens at this pane's button.
    if (source != nullptr)
        recordView->showSourceMenu(*source, &strips[static_cast<size_t>(s)]->recordSource);
}

} // namespace orva::legacy
