/*
 * Builds the widgets for one mixer control, shows the card's values on them and writes the user's
 * changes back. A control is planned from facts about itself, its line and the card, and the
 * plan's widgets are made and stored by sub-index. Values then arrive through Update, which skips
 * unchanged words, turns the rest into a display description and hands each part to the widget's
 * show function. Clicks and scrolls go the other way: current words are read, altered and written
 * through the document's binding. The remembered last word and the updating flag are shared by
 * both directions.
 */
#include "orva/legacy/app/CMixerControl.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerLine.h"
#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/Fader.h"
#include "orva/legacy/controls/FaderValue.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/controls/StripLed.h"
#include "orva/legacy/controls/StripLookAndFeel.h"
#include "orva/legacy/controls/StripStatic.h"
#include "orva/legacy/controls/VUMeter.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/legacy/values/RateTables.h"
#include "orva/legacy/values/RecordSourceLabel.h"
#include "orva/legacy/values/StatusTexts.h"
#include "orva/legacy/values/TimecodeTexts.h"
#include "orva/legacy/values/VolumeChange.h"
#include "orva/mixerapi/LineControls.h"
#include "orva/mixerapi/VolumeTaper.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

namespace orva::legacy
{
namespace
{

using lines::LineKind;
using lines::WidgetKind;

// The bytes are read as UTF-8 up to the first zero byte, since only the C string is passed on.
juce::String textOf(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str());
}

// Black leaves the switch and shares the final return, so a value outside the listed cases also
// gets the normal text colour.
juce::Colour textColourOf(values::TextColour colour)
{
    switch (colour)
    {
    case values::TextColour::grey:
        return juce::Colour(palette::buttonShadow);
    case values::TextColour::white:
        return juce::Colour(palette::brightText);
    case values::TextColour::blue:
        return juce::Colour(palette::selection);
    case values::TextColour::black:
        break;
    }
    return juce::Colour(palette::text);
}

// The caller supplies the colour for "none" because the resting face differs by widget: captions
// and values pass the button face, fader value boxes the dark shadow.
juce::Colour backgroundOf(values::Background background, juce::Colour none)
{
    switch (background)
    {
    case values::Background::red:
        return juce::Colour(palette::alarm);
    case values::Background::green:
        return juce::Colour(palette::lit);
    case values::Background::yellow:
        return juce::Colour(palette::warning);
    case values::Background::cyan:
        return juce::Colour(palette::marker);
    case values::Background::none:
        break;
    }
    return none;
}

// A button that never toggles itself: the view shows what the card reports.
class StripButton : public juce::TextButton
{
public:
    explicit StripButton(const juce::String& text) : juce::TextButton(text)
    {
        setClickingTogglesState(false);
        setButtonSkin(*this, palette::stripButton);
        setWantsKeyboardFocus(false);
    }
};

// Like StripButton it does not flip on a click, so during a click its toggle state is still the
// one last shown. The change methods depend on that to work out the next value.
class StripCheckBox : public juce::ToggleButton
{
public:
    explicit StripCheckBox(const juce::String& text) : juce::ToggleButton(text)
    {
        setClickingTogglesState(false);
        setColour(juce::ToggleButton::textColourId, juce::Colour(palette::text));
        setColour(juce::ToggleButton::tickColourId, juce::Colour(palette::text));
        setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(palette::buttonShadow));
        setWantsKeyboardFocus(false);
    }
};

// The horizontal play-mix track bar: reports moves, shows the position it is given.
class TrackBar : public juce::Slider
{
public:
    TrackBar() : juce::Slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox)
    {
        setColour(juce::Slider::backgroundColourId, juce::Colour(palette::darkShadow));
        setColour(juce::Slider::trackColourId, juce::Colour(palette::faderLine));
        setColour(juce::Slider::thumbColourId, juce::Colour(palette::buttonFace));
        setWantsKeyboardFocus(false);
        // With the wheel disabled, turning it over the bar cannot change the value and so cannot
        // write to the card.
        setScrollWheelEnabled(false);
    }
};

using Show = CMixerControl::Show;
using MadeWidget = CMixerControl::MadeWidget;

// Captions and sunken values take texts, colours and backgrounds.
MadeWidget shownStatic(std::unique_ptr<StripStatic> field)
{
    // The reference is taken before the pointer is moved away. The widget itself stays at the same
    // heap address, so the show function may keep the reference for as long as the widget lives.
    StripStatic& shown = *field;
    return {std::move(field), [&shown](const values::WidgetUpdate& change)
            {
                // Each field of an update is optional, and an absent one leaves that aspect of the
                // widget as it was.
                if (change.text)
                    shown.setText(textOf(*change.text));
                if (change.colour)
                    shown.setTextColour(textColourOf(*change.colour));
                if (change.background)
                    shown.setBackground(backgroundOf(*change.background, juce::Colour(palette::buttonFace)));
            }};
}

MadeWidget makeCaption(const lines::PlannedWidget& planned)
{
    auto caption = std::make_unique<StripStatic>(
        false, planned.rightAligned ? juce::Justification::centredRight : juce::Justification::centredLeft);
    caption->setText(textOf(planned.text));
    return shownStatic(std::move(caption));
}

// Differs from a caption in being built with the first StripStatic flag set, centred and given a
// tooltip; later updates take the same path through shownStatic.
MadeWidget makeValue(const lines::PlannedWidget& planned)
{
    auto value = std::make_unique<StripStatic>(true, juce::Justification::centred);
    value->setText(textOf(planned.text));
    value->setTooltip(textOf(planned.tooltip));
    return shownStatic(std::move(value));
}

