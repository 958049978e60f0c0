#pragma once

// A card's view: a scrolling row of strips, one per mixer line, on the tiled background. It keeps
// its lines in creation order and, as their controls' host, carries out what one control's change
// asks of other lines (partners, fills) and of the card's other views.

#include "orva/legacy/app/CMixerLine.h"
#include "orva/legacy/app/ControlHost.h"
#include "orva/legacy/app/DocumentView.h"
#include "orva/legacy/controls/StripLookAndFeel.h"
#include "orva/legacy/lines/StripLayout.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMixerDoc;

class CMixerView : public juce::Viewport, public DocumentView, private ControlHost
{
public:
    static constexpr int maximumLines = 2048;
    // Extra width of the Outputs view under extended routing: the monitor source pane beside it.
    static constexpr int extraRoutingWidth = 79;

    CMixerView();
    ~CMixerView() override;

    // The card the view shows, and the view's index among the card's views; set before its lines
    // are added.
    void attachDocument(CMixerDoc& document, int viewIndex);

    void AddLine(const MIXERLINEA& destination, const MIXERLINEA* source) override;
    void OnMixerLineChange(DWORD lineId) override;
    void OnMixerControlChange(DWORD controlId) override;
    void OnRefresh() override;

    // Makes and lays out the strips of the lines added; the view's natural (client) size follows.
    void UpdateLines(bool extraWidth);
    juce::Rectangle<int> naturalSize() const { return natural; }

    const std::vector<std::unique_ptr<CMixerLine>>& lines() const { return created; }
    // By the driver's line id (the low 16 bits of the line's user word).
    CMixerLine* GetLineByID(uint32_t lineId) const;
    CMixerLine* GetLineByType(DWORD componentType) const;

    // Under `anchor`, or the control's own button (the monitor source pane opens a record line's).
    void showSourceMenu(CMixerControl& control, juce::Component* anchor) override;
    // A source menu's command (800..899) for `control`; Ctrl fills the following sources.
    void selectSource(CMixerControl& control, int command, Modifiers modifiers);
    // The monitor source pane beside the Outputs view: which level controls it selects, and the
    // source a click on a level box selects there.
    std::function<bool(DWORD mixerControlId)> monitorLevelSelected;
    std::function<void(DWORD sourceLineId)> monitorSourceClicked;

private:
    class Canvas;

    // What the controls ask of their view.
    uint32_t olinkSampleRate(uint16_t counterControlId) const override;
    std::string sourceLabel(const CMixerControl& control, int item) const override;
    bool isSelectedMonitorLevel(DWORD mixerControlId) const override;
    void writePartner(const CMixerControl& control, DWORD value) override;
    void writeNeighbourOutput(const CMixerControl& control, DWORD value) override;
    void writeAllOutputs(const CMixerControl& control, DWORD value) override;
    void clearOverloads() override;
    void refreshOutputsShowing(const CMixerControl& recordSource) override;
    // On the Outputs view's digital output strips (line ids 6 and 7).
    void showOutputDigitalControls(bool show) override;
    void selectMonitorSource(DWORD sourceLineId) override;

    // Another view of the same card; null when the card has none of that index.
    CMixerView* viewOf(int index) const;
    uint32_t partnerStride() const;
    uint32_t firstLineIdOfType(DWORD componentType) const;
    void writeControlOf(uint32_t lineId, uint16_t controlId, DWORD value);
    void createStrips();

    struct PendingLine
    {
        MIXERLINEA destination{};
        bool isSource = false;
        MIXERLINEA source{};
    };
    std::vector<PendingLine> pending;

    StripLookAndFeel look; // outlives the canvas and its widgets
    std::unique_ptr<Canvas> canvas;
    CMixerDoc* document = nullptr;
    lines::CardTraits traits;
    std::vector<std::unique_ptr<CMixerLine>> created;
    int cursor = 0;
    int height = 0;
    CMixerControl* menuTarget = nullptr;
    juce::Rectangle<int> natural;
};

} // namespace orva::legacy
