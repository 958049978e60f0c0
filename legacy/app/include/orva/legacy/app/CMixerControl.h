#pragma once

// One driver control on its strip: the widgets its plan lists, kept in step with what the driver
// reports (the poll's word, a change notification or a refresh), and the user's clicks, selections
// and fader moves written back. Widgets never change on their own: they show the value read back.

#include "orva/legacy/app/ControlHost.h"
#include "orva/legacy/app/PollRegistry.h"
#include "orva/legacy/lines/ControlWidgets.h"
#include "orva/legacy/values/ControlDisplay.h"
#include "orva/platform/MultimediaMixer.h"

#include <array>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMixerDoc;
class CMixerLine;
class VUMeter;

struct Modifiers
{
    bool shift = false;
    bool ctrl = false;
    static Modifiers now();
};

class CMixerControl : public PolledControl
{
public:
    static constexpr int widgetSlots = 70;

    CMixerControl(CMixerDoc& document, ControlHost& host, CMixerLine& line, const MIXERCONTROLA& control);
    ~CMixerControl() override;

    // Makes the widgets in `parent` from (left, top); `previous` is the row of the control before.
    lines::ControlPlan Create(juce::Component& parent, int left, int top, const lines::WidgetRect& previous,
                              const lines::CardTraits& card);

    uint16_t id() const { return controlId; }
    const MIXERCONTROLA& record() const { return control; }
    CMixerLine& line() const { return owner; }

    // With null words the control reads its own value first.
    void Update(const uint32_t* words, size_t bytes);
    void Refresh() { Update(nullptr, 0); }
    void Invalidate() { lastValue = values::forceRedraw; }
    uint32_t lastShownValue() const { return lastValue; }

    // A click, selection or return key on the widget of `subIndex`.
    void Change(int subIndex, Modifiers modifiers);
    void ChangeVolume(int code, int position, Modifiers modifiers);
    void ChangePlayMixVolume(int code, int position, Modifiers modifiers);
    void ShowControls(bool show);

    bool GetValue(std::vector<DWORD>& words);
    bool SetValue(std::vector<DWORD>& words);
    bool GetMuxItem(DWORD& item);
    bool SetMuxItem(DWORD item);
    const std::vector<std::string>& listTexts() const { return itemTexts; }

    juce::Component* widget(int subIndex) const;
    int channels() const;

    void pollUpdate(const uint32_t* words, size_t bytes) override { Update(words, bytes); }
    void pollRead() override { Update(nullptr, 0); }

    // A widget made from its plan, and how a display update reaches it (empty for the widgets no
    // update addresses).
    using Show = std::function<void(const values::WidgetUpdate&)>;
    struct MadeWidget
    {
        std::unique_ptr<juce::Component> component;
        Show show;
    };

private:
    // The widget a click, selection or return key came from, as it was before the change.
    struct Click
    {
        int subIndex;
        juce::Component* widget;
        bool wasChecked;
    };
    struct ChannelMeter
    {
        int channel;
        VUMeter* meter;
    };

    lines::ControlFacts planFacts(const lines::CardTraits& card) const;
    void createWidget(juce::Component& parent, const lines::PlannedWidget& planned);
    MadeWidget makeWidget(const lines::PlannedWidget& planned, uint32_t widgetId);
    std::vector<juce::String> comboEntries() const;
    void placeWidget(juce::Component& parent, const lines::PlannedWidget& planned, uint32_t widgetId,
                     MadeWidget made);
    // A widget's command or scroll, by its window id (control id and sub-index).
    void onCommand(uint32_t widgetId);
    void onScroll(uint32_t widgetId, int code, int position);

    std::vector<uint32_t> wordsOf(const uint32_t* polled, size_t bytes);
    values::DisplayInput displayInput(std::vector<uint32_t> words) const;
    void addOtherControlsTo(values::DisplayInput& in);
    void followShownWord(uint32_t word);
    void apply(const values::DisplayUpdate& update);
    void showMeterLevels(const std::vector<uint32_t>& levels);
    void showSelection(int selected);
    void showSourceLabel(const std::vector<uint32_t>& words);
    void colourSyncField(uint32_t word);

    void changeSwitch(const Click& click, std::vector<DWORD>& words, Modifiers modifiers);
    void changeUnsigned(const Click& click, std::vector<DWORD>& words, Modifiers modifiers);
    void resetOverload(std::vector<DWORD>& words, Modifiers modifiers);
    void chooseSampleRate(const Click& click, std::vector<DWORD>& words);
    void toggleStatusBit(const Click& click, std::vector<DWORD>& words);
    void enterTime(const juce::TextEditor& edit, std::vector<DWORD>& words);
    void changeList(const Click& click);
    void changeMixer(const Click& click, std::vector<DWORD>& words);
    bool writeWords(std::vector<DWORD>& words);

    CMixerDoc& document;
    ControlHost& host;
    CMixerLine& owner;
    MIXERCONTROLA control;
    uint16_t controlId;
    std::vector<std::string> itemTexts;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::array<juce::Component*, widgetSlots> widgets{};
    std::array<Show, widgetSlots> shows{};
    std::vector<ChannelMeter> meters;
    std::vector<juce::Component*> captions;
    uint32_t lastValue = values::notYetShown;
    // Slider callbacks during an update are the display following the card, not the user.
    bool updating = false;
};

} // namespace orva::legacy