// Check boxes and push buttons show the card's check; a click only asks for the change.
MadeWidget makeButton(std::unique_ptr<juce::Button> button, const lines::PlannedWidget& planned,
                      std::function<void()> command)
{
    button->setTooltip(textOf(planned.tooltip));
    button->onClick = std::move(command);
    juce::Button& shown = *button;
    return {std::move(button), [&shown](const values::WidgetUpdate& change)
            {
                // Sending no notification keeps a value coming from the card from being treated as
                // a user's change.
                if (change.checked)
                    shown.setToggleState(*change.checked, juce::dontSendNotification);
            }};
}

// A combo's selection comes with the whole update, not per widget.
MadeWidget makeCombo(const lines::PlannedWidget& planned, const std::vector<juce::String>& entries,
                     std::function<void()> selected)
{
    auto combo = std::make_unique<juce::ComboBox>();
    combo->setTooltip(textOf(planned.tooltip));
    // Item ids start at 1 because a ComboBox uses id 0 for no selection. Entry 0 gets id 1 and
    // entry 4 gets id 5, so code that reads the selection subtracts 1 and showSelection adds it.
    for (size_t i = 0; i < entries.size(); ++i)
        combo->addItem(entries[i], static_cast<int>(i) + 1);
    combo->onChange = std::move(selected);
    return {std::move(combo), {}};
}

MadeWidget makeEdit(const lines::PlannedWidget& planned, std::function<void()> command)
{
    auto edit = std::make_unique<juce::TextEditor>();
    edit->setFont(tahomaFont(11.0f));
    edit->setIndents(2, 4);
    edit->setJustification(juce::Justification::centred);
    edit->setTooltip(textOf(planned.tooltip));
    // Return is the one event wired to the command, so typing alone writes nothing to the card.
    edit->onReturnKey = std::move(command);
    juce::TextEditor& shown = *edit;
    return {std::move(edit), [&shown](const values::WidgetUpdate& change)
            {
                // Not while the user types into it: the text is theirs until they press return.
                if (change.text && !shown.hasKeyboardFocus(true))
                    shown.setText(textOf(*change.text), juce::dontSendNotification);
            }};
}

MadeWidget makeLed()
{
    auto led = std::make_unique<StripLed>();
    StripLed& shown = *led;
    return {std::move(led), [&shown](const values::WidgetUpdate& change)
            {
                // Green and red are matched in turn, and any other state switches the lamp off.
                if (change.led)
                    shown.setState(*change.led == values::Led::green ? StripLed::State::green
                                   : *change.led == values::Led::red ? StripLed::State::red
                                                                     : StripLed::State::off);
            }};
}

// It has no show function: apply finds this widget in slot 0 and sets its overload state directly.
MadeWidget makeOverload(std::function<void()> command)
{
    auto overload = std::make_unique<VUOverload>();
    overload->onCommand = std::move(command);
    return {std::move(overload), {}};
}

// `notify`: a click on a monitor level box (empty elsewhere).
MadeWidget makeFaderValue(const lines::PlannedWidget& planned, uintptr_t ownerValue,
                          std::function<void()> notify)
{
    auto box = std::make_unique<FaderValue>();
    box->setOwnerValue(ownerValue);
    box->setTooltip(textOf(planned.tooltip));
    // Left unset when no callback is given, so only boxes on monitor source lines report a click
    // here.
    if (notify)
        box->onNotify = std::move(notify);
    FaderValue& shown = *box;
    return {
        std::move(box), [&shown](const values::WidgetUpdate& change)
        {
            if (change.text)
                shown.setText(textOf(*change.text));
            if (change.colour)
                shown.setTextColour(textColourOf(*change.colour));
            if (change.background)
                shown.setBackgroundColour(
                    backgroundOf(*change.background, juce::Colour(palette::darkShadow)));
            // One box can carry several indicators. Sub-index 0 draws in white and any other in
            // the fader red, which tells the two kinds of mark apart.
            if (change.indicator)
                shown.setIndicator(*change.indicator, change.subIndex == 0 ? juce::Colours::white
                                                                           : juce::Colour(palette::faderRed));
        }};
}

MadeWidget makeFader(const lines::PlannedWidget& planned, std::function<void(int, int)> scrolled)
{
    auto fader = std::make_unique<Fader>();
    fader->setRange(planned.minimum, planned.maximum);
    for (int tick : planned.ticks)
        fader->setTick(tick);
    fader->onScroll = std::move(scrolled);
    Fader& shown = *fader;
    return {std::move(fader), [&shown](const values::WidgetUpdate& change)
            {
                if (change.position)
                    shown.setPosition(*change.position);
            }};
}

MadeWidget makeTrackBar(const lines::PlannedWidget& planned, std::function<void(int)> moved)
{
    auto bar = std::make_unique<TrackBar>();
    // The interval of 1.0 holds the slider to whole steps, so the cast to int in the callback
    // loses nothing when the minimum is a whole number.
    bar->setRange(planned.minimum, planned.maximum, 1.0);
    bar->setTooltip(textOf(planned.tooltip));
    // The callback is stored inside the bar itself, so it holds a plain pointer; an owning one
    // would be a cycle that keeps the bar alive.
    bar->onValueChange = [raw = bar.get(), moved = std::move(moved)]
    { moved(static_cast<int>(raw->getValue())); };
    juce::Slider& shown = *bar;
    return {std::move(bar), [&shown](const values::WidgetUpdate& change)
            {
                if (change.position)
                    shown.setValue(*change.position, juce::dontSendNotification);
                if (change.tooltip)
                    shown.setTooltip(textOf(*change.tooltip));
            }};
}

