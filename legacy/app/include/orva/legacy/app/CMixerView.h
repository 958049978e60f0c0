#pragma once

// A card's view: a scrolling row of strips, one per mixer line, on the tiled background. It keeps
// its lines in creation order and knows the size they lay out to.

#include "orva/legacy/app/DocumentView.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace orva::legacy
{

class CMixerView : public juce::Viewport, public DocumentView
{
public:
    static constexpr int maximumLines = 2048;
    // Extra width of the Outputs view under extended routing: the monitor source pane beside it.
    static constexpr int extraRoutingWidth = 79;

    CMixerView();
    ~CMixerView() override;

    void AddLine(const MIXERLINEA& destination, const MIXERLINEA* source) override;
    void OnMixerLineChange(DWORD lineId) override;
    void OnMixerControlChange(DWORD controlId) override;
    void OnRefresh() override;

    // Lays the strips out; the view's natural (client) size follows.
    void UpdateLines(bool extraWidth);
    juce::Rectangle<int> naturalSize() const { return natural; }

    struct Line
    {
        MIXERLINEA destination{};
        bool isSource = false;
        MIXERLINEA source{};
        const MIXERLINEA& own() const { return isSource ? source : destination; }
    };
    const std::vector<Line>& lines() const { return lineRecords; }
    const Line* GetLineByID(DWORD lineId) const;
    const Line* GetLineByType(DWORD componentType) const;

private:
    class Canvas;
    class LineTitle;
    std::unique_ptr<Canvas> canvas;
    std::vector<Line> lineRecords;
    std::vector<std::unique_ptr<LineTitle>> titles;
    juce::Rectangle<int> natural;
};

} // namespace orva::legacy
