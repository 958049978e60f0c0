#include "orva/legacy/app/CMixerControl.h"

#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerLine.h"
#include "orva/legacy/app/CMixerView.h"
#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/Fader.h"
#include "orva/legacy/controls/FaderValue.h"
#include "orva/legacy/controls/StripLed.h"
#include "orva/legacy/controls/StripLookAndFeel.h"
#include "orva/legacy/controls/StripStatic.h"
#include "orva/legacy/controls/VUMeter.h"
#include "orva/legacy/lines/SourceMenu.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/legacy/values/RateTables.h"
#include "orva/legacy/values/RecordSourceLabel.h"
#include "orva/legacy/values/StatusTexts.h"
#include "orva/legacy/values/TimecodeTexts.h"
#include "orva/legacy/values/VolumeChange.h"
#include "orva/mixerapi/VolumeTaper.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace orva::legacy
{
namespace
{

using lines::LineKind;
using lines::WidgetKind;

juce::String textOf(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str());
}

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
        setScrollWheelEnabled(false);
    }
};

} // namespace

Modifiers Modifiers::now()
{
    const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
    return {mods.isShiftDown(), mods.isCtrlDown()};
}

CMixerControl::CMixerControl(CMixerDoc& document_, CMixerView& view_, CMixerLine& line_,
                             const MIXERCONTROLA& control_)
    : document(document_), view(view_), owner(line_), control(control_), controlId(driverControlId(control_))
{
    if (control.cMultipleItems > 0 && (control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) != 0)
    {
        std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(control.cMultipleItems);
        if (document.binding().GetListText(&control, texts.data()))
            for (const auto& text : texts)
                itemTexts.emplace_back(text.szName, strnlen(text.szName, sizeof text.szName));
    }
}

CMixerControl::~CMixerControl() = default;

int CMixerControl::channels() const
{
    return (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0
               ? 1
               : std::max<int>(1, static_cast<int>(owner.record().cChannels));
}

juce::Component* CMixerControl::widget(int subIndex) const
{
    return subIndex >= 0 && subIndex < widgetSlots ? widgets[static_cast<size_t>(subIndex)] : nullptr;
}

lines::ControlPlan CMixerControl::Create(juce::Component& parent, int left, int top,
                                         const lines::WidgetRect& previous)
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
    facts.card = view.cardTraits();
    if (controlId == 117 || controlId == 154)
    {
        std::vector<DWORD> words;
        if (GetValue(words))
            facts.readValue = words[0];
    }
    lines::ControlPlan plan = lines::planControl(facts, left, top, previous);
    for (const lines::PlannedWidget& planned : plan.widgets)
        createWidget(parent, planned);
    if (plan.registers)
        document.registerTimerControl(controlId, owner.kind() == LineKind::record, this);
    if ((controlId == 117 || controlId == 154) && !plan.widgets.empty())
        Refresh();
    else if (controlId == 117 || controlId == 154)
        lastValue = facts.readValue;
    return plan;
}