using namespace card;

// The word bit of a digital output status that says the output carries no audio.
constexpr uint32_t digitalOutNonAudio = 2;

// The source multiplexers whose button opens the source menu.
bool isSourceControl(uint16_t id)
{
    // These controls are handled apart twice: Update labels a button instead of applying a display
    // update, and changeList opens a menu instead of writing an item.
    return id == CONTROL_SOURCE || id == CONTROL_SOURCE_LEFT || id == CONTROL_SOURCE_RIGHT;
}

// Status words whose check boxes are its low three bits.
bool isDigitalOutStatus(uint16_t id)
{
    static constexpr uint16_t ids[] = {
        CONTROL_DIGITALOUT_STATUS,  CONTROL_DIGITALOUT1_STATUS, CONTROL_DIGITALOUT2_STATUS,
        CONTROL_DIGITALOUT3_STATUS, CONTROL_DIGITALOUT4_STATUS, CONTROL_DIGITALOUT5_STATUS,
        CONTROL_DIGITALOUT6_STATUS, CONTROL_DIGITALOUT7_STATUS, CONTROL_DIGITALOUT8_STATUS,
        CONTROL_OL1_DO1_STATUS,     CONTROL_OL1_DO2_STATUS,     CONTROL_OL1_DO3_STATUS,
        CONTROL_OL1_DO4_STATUS,     CONTROL_OL2_DO1_STATUS,     CONTROL_OL2_DO2_STATUS,
        CONTROL_OL2_DO3_STATUS,     CONTROL_OL2_DO4_STATUS};
    // A linear search is enough for this short list, which needs no particular order.
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// An OLink port's positions are counted at the rate its frequency counter on the adapter line
// measures; none for other controls.
std::optional<uint16_t> olinkCounterOf(uint16_t id)
{
    // Position and cue point of a port share one counter, so a time entered as a cue point is
    // converted at the same rate as the position is displayed.
    if (id == CONTROL_OL1_ADAT_POSITION || id == CONTROL_OL1_ADAT_CUEPOINT)
        return CONTROL_FREQUENCY_COUNTER_6;
    if (id == CONTROL_OL2_ADAT_POSITION || id == CONTROL_OL2_ADAT_CUEPOINT)
        return CONTROL_FREQUENCY_COUNTER_7;
    return std::nullopt;
}

// Null and widgets that are not buttons count as unchecked, so callers can pass whatever widget()
// returned.
bool isCheckedButton(const juce::Component* widget)
{
    const auto* button = dynamic_cast<const juce::Button*>(widget);
    return button != nullptr && button->getToggleState();
}

} // namespace

Modifiers Modifiers::now()
{
    // The realtime query asks for the state of the keys at this moment rather than the state
    // stored with the last event.
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    return {mods.isShiftDown(), mods.isCtrlDown()};
}

// Keeps references to the document, host and line, which must therefore outlive the control. List
// texts are read once here and serve later for the plan, the combo entries and the value field.
CMixerControl::CMixerControl(CMixerDoc& document_, ControlHost& host_, CMixerLine& line_,
                             const MIXERCONTROLA& control_)
    : document(document_), host(host_), owner(line_), control(control_),
      controlId(mixerapi::driverControlId(control_))
{
    if (control.cMultipleItems > 0 && (control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) != 0)
    {
        std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(control.cMultipleItems);
        // If the read fails the texts stay empty: a combo built from them has no entries and a
        // value field shows blank. The length is bounded because a name may fill its whole array
        // without a closing zero.
        if (document.binding().GetListText(&control, texts.data()))
            for (const auto& text : texts)
                itemTexts.emplace_back(text.szName, strnlen(text.szName, sizeof text.szName));
    }
}

CMixerControl::~CMixerControl() = default;

