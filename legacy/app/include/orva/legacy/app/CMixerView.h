#pragma once

// A card's view: a scrolling row of strips, one per mixer line, on the tiled background. It keeps
// its lines in creation order, routes each widget's command or scroll to its control by the
// widget's id, and carries out what one control's change asks of other lines (partners, fills).

#include "orva/legacy/app/CMixerLine.h"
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

class CMixerView : public juce::Viewport, public DocumentView
{
public:
    static constexpr int maximumLines = 2048;
    // Extra width of the Outputs view under extended routing: the monitor source pane beside it.
    static constexpr int extraRoutingWidth = 79;

    CMixerView();
    ~CMixerView() override;

    // The card the view shows; set before its lines are added.
    void attachDocument(CMixerDoc& document);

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
    const lines::CardTraits& cardTraits() const { return traits; }

    // A widget's command (click, selection, return key) or scroll, by its window id.
    void routeCommand(CMixerControl& control, uint32_t widgetId);
    void routeScroll(CMixerControl& control, uint32_t widgetId, int code, int position);

    // What one control's change asks of the others.
    uint32_t olinkSampleRate(uint16_t counterControlId) const;
    std::string sourceLabel(const CMixerControl& control, int item) const;
    void refreshOutputsShowing(const CMixerControl& recordSource);
    void writePartner(const CMixerControl& control, DWORD value);
    void writeNeighbourOutput(const CMixerControl& control, DWORD value);
    void writeAllOutputs(const CMixerControl& control, DWORD value);
    void clearOverloads();
    // The digital outputs' strips (line ids 6 and 7) show controls 4 to 8 only while the card's
    // digital output carries audio.
    void showOutputDigitalControls(bool show);
    // Under `anchor`, or the control's own button (the monitor source pane opens a record line's).
    void showSourceMenu(CMixerControl& control, juce::Component* anchor = nullptr);
    void selectSource(CMixerControl& control, int command, Modifiers modifiers);
    // Whether a monitor level control is one of the two the source names pane selects.
    std::function<bool(DWORD mixerControlId)> isSelectedLevel;
    // A click on a monitor level box: its source line (mixer line id) selected in that pane.
    std::function<void(DWORD sourceLineId)> selectMonitorSource;

    // The control commands 800..899 go to while its source menu is open.
    CMixerControl* sourceMenuTarget() const { return menuTarget; }

private:
    class Canvas;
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
