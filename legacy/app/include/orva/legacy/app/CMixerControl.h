#pragma once

// One driver control on its strip: the widgets its plan lists, kept in step with what the driver
// reports (the poll's word, a change notification or a refresh), and the user's clicks, selections
// and fader moves written back. Widgets never change on their own: they show the value read back.

#include "orva/legacy/app/PollRegistry.h"
#include "orva/legacy/lines/ControlWidgets.h"
#include "orva/legacy/values/ControlDisplay.h"
#include "orva/platform/MultimediaMixer.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMixerDoc;
class CMixerLine;
class CMixerView;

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

    CMixerControl(CMixerDoc& document, CMixerView& view, CMixerLine& line, const MIXERCONTROLA& control);
    ~CMixerControl() override;

    // Makes the widgets in `parent` from (left, top); `previous` is the row of the control before.
    lines::ControlPlan Create(juce::Component& parent, int left, int top, const lines::WidgetRect& previous);

    uint16_t id() const { return controlId; }
    const MIXERCONTROLA& record() const { return control; }
    CMixerLine& line() const { return owner; }

    // With null words the control reads its own value first.
    void Update(const uint32_t* words, size_t bytes);
    void Refresh() { Update(nullptr, 0); }
    void Invalidate() { lastValue = values::forceRedraw; }
    uint32_t lastShownValue() const { return lastValue; }

    void Change(int subIndex, Modifiers modifiers);
    void ChangeVolume(int code, int position, Modifiers modifiers);
    void ChangePlayMixVolume(int code, int position, Modifiers modifiers);
    void OnSourceSelect();
    void OnSourceMenuSelect(int command, Modifiers modifiers);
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

private:
    void createWidget(juce::Component& parent, const lines::PlannedWidget& planned);
    void apply(const values::DisplayUpdate& update);
    void showSourceLabel(const std::vector<uint32_t>& words);
    void colourSyncField(uint32_t word);
    values::DisplayInput displayInput(std::vector<uint32_t> words) const;
    bool writeWords(std::vector<DWORD>& words);

    CMixerDoc& document;
    CMixerView& view;
    CMixerLine& owner;
    MIXERCONTROLA control;
    uint16_t controlId;
    std::vector<std::string> itemTexts;
    std::vector<std::unique_ptr<juce::Component>> owned;
    std::array<juce::Component*, widgetSlots> widgets{};
    std::vector<juce::Component*> captions;
    uint32_t lastValue = values::notYetShown;
    // Slider callbacks during an update are the display following the card, not the user.
    bool updating = false;
};

} // namespace orva::legacy