// A uniform control has one value for all channels, so it counts as one even on a stereo line.
// Otherwise the line's channel count is used, raised to at least 1, so that a count of 0 still
// gives one word to read and write.
int CMixerControl::channels() const
{
    return (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0
               ? 1
               : std::max<int>(1, static_cast<int>(owner.record().cChannels));
}

// Returns null for an index outside the slots as well as for an empty slot, so callers need only
// the null or cast check.
juce::Component* CMixerControl::widget(int subIndex) const
{
    return subIndex >= 0 && subIndex < widgetSlots ? widgets[static_cast<size_t>(subIndex)] : nullptr;
}

// Gathers everything the planner may look at, so that planControl needs neither the binding nor
// the line. The value read from the card is not filled in here; Create adds it where it matters.
lines::ControlFacts CMixerControl::planFacts(const lines::CardTraits& card) const
{
    lines::ControlFacts facts;
    facts.controlType = control.dwControlType;
    facts.controlId = controlId;
    facts.name.assign(control.szName, strnlen(control.szName, sizeof control.szName));
    facts.shortName.assign(control.szShortName, strnlen(control.szShortName, sizeof control.szShortName));
    facts.channels = channels();
    facts.itemTexts = itemTexts;
    facts.minimum = control.Bounds.lMinimum;
    facts.lineKind = owner.kind();
    facts.shifted = owner.shifted();
    facts.lineId = owner.lineId();
    facts.zephraStrip = owner.kind() == LineKind::converter;
    facts.driverLibrary = document.binding().IsDriverLibrary();
    facts.card = card;
    return facts;
}

// The order matters: facts first, then the plan, then the widgets, then timer registration, and
// last the first display. Registration comes after the widgets so that the control is complete
// when the document learns of it.
lines::ControlPlan CMixerControl::Create(juce::Component& parent, int left, int top,
                                         const lines::WidgetRect& previous, const lines::CardTraits& card)
{
    lines::ControlFacts facts = planFacts(card);
    const bool moduleId = controlId == CONTROL_OL1_DEVICEID || controlId == CONTROL_OL2_DEVICEID;
    if (moduleId)
    {
        // For the two device id controls the plan may depend on the value itself, so it is read
        // before planning. A failed read leaves the fact at its default.
        std::vector<DWORD> words;
        if (GetValue(words))
            facts.readValue = words[0];
    }
    lines::ControlPlan plan = lines::planControl(facts, left, top, previous);
    for (const lines::PlannedWidget& planned : plan.widgets)
        createWidget(parent, planned);
    if (plan.registers)
        document.registerTimerControl(controlId, owner.kind() == LineKind::record, this);
    // With widgets the value is displayed at once. Without them there is nothing to draw, so the
    // value used for planning is just noted as the last one seen, and Update can tell when it
    // differs.
    if (moduleId && !plan.widgets.empty())
        Refresh();
    else if (moduleId)
        lastValue = facts.readValue;
    return plan;
}

void CMixerControl::createWidget(juce::Component& parent, const lines::PlannedWidget& planned)
{
    const int sub = planned.subIndex;
    // A widget with a negative sub-index takes no input of its own, so it gets the fixed id
    // 0xFFFF, which many widgets may share. The others combine the control's id and the sub-index,
    // which onCommand and onScroll later take apart again.
    const uint32_t widgetId = sub >= 0 ? lines::widgetId(controlId, sub) : 0xFFFF;
    placeWidget(parent, planned, widgetId, makeWidget(planned, widgetId));
}

// The callbacks capture this control, which also owns the widgets, so they go when the control
// goes. They carry the widget id rather than a pointer to the widget.
CMixerControl::MadeWidget CMixerControl::makeWidget(const lines::PlannedWidget& planned, uint32_t widgetId)
{
    const auto command = [this, widgetId] { onCommand(widgetId); };
    switch (planned.kind)
    {
    case WidgetKind::title:
        return makeCaption(planned);
    case WidgetKind::value:
        return makeValue(planned);
    case WidgetKind::checkBox:
        return makeButton(std::make_unique<StripCheckBox>(textOf(planned.text)), planned, command);
    case WidgetKind::pushButton:
    case WidgetKind::radioButton:
    case WidgetKind::sourceButton:
        return makeButton(std::make_unique<StripButton>(textOf(planned.text)), planned, command);
    case WidgetKind::combo:
        // The updating check keeps a selection made by apply from returning as a user's choice and
        // being written to the card.
        return makeCombo(planned, comboEntries(),
                         [this, widgetId]
                         {
                             if (!updating)
                                 onCommand(widgetId);
                         });
    case WidgetKind::edit:
        return makeEdit(planned, command);
    case WidgetKind::led:
        return makeLed();
    case WidgetKind::vuMeter:
        // Meters have no show function: they are listed in placeWidget and receive their levels by
        // channel through showMeterLevels.
        return {std::make_unique<VUMeter>(), {}};
    case WidgetKind::vuValue:
        return {std::make_unique<VUValue>(), {}};
    case WidgetKind::vuOverload:
        return makeOverload(command);
    case WidgetKind::faderValue:
    {
        std::function<void()> notify;
        if (owner.kind() == LineKind::monitorSource)
            notify = [this] { host.selectMonitorSource(owner.record().dwLineID); };
        // The control's own address is stored in the box as a plain number.
        return makeFaderValue(planned, reinterpret_cast<uintptr_t>(this), std::move(notify));
    }
    case WidgetKind::fader:
        return makeFader(planned,
                         [this, widgetId](int code, int position) { onScroll(widgetId, code, position); });
    // The track bar case leaves the switch so that the function ends in a return on every path.
    // Its moves are passed on as thumb tracking, the same form of scroll code a fader reports.
    case WidgetKind::trackBar:
        break;
    }
    return makeTrackBar(planned,
                        [this, widgetId](int position)
                        {
                            if (!updating)
                                onScroll(widgetId, scroll::thumbTrack, position);
                        });
}

// The row order is part of the contract: chooseSampleRate and changeList turn the selected row
// straight into a rate index or an item number, so entries must not be sorted or filtered here.
std::vector<juce::String> CMixerControl::comboEntries() const
{
    std::vector<juce::String> entries;
    if (controlId == CONTROL_CLOCKRATE_SELECT)
        for (const auto rate : values::glSampleRates)
            entries.push_back(juce::String(rate));
    else
        for (const std::string& text : itemTexts)
            entries.push_back(textOf(text));
    return entries;
}

// The parent displays the widget but this control owns it. The slot tables hold plain pointers and
// show functions that refer to the widget, so both are valid only while the matching entry in
// owned exists.
void CMixerControl::placeWidget(juce::Component& parent, const lines::PlannedWidget& planned,
                                uint32_t widgetId, MadeWidget made)
{
    juce::Component& component = *made.component;
    component.setComponentID(juce::String::toHexString(static_cast<int>(widgetId)));
    component.getProperties().set(
        "control", juce::String::toHexString(static_cast<juce::int64>(reinterpret_cast<uintptr_t>(this))));
    component.getProperties().set("channel", planned.channel);
    // changeList reads this property back to learn which item a preferred clock button stands for.
    component.getProperties().set("item", planned.item);
    component.getProperties().set("textOnLeft", planned.textOnLeft);
    component.setBounds(planned.bounds.x, planned.bounds.y, planned.bounds.width, planned.bounds.height);
    component.setVisible(planned.visible);
    // addChildComponent leaves visibility alone, so a widget planned as hidden stays hidden.
    parent.addChildComponent(component);
    const int sub = planned.subIndex;
    // The first widget to claim a sub-index keeps the slot. Later ones with the same index, and
    // those with none, go to the captions and are not reached by widget(), apply or ShowControls.
    if (sub >= 0 && sub < widgetSlots && widgets[static_cast<size_t>(sub)] == nullptr)
    {
        widgets[static_cast<size_t>(sub)] = &component;
        shows[static_cast<size_t>(sub)] = std::move(made.show);
        // The static cast is valid because makeWidget creates a VUMeter for exactly this kind.
        if (planned.kind == WidgetKind::vuMeter)
            meters.push_back({planned.channel, static_cast<VUMeter*>(&component)});
    }
    else
        captions.push_back(&component);
    // Moved last: the reference used above still points to the same object, while made.component
    // is null from here on.
    owned.push_back(std::move(made.component));
}

void CMixerControl::onCommand(uint32_t widgetId)
{
    // A widget id carries only the low twelve bits of the control id, so the comparison masks this
    // control's id in the same way. For example, control id 0x1234 is matched as 0x234.
    if (lines::controlIdOfWidget(widgetId) != (controlId & 0xFFF))
        return;
    Change(lines::subIndexOfWidget(widgetId), Modifiers::now());
}

void CMixerControl::onScroll(uint32_t widgetId, int code, int position)
{
    if (lines::controlIdOfWidget(widgetId) != (controlId & 0xFFF))
        return;
    if (owner.kind() == LineKind::playMixSource)
        ChangePlayMixVolume(code, position, Modifiers::now());
    else
        ChangeVolume(code, position, Modifiers::now());
    // Runs even when the scroll led to no write, so the display is brought back in line with the
    // card and not left where the mouse put it.
    Refresh();
}

// Only widgets in a slot are switched; captions keep the visibility they have.
void CMixerControl::ShowControls(bool show)
{
    for (juce::Component* w : widgets)
        if (w != nullptr)
            w->setVisible(show);
}

// Words are laid out for channels times items: a two-channel control with four items gets eight, a
// plain mono one gets one. Neither factor is below 1, so the vector is never empty and callers may
// use words[0] even when the result is false.
bool CMixerControl::GetValue(std::vector<DWORD>& words)
{
    const size_t items = std::max<size_t>(1, control.cMultipleItems);
    words.assign(static_cast<size_t>(channels()) * items, 0);
    return document.binding().GetValue(&owner.record(), &control, words.data(), sizeof(DWORD));
}

// Expects a vector of the size GetValue makes, since the binding receives only the pointer and the
// size of one word.
bool CMixerControl::SetValue(std::vector<DWORD>& words)
{
    return document.binding().SetValue(&owner.record(), &control, words.data(), sizeof(DWORD));
}

bool CMixerControl::GetMuxItem(DWORD& item)
{
    DWORD found = mixerapi::CMixerAPI::noMuxItem;
    // A failed call and a list with nothing selected both return false and leave the caller's item
    // untouched, so a default set beforehand survives.
    if (!document.binding().GetMuxItem(&owner.record(), &control, &found) ||
        found == mixerapi::CMixerAPI::noMuxItem)
        return false;
    item = found;
    return true;
}

bool CMixerControl::SetMuxItem(DWORD item)
{
    return document.binding().SetMuxItem(&owner.record(), &control, item);
}

// Uses the polled bytes when there is at least one whole word and otherwise reads the card.
// Left-over bytes are dropped: 10 bytes give two words.
std::vector<uint32_t> CMixerControl::wordsOf(const uint32_t* polled, size_t bytes)
{
    std::vector<uint32_t> words;
    if (polled != nullptr && bytes >= sizeof(uint32_t))
        words.assign(polled, polled + bytes / sizeof(uint32_t));
    else
    {
        std::vector<DWORD> read;
        GetValue(read);
        words.assign(read.begin(), read.end());
    }
    // The clock source's polled word is its item; the driver gives it as a list.
    if (controlId == CONTROL_CLOCKSOURCE && polled != nullptr && control.cMultipleItems > 0)
    {
        // With four items a polled word of 2 becomes 0, 0, 1, 0, the same form as a list read
        // directly. An item past the end leaves all entries zero, which means nothing is selected.
        const uint32_t item = words.empty() ? 0 : words[0];
        words.assign(control.cMultipleItems, 0);
        if (item < control.cMultipleItems)
            words[item] = 1;
    }
    return words;
}

// Takes the words by value because Update still needs its own copy for the source label.
values::DisplayInput CMixerControl::displayInput(std::vector<uint32_t> words) const
{
    values::DisplayInput in;
    in.controlId = controlId;
    in.controlType = control.dwControlType;
    in.minimum = control.Bounds.lMinimum;
    in.line = owner.kind() == LineKind::playMixSource   ? values::DisplayLine::playMixSource
              : owner.kind() == LineKind::monitorSource ? values::DisplayLine::monitorSource
                                                        : values::DisplayLine::strip;
    in.channels = channels();
    in.items = static_cast<int>(control.cMultipleItems);
    in.words = std::move(words);
    in.zephraStrip = owner.kind() == LineKind::converter;
    return in;
}

// What the display of some controls reads of others: read only when the word is shown anew.
void CMixerControl::addOtherControlsTo(values::DisplayInput& in)
{
    if (controlId == CONTROL_TRUELOCK_STATUS)
    {
        if (CMixerControl* lock = owner.GetControl(CONTROL_TRUELOCK_ENABLE))
        {
            std::vector<DWORD> enabled;
            lock->GetValue(enabled);
            in.trueLockEnabled = !enabled.empty() && enabled[0] != 0;
        }
        if (CMixerControl* source = owner.GetControl(CONTROL_CLOCKSOURCE))
        {
            // The item starts at 0 because GetMuxItem leaves it alone on failure, so 0 is what the
            // display gets when no source can be read.
            DWORD item = 0;
            source->GetMuxItem(item);
            in.clockSourceItem = item;
        }
    }
    if (const auto counter = olinkCounterOf(controlId))
        in.olinkSampleRate = host.olinkSampleRate(*counter);
    if (in.line == values::DisplayLine::monitorSource)
    {
        if (CMixerControl* mute = owner.GetControl(CONTROL_MUTE))
        {
            std::vector<DWORD> muted;
            mute->GetValue(muted);
            in.muted = !muted.empty() && muted[0] != 0;
        }
        in.selected = host.isSelectedMonitorLevel(control.dwControlID);
    }
}

// Called with polled data, or with null to make it read the card itself. It reduces the value to
// one word, stops if that word is already shown, and otherwise remembers it and redraws.
void CMixerControl::Update(const uint32_t* polled, size_t bytes)
{
    if (controlId == CONTROL_FAST_SHARED_CONTROLS || controlId == CONTROL_SLOW_SHARED_CONTROLS)
        return;
    // A monitor source's mute shows on its level boxes.
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN && controlId == CONTROL_MUTE &&
        owner.kind() == LineKind::monitorSource)
    {
        // The mute has no display of its own here, so the level control is refreshed instead and
        // reads the mute in addOtherControlsTo.
        if (CMixerControl* level = owner.GetControl(CONTROL_VOLUME))
            level->Refresh();
        return;
    }
    const std::vector<uint32_t> words = wordsOf(polled, bytes);
    // A list's word is its selected item (-1 for none), so that a change of item is a change.
    const bool list = control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX;
    const uint32_t first = list ? static_cast<uint32_t>(values::firstSelectedItem(
                                      words, static_cast<int>(control.cMultipleItems)))
                                : (words.empty() ? 0 : words[0]);
    // When no clock source is selected the display and the remembered word stay as they are, so
    // the last known source remains visible.
    if (controlId == CONTROL_CLOCKSOURCE && list && first == 0xFFFFFFFFu)
        return;
    values::DisplayInput in = displayInput(words);
    // Only the first word is remembered, so a change in a second channel or in another mixer item
    // would go unnoticed by the comparison below. Those controls are redrawn each time, as is a
    // list refreshed without polled data.
    const bool always = values::redrawsEveryTime(control.dwControlType, controlId, in.line) ||
                        (list && polled == nullptr) ||
                        control.dwControlType == MIXERCONTROL_CONTROLTYPE_MIXER || channels() > 1;
    if (!always && first == lastValue)
        return;
    lastValue = first;
    // Placed after the comparison because these are extra reads of the card and the host, wasted
    // when nothing is redrawn.
    addOtherControlsTo(in);
    if (isSourceControl(controlId) && control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX)
    {
        showSourceLabel(words);
        return;
    }
    // The control's own widgets are brought up to date before other controls are told to follow.
    apply(values::displayFor(in));
    followShownWord(first);
}