void CMixerControl::createWidget(juce::Component& parent, const lines::PlannedWidget& planned)
{
    std::unique_ptr<juce::Component> made;
    const juce::String text = textOf(planned.text);
    const int sub = planned.subIndex;
    const uint32_t widgetId = sub >= 0 ? lines::widgetId(controlId, sub) : 0xFFFF;
    switch (planned.kind)
    {
    case WidgetKind::title:
    {
        auto caption =
            std::make_unique<StripStatic>(false, planned.rightAligned ? juce::Justification::centredRight
                                                                      : juce::Justification::centredLeft);
        caption->setText(text);
        made = std::move(caption);
        break;
    }
    case WidgetKind::value:
    {
        auto value = std::make_unique<StripStatic>(true, juce::Justification::centred);
        value->setText(text);
        value->setTooltip(textOf(planned.tooltip));
        made = std::move(value);
        break;
    }
    case WidgetKind::checkBox:
    {
        auto box = std::make_unique<StripCheckBox>(text);
        box->setTooltip(textOf(planned.tooltip));
        box->onClick = [this, widgetId] { view.routeCommand(*this, widgetId); };
        made = std::move(box);
        break;
    }
    case WidgetKind::pushButton:
    case WidgetKind::radioButton:
    case WidgetKind::sourceButton:
    {
        auto button = std::make_unique<StripButton>(text);
        button->setTooltip(textOf(planned.tooltip));
        button->onClick = [this, widgetId] { view.routeCommand(*this, widgetId); };
        made = std::move(button);
        break;
    }
    case WidgetKind::combo:
    {
        auto combo = std::make_unique<juce::ComboBox>();
        combo->setTooltip(textOf(planned.tooltip));
        if (controlId == 18)
            for (size_t i = 0; i < values::glSampleRates.size(); ++i)
                combo->addItem(juce::String(values::glSampleRates[i]), static_cast<int>(i) + 1);
        else
            for (size_t i = 0; i < itemTexts.size(); ++i)
                combo->addItem(textOf(itemTexts[i]), static_cast<int>(i) + 1);
        combo->onChange = [this, widgetId]
        {
            if (!updating)
                view.routeCommand(*this, widgetId);
        };
        made = std::move(combo);
        break;
    }
    case WidgetKind::edit:
    {
        auto edit = std::make_unique<juce::TextEditor>();
        edit->setFont(tahomaFont(11.0f));
        edit->setIndents(2, 4);
        edit->setJustification(juce::Justification::centred);
        edit->setTooltip(textOf(planned.tooltip));
        edit->onReturnKey = [this, widgetId] { view.routeCommand(*this, widgetId); };
        made = std::move(edit);
        break;
    }
    case WidgetKind::led:
        made = std::make_unique<StripLed>();
        break;
    case WidgetKind::vuMeter:
        made = std::make_unique<VUMeter>();
        break;
    case WidgetKind::vuValue:
        made = std::make_unique<VUValue>();
        break;
    case WidgetKind::vuOverload:
    {
        auto overload = std::make_unique<VUOverload>();
        overload->onCommand = [this, widgetId] { view.routeCommand(*this, widgetId); };
        made = std::move(overload);
        break;
    }
    case WidgetKind::faderValue:
    {
        auto value = std::make_unique<FaderValue>();
        value->setOwnerValue(reinterpret_cast<uintptr_t>(this));
        value->setTooltip(textOf(planned.tooltip));
        if (owner.kind() == LineKind::monitorSource)
            value->onNotify = [this]
            {
                if (view.selectMonitorSource)
                    view.selectMonitorSource(owner.record().dwLineID);
            };
        made = std::move(value);
        break;
    }
    case WidgetKind::fader:
    {
        auto fader = std::make_unique<Fader>();
        fader->setRange(planned.minimum, planned.maximum);
        for (int tick : planned.ticks)
            fader->setTick(tick);
        fader->onScroll = [this, widgetId](int code, int position)
        { view.routeScroll(*this, widgetId, code, position); };
        made = std::move(fader);
        break;
    }
    case WidgetKind::trackBar:
    {
        auto bar = std::make_unique<TrackBar>();
        bar->setRange(planned.minimum, planned.maximum, 1.0);
        bar->setTooltip(textOf(planned.tooltip));
        bar->onValueChange = [this, widgetId, raw = bar.get()]
        {
            if (!updating)
                view.routeScroll(*this, widgetId, 5, static_cast<int>(raw->getValue()));
        };
        made = std::move(bar);
        break;
    }
    }
    made->setComponentID(juce::String::toHexString(static_cast<int>(widgetId)));
    made->getProperties().set(
        "control", juce::String::toHexString(static_cast<juce::int64>(reinterpret_cast<uintptr_t>(this))));
    made->getProperties().set("channel", planned.channel);
    made->getProperties().set("item", planned.item);
    made->getProperties().set("textOnLeft", planned.textOnLeft);
    made->setBounds(planned.bounds.x, planned.bounds.y, planned.bounds.width, planned.bounds.height);
    made->setVisible(planned.visible);
    parent.addChildComponent(*made);
    if (sub >= 0 && sub < widgetSlots && widgets[static_cast<size_t>(sub)] == nullptr)
        widgets[static_cast<size_t>(sub)] = made.get();
    else
        captions.push_back(made.get());
    owned.push_back(std::move(made));
}

void CMixerControl::ShowControls(bool show)
{
    for (juce::Component* w : widgets)
        if (w != nullptr)
            w->setVisible(show);
}

bool CMixerControl::GetValue(std::vector<DWORD>& words)
{
    const size_t items = std::max<size_t>(1, control.cMultipleItems);
    words.assign(static_cast<size_t>(channels()) * items, 0);
    return document.binding().GetValue(&owner.record(), &control, words.data(), sizeof(DWORD));
}

bool CMixerControl::SetValue(std::vector<DWORD>& words)
{
    return document.binding().SetValue(&owner.record(), &control, words.data(), sizeof(DWORD));
}

bool CMixerControl::GetMuxItem(DWORD& item)
{
    DWORD found = mixerapi::CMixerAPI::noMuxItem;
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

void CMixerControl::Update(const uint32_t* polled, size_t bytes)
{
    if (controlId == 264 || controlId == 265)
        return;
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN && controlId == 7 &&
        owner.kind() == LineKind::monitorSource)
    {
        if (CMixerControl* level = owner.GetControl(6))
            level->Refresh();
        return;
    }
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
    if (controlId == 16 && polled != nullptr && control.cMultipleItems > 0)
    {
        const uint32_t item = words.empty() ? 0 : words[0];
        words.assign(control.cMultipleItems, 0);
        if (item < control.cMultipleItems)
            words[item] = 1;
    }
    // A list's word is its selected item (-1 for none), so that a change of item is a change.
    const bool list = control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX;
    const uint32_t first = list ? static_cast<uint32_t>(values::firstSelectedItem(
                                      words, static_cast<int>(control.cMultipleItems)))
                                : (words.empty() ? 0 : words[0]);
    if (controlId == 16 && list && first == 0xFFFFFFFFu)
        return;
    values::DisplayInput in = displayInput(words);
    const bool always = values::redrawsEveryTime(control.dwControlType, controlId, in.line) ||
                        (list && polled == nullptr) ||
                        control.dwControlType == MIXERCONTROL_CONTROLTYPE_MIXER || channels() > 1;
    if (!always && first == lastValue)
        return;
    lastValue = first;
    if (controlId == 22)
    {
        if (CMixerControl* lock = owner.GetControl(238))
        {
            std::vector<DWORD> enabled;
            lock->GetValue(enabled);
            in.trueLockEnabled = !enabled.empty() && enabled[0] != 0;
        }
        if (CMixerControl* source = owner.GetControl(16))
        {
            DWORD item = 0;
            source->GetMuxItem(item);
            in.clockSourceItem = item;
        }
    }
    if (controlId == 125 || controlId == 127 || controlId == 162 || controlId == 164)
        in.olinkSampleRate = view.olinkSampleRate(controlId == 125 || controlId == 127 ? 30 : 31);
    if (in.line == values::DisplayLine::monitorSource)
    {
        if (CMixerControl* mute = owner.GetControl(7))
        {
            std::vector<DWORD> muted;
            mute->GetValue(muted);
            in.muted = !muted.empty() && muted[0] != 0;
        }
        in.selected = view.isSelectedLevel && view.isSelectedLevel(control.dwControlID);
    }
    if (controlId >= 1 && controlId <= 3 && control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX)
    {
        showSourceLabel(words);
        return;
    }
    apply(values::displayFor(in));
    if (controlId == 41)
        colourSyncField(first);
    if (controlId == 48 && control.dwControlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
        view.showOutputDigitalControls((first & 2u) == 0);
    if (controlId == 238)
        if (CMixerControl* status = owner.GetControl(22))
        {
            status->Invalidate();
            status->Refresh();
        }
}

void CMixerControl::colourSyncField(uint32_t word)
{
    // The control-41 word tells whether the line's control 38 is in step: its field shows it.
    CMixerControl* counter = owner.GetControl(38);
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
    auto* button = dynamic_cast<juce::Button*>(widget(0));
    if (button == nullptr)
        return;
    const int item = values::firstSelectedItem(words, static_cast<int>(control.cMultipleItems));
    button->setButtonText(textOf(view.sourceLabel(*this, item)));
    if (controlId == 2 || controlId == 3)
        view.refreshOutputsShowing(*this);
}

void CMixerControl::apply(const values::DisplayUpdate& update)
{
    updating = true;
    for (size_t channel = 0; channel < update.meterLevels.size(); ++channel)
        for (juce::Component* w : widgets)
            if (auto* meter = dynamic_cast<VUMeter*>(w))
                if (static_cast<size_t>(static_cast<int>(meter->getProperties()["channel"])) == channel)
                    meter->setLevel(update.meterLevels[channel]);
    if (update.overload)
        if (auto* overload = dynamic_cast<VUOverload*>(widget(0)))
            overload->setOverload(*update.overload);
    if (update.comboSelection)
    {
        const int selected = *update.comboSelection;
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
    for (const values::WidgetUpdate& change : update.widgets)
    {
        juce::Component* w = widget(change.subIndex);
        if (w == nullptr)
            continue;
        if (auto* value = dynamic_cast<StripStatic*>(w))
        {
            if (change.text)
                value->setText(textOf(*change.text));
            if (change.colour)
                value->setTextColour(textColourOf(*change.colour));
            if (change.background)
                value->setBackground(backgroundOf(*change.background, juce::Colour(palette::buttonFace)));
        }
        else if (auto* box = dynamic_cast<FaderValue*>(w))
        {
            if (change.text)
                box->setText(textOf(*change.text));
            if (change.colour)
                box->setTextColour(textColourOf(*change.colour));
            if (change.background)
                box->setBackgroundColour(backgroundOf(*change.background, juce::Colour(palette::darkShadow)));
            if (change.indicator)
                box->setIndicator(*change.indicator, change.subIndex == 0 ? juce::Colours::white
                                                                          : juce::Colour(palette::faderRed));
        }
        else if (auto* fader = dynamic_cast<Fader*>(w))
        {
            if (change.position)
                fader->setPosition(*change.position);
        }
        else if (auto* bar = dynamic_cast<juce::Slider*>(w))
        {
            if (change.position)
                bar->setValue(*change.position, juce::dontSendNotification);
            if (change.tooltip)
                bar->setTooltip(textOf(*change.tooltip));
        }
        else if (auto* edit = dynamic_cast<juce::TextEditor*>(w))
        {
            // Not while the user types into it: the text is theirs until they press return.
            if (change.text && !edit->hasKeyboardFocus(true))
                edit->setText(textOf(*change.text), juce::dontSendNotification);
        }
        else if (auto* led = dynamic_cast<StripLed*>(w))
        {
            if (change.led)
                led->setState(*change.led == values::Led::green ? StripLed::State::green
                              : *change.led == values::Led::red ? StripLed::State::red
                                                                : StripLed::State::off);
        }
        else if (auto* button = dynamic_cast<juce::Button*>(w))
        {
            if (change.checked)
                button->setToggleState(*change.checked, juce::dontSendNotification);
        }
    }
    updating = false;
}

bool CMixerControl::writeWords(std::vector<DWORD>& words)
{
    return SetValue(words);
}

void CMixerControl::Change(int sub, Modifiers modifiers)
{
    const DWORD type = control.dwControlType;
    std::vector<DWORD> words;
    GetValue(words);
    juce::Component* clicked = widget(sub);
    const bool wasChecked = clicked != nullptr && dynamic_cast<juce::Button*>(clicked) != nullptr &&
                            static_cast<juce::Button*>(clicked)->getToggleState();
    if (type == MIXERCONTROL_CONTROLTYPE_BOOLEAN || type == MIXERCONTROL_CONTROLTYPE_MUTE)
    {
        const size_t channel = static_cast<size_t>(std::clamp(sub, 0, static_cast<int>(words.size()) - 1));
        const DWORD next = wasChecked ? 0 : 1;
        words[channel] = next;
        if ((controlId == 7 || controlId == 8) && modifiers.shift)
        {
            if (owner.kind() == LineKind::record && words.size() > 1)
                words[1 - std::min<size_t>(channel, 1)] = next;
            else
                view.writePartner(*this, next);
        }
        writeWords(words);
        return;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
    {
        if (controlId == 4)
        {
            if (modifiers.shift || modifiers.ctrl)
            {
                const std::vector<DWORD> before = words;
                view.clearOverloads();
                words = before;
            }
            else
                words[0] = 0;
            writeWords(words);
            return;
        }
        if (controlId == 18)
        {
            if (auto* combo = dynamic_cast<juce::ComboBox*>(clicked))
                if (const auto rate = values::sampleRateAt(combo->getSelectedId() - 1))
                {
                    words[0] = *rate;
                    writeWords(words);
                }
            return;
        }
        static constexpr uint16_t olinkDigitalOut[] = {135, 141, 147, 153, 172, 178, 184, 190};
        if (controlId == 48 || (controlId >= 99 && controlId <= 106) ||
            std::find(std::begin(olinkDigitalOut), std::end(olinkDigitalOut), controlId) !=
                std::end(olinkDigitalOut))
        {
            if (sub >= 0 && sub <= 2)
            {
                words[0] = wasChecked ? (words[0] & ~(1u << sub)) : (words[0] | (1u << sub));
                writeWords(words);
            }
            return;
        }
        if (auto* edit = dynamic_cast<juce::TextEditor*>(clicked))
        {
            const std::string text = edit->getText().toStdString();
            if (controlId == 116)
                words[0] = values::ChangeTimeCode(text);
            else if (controlId == 127 || controlId == 164)
                words[0] =
                    values::ChangeTimecodeSamples(text, view.olinkSampleRate(controlId == 127 ? 30 : 31));
            else
                return;
            writeWords(words);
        }
        return;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_MUX)
    {
        if (controlId >= 1 && controlId <= 3)
        {
            OnSourceSelect();
            return;
        }
        DWORD item = 0;
        if (controlId == 24)
        {
            if (auto* radio = dynamic_cast<juce::Button*>(clicked))
                item = static_cast<DWORD>(static_cast<int>(radio->getProperties()["item"]));
        }
        else if (auto* combo = dynamic_cast<juce::ComboBox*>(clicked))
        {
            const int selected = combo->getSelectedId() - 1;
            item = selected < 0 || selected >= 128 ? 0 : static_cast<DWORD>(selected);
        }
        SetMuxItem(item);
        return;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_MIXER)
    {
        for (size_t item = 0; item < words.size() && item < 16; ++item)
            if (auto* button = dynamic_cast<juce::Button*>(widget(static_cast<int>(item))))
                words[item] = button->getToggleState() != (static_cast<int>(item) == sub) ? 1 : 0;
        writeWords(words);
    }
}

void CMixerControl::ChangeVolume(int code, int position, Modifiers modifiers)
{
    std::vector<DWORD> words;
    GetValue(words);
    if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME)
    {
        uint32_t next = 0;
        if (!values::volumeAfterScroll(words[0], code, position, next))
            return;
        std::fill(words.begin(), words.end(), next);
    }
    else
    {
        int32_t next = 0;
        if (!values::levelAfterScroll(values::levelScaleOf(control.Bounds.lMinimum),
                                      static_cast<int32_t>(words[0]), code, position, next))
            return;
        std::fill(words.begin(), words.end(), static_cast<DWORD>(next));
    }
    writeWords(words);
    if (modifiers.shift)
        view.writeNeighbourOutput(*this, words[0]);
    else if (modifiers.ctrl)
        view.writeAllOutputs(*this, words[0]);
}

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
        if (!values::playMixLevelAfterScroll(values::levelScaleOf(control.Bounds.lMinimum),
                                             static_cast<int32_t>(words[0]), code, position,
                                             control.Bounds.lMinimum, control.Bounds.lMaximum, next))
            return;
        std::fill(words.begin(), words.end(), static_cast<DWORD>(next));
    }
    writeWords(words);
    if (modifiers.shift)
        view.writePartner(*this, words[0]);
}

void CMixerControl::OnSourceSelect()
{
    view.showSourceMenu(*this);
}

void CMixerControl::OnSourceMenuSelect(int command, Modifiers modifiers)
{
    view.selectSource(*this, command, modifiers);
}

} // namespace orva::legacy