// What a newly shown word changes elsewhere.
void CMixerControl::followShownWord(uint32_t word)
{
    if (controlId == CONTROL_AES50_STATUS)
        colourSyncField(word);
    // The output's controls are shown when the bit is clear: a word of 1 or 4 shows them, 2 or 3
    // hides them.
    if (controlId == CONTROL_DIGITALOUT_STATUS && control.dwControlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
        host.showOutputDigitalControls((word & digitalOutNonAudio) == 0);
    if (controlId == CONTROL_TRUELOCK_ENABLE)
        if (CMixerControl* status = owner.GetControl(CONTROL_TRUELOCK_STATUS))
        {
            // The enable state is part of what the status displays, yet the status word itself may
            // not have changed. Invalidating it first keeps the refresh from being skipped as
            // unchanged.
            status->Invalidate();
            status->Refresh();
        }
}

void CMixerControl::colourSyncField(uint32_t word)
{
    // The AES50 status word tells whether the line's AES50 frequency counter is in step: its field
    // shows it.
    CMixerControl* counter = owner.GetControl(CONTROL_FREQUENCY_COUNTER_14);
    // The cast gives null for an empty slot or another kind of widget, and then neither the
    // colours nor the counter's state are touched.
    auto* field = counter != nullptr ? dynamic_cast<StripStatic*>(counter->widget(0)) : nullptr;
    if (field == nullptr)
        return;
    const values::SyncWordLook look = values::syncWordLook(word);
    field->setBackground(backgroundOf(look.background, juce::Colour(palette::buttonFace)));
    field->setTextColour(textColourOf(look.colour));
    counter->Invalidate();
}

void CMixerControl::showSourceLabel(const std::vector<uint32_t>& words)
{
    // Without a button in slot 0 there is no label to set, and the outputs are not refreshed
    // either.
    auto* button = dynamic_cast<juce::Button*>(widget(0));
    if (button == nullptr)
        return;
    const int item = values::firstSelectedItem(words, static_cast<int>(control.cMultipleItems));
    button->setButtonText(textOf(host.sourceLabel(*this, item)));
    // Separate left and right sources can affect what outputs display, so those showing this
    // control are refreshed once its label is set.
    if (controlId == CONTROL_SOURCE_LEFT || controlId == CONTROL_SOURCE_RIGHT)
        host.refreshOutputsShowing(*this);
}

// The updating flag stays set for the whole pass, so combo and track bar callbacks triggered by
// these changes do not write to the card. Slots without a show function are skipped.
void CMixerControl::apply(const values::DisplayUpdate& update)
{
    updating = true;
    showMeterLevels(update.meterLevels);
    if (update.overload)
        if (auto* overload = dynamic_cast<VUOverload*>(widget(0)))
            overload->setOverload(*update.overload);
    if (update.comboSelection)
        showSelection(*update.comboSelection);
    for (const values::WidgetUpdate& change : update.widgets)
        if (change.subIndex >= 0 && change.subIndex < widgetSlots)
            if (const Show& show = shows[static_cast<size_t>(change.subIndex)])
                show(change);
    updating = false;
}

void CMixerControl::showMeterLevels(const std::vector<uint32_t>& levels)
{
    // Meters are matched by channel and not by position in the list. A channel beyond the given
    // levels keeps its reading, so an empty vector changes nothing.
    for (const ChannelMeter& shown : meters)
        if (shown.channel >= 0 && static_cast<size_t>(shown.channel) < levels.size())
            shown.meter->setLevel(levels[static_cast<size_t>(shown.channel)]);
}

// The item a list shows: selected in its combo, or named in its value field.
void CMixerControl::showSelection(int selected)
{
    // Item 3 selects id 4, and -1 for no selection becomes id 0, which clears the combo.
    if (auto* combo = dynamic_cast<juce::ComboBox*>(widget(0)))
        combo->setSelectedId(selected >= 0 ? selected + 1 : 0, juce::dontSendNotification);
    else if (auto* value = dynamic_cast<StripStatic*>(widget(0)))
    {
        value->setText(selected >= 0 && selected < static_cast<int>(itemTexts.size())
                           ? textOf(itemTexts[static_cast<size_t>(selected)])
                           : juce::String());
        value->setTextColour(juce::Colour(palette::selection));
    }
}

// The click and scroll changes of words pass through here; choosing a list item goes through
// SetMuxItem instead.
bool CMixerControl::writeWords(std::vector<DWORD>& words)
{
    return SetValue(words);
}

// The current words are read first, so that a change to one channel or bit writes the others back
// as they were. The button's state is also taken before any write, because a refresh could alter
// it. Control types not listed ignore the click.
void CMixerControl::Change(int sub, Modifiers modifiers)
{
    std::vector<DWORD> words;
    GetValue(words);
    juce::Component* clicked = widget(sub);
    const Click click{sub, clicked, isCheckedButton(clicked)};
    switch (control.dwControlType)
    {
    case MIXERCONTROL_CONTROLTYPE_BOOLEAN:
    case MIXERCONTROL_CONTROLTYPE_MUTE:
        changeSwitch(click, words, modifiers);
        break;
    case MIXERCONTROL_CONTROLTYPE_UNSIGNED:
        changeUnsigned(click, words, modifiers);
        break;
    case MIXERCONTROL_CONTROLTYPE_MUX:
        changeList(click);
        break;
    case MIXERCONTROL_CONTROLTYPE_MIXER:
        changeMixer(click, words);
        break;
    default:
        break;
    }
}

// A switch flips the clicked channel; Shift sets the other channel of a record line too (a uniform
// control has one word for both), or the partner line's.
void CMixerControl::changeSwitch(const Click& click, std::vector<DWORD>& words, Modifiers modifiers)
{
    // The clamp covers a control with fewer words than widgets: a click on sub-index 1 of a
    // uniform control changes word 0.
    const size_t channel =
        static_cast<size_t>(std::clamp(click.subIndex, 0, static_cast<int>(words.size()) - 1));
    const DWORD next = click.wasChecked ? 0 : 1;
    words[channel] = next;
    if ((controlId == CONTROL_MUTE || controlId == CONTROL_DITHER) && modifiers.shift)
    {
        if (owner.kind() == LineKind::record)
        {
            // Channel 0 also sets word 1, and channel 1 also sets word 0. Both receive the clicked
            // channel's new value, so they end up equal even if they differed before.
            if (words.size() > 1)
                words[1 - std::min<size_t>(channel, 1)] = next;
        }
        else
            host.writePartner(*this, next);
    }
    writeWords(words);
}

// The control id decides before the widget kind does: a click on any other unsigned control counts
// only if it comes from a text editor.
void CMixerControl::changeUnsigned(const Click& click, std::vector<DWORD>& words, Modifiers modifiers)
{
    if (controlId == CONTROL_OVERLOAD)
        resetOverload(words, modifiers);
    else if (controlId == CONTROL_CLOCKRATE_SELECT)
        chooseSampleRate(click, words);
    else if (isDigitalOutStatus(controlId))
        toggleStatusBit(click, words);
    else if (auto* edit = dynamic_cast<juce::TextEditor*>(click.widget))
        enterTime(*edit, words);
}

// Shift or Ctrl clears every line's overload, then writes this one's word back as it was.
void CMixerControl::resetOverload(std::vector<DWORD>& words, Modifiers modifiers)
{
    if (modifiers.shift || modifiers.ctrl)
    {
        const std::vector<DWORD> before = words;
        host.clearOverloads();
        words = before;
    }
    else
        words[0] = 0;
    writeWords(words);
}

void CMixerControl::chooseSampleRate(const Click& click, std::vector<DWORD>& words)
{
    // The selected id less 1 is the row in the rate list. A row for which sampleRateAt has no rate
    // writes nothing.
    if (auto* combo = dynamic_cast<juce::ComboBox*>(click.widget))
        if (const auto rate = values::sampleRateAt(combo->getSelectedId() - 1))
        {
            words[0] = *rate;
            writeWords(words);
        }
}

// The digital output's check boxes are the low three bits of its word.
void CMixerControl::toggleStatusBit(const Click& click, std::vector<DWORD>& words)
{
    const int sub = click.subIndex;
    if (sub < 0 || sub > 2)
        return;
    // With a word of 5, clicking the unchecked box 1 gives 7, while clicking the checked box 2
    // gives 1. The bits above the low three are written back as read.
    words[0] = click.wasChecked ? (words[0] & ~(1u << sub)) : (words[0] | (1u << sub));
    writeWords(words);
}

void CMixerControl::enterTime(const juce::TextEditor& edit, std::vector<DWORD>& words)
{
    const std::string text = edit.getText().toStdString();
    if (controlId == CONTROL_LTCOUT_POSITION)
        words[0] = values::ChangeTimeCode(text);
    else if (controlId == CONTROL_OL1_ADAT_CUEPOINT || controlId == CONTROL_OL2_ADAT_CUEPOINT)
        words[0] = values::ChangeTimecodeSamples(text, host.olinkSampleRate(*olinkCounterOf(controlId)));
    else
        return;
    writeWords(words);
}

void CMixerControl::changeList(const Click& click)
{
    if (isSourceControl(controlId))
    {
        // The click only opens the menu; no item is written on this path.
        host.showSourceMenu(*this, nullptr);
        return;
    }
    DWORD item = 0;
    if (controlId == CONTROL_CLOCKSOURCE_PREFERRED)
    {
        if (auto* radio = dynamic_cast<juce::Button*>(click.widget))
            item = static_cast<DWORD>(static_cast<int>(radio->getProperties()["item"]));
    }
    else if (auto* combo = dynamic_cast<juce::ComboBox*>(click.widget))
    {
        // Id 6 is item 5. No selection, and rows from 128 up, choose item 0.
        const int selected = combo->getSelectedId() - 1;
        item = selected < 0 || selected >= 128 ? 0 : static_cast<DWORD>(selected);
    }
    SetMuxItem(item);
}

// A mixer's buttons are its items: the clicked one flips, the others keep what they show.
void CMixerControl::changeMixer(const Click& click, std::vector<DWORD>& words)
{
    for (size_t item = 0; item < words.size() && item < 16; ++item)
        if (auto* button = dynamic_cast<juce::Button*>(widget(static_cast<int>(item))))
            words[item] = button->getToggleState() != (static_cast<int>(item) == click.subIndex) ? 1 : 0;
    writeWords(words);
}

// The new value is worked out from the first channel and given to all. If the channels stood at
// different levels, one move of the fader makes them equal.
void CMixerControl::ChangeVolume(int code, int position, Modifiers modifiers)
{
    std::vector<DWORD> words;
    GetValue(words);
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME)
    {
        uint32_t next = 0;
        // A false result means this scroll code changes nothing, so neither this control nor other
        // outputs are written.
        if (!values::volumeAfterScroll(words[0], code, position, next))
            return;
        std::fill(words.begin(), words.end(), next);
    }
    else
    {
        int32_t next = 0;
        // Signed levels take their own path, with a scale chosen from the control's minimum.
        if (!values::levelAfterScroll(values::levelScaleOf(control.Bounds.lMinimum),
                                      static_cast<int32_t>(words[0]), code, position, next))
            return;
        std::fill(words.begin(), words.end(), static_cast<DWORD>(next));
    }
    writeWords(words);
    // Shift is tested first, so holding Shift and Ctrl together writes the neighbour and not all
    // outputs. The value passed on is the one just written.
    if (modifiers.shift)
        host.writeNeighbourOutput(*this, words[0]);
    else if (modifiers.ctrl)
        host.writeAllOutputs(*this, words[0]);
}

// Follows the same steps as ChangeVolume with the play-mix scroll rules. Here Shift copies the
// value to the partner line, and Ctrl has no effect.
void CMixerControl::ChangePlayMixVolume(int code, int position, Modifiers modifiers)
{
    std::vector<DWORD> words;
    GetValue(words);
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME)
    {
        uint32_t next = 0;
        if (!values::playMixVolumeAfterScroll(words[0], code, position, next))
            return;
        std::fill(words.begin(), words.end(), next);
    }
    else
    {
        int32_t next = 0;
        // Both bounds of the control are passed along with the scale, which the ordinary level
        // path does not do.
        if (!values::playMixLevelAfterScroll(values::levelScaleOf(control.Bounds.lMinimum),
                                             static_cast<int32_t>(words[0]), code, position,
                                             control.Bounds.lMinimum, control.Bounds.lMaximum, next))
            return;
        std::fill(words.begin(), words.end(), static_cast<DWORD>(next));
    }
    writeWords(words);
    if (modifiers.shift)
        host.writePartner(*this, words[0]);
}

} // namespace orva::legacy
