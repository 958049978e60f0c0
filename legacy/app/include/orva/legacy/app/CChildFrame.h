#pragma once

// A card view's child frame: one CMixerView, or, for the Outputs view under extended routing, a
// splitter with the monitor source pane on the left and the view on the right. While restored the
// frame is never wider than its view and exactly as high (plus a scroll bar when narrower).

#include "orva/legacy/app/CMixerView.h"
#include "orva/legacy/app/CSourceNamesView.h"
#include "orva/legacy/framework/ChildFrame.h"
#include "orva/legacy/framework/StaticSplitter.h"

namespace orva::legacy
{

// The frame size the sizing rule allows for a proposed one.
juce::Rectangle<int> childFrameSizeFor(juce::Rectangle<int> proposed, juce::Rectangle<int> naturalFrame,
                                       int scrollBarHeight);

class CChildFrame : public ChildFrame
{
public:
    static constexpr int sourcePaneWidth = 75;

    // With a document, the frame of its Outputs view under extended routing: split, with the
    // document's monitor source pane.
    CChildFrame(const juce::String& title, CMixerDoc* monitorDocument);

    CMixerView& GetMixerView() { return *view; }
    CSourceNamesView* GetSourceNamesView() const { return sourcePane; }
    StaticSplitter* GetSplitter() const;
    juce::Component* GetPane(int row, int column) const;

    // The frame size of the view's natural size, and the frame set to it.
    juce::Rectangle<int> naturalFrameSize() const;
    void fitToView();

private:
    CMixerView* view = nullptr;
    CSourceNamesView* sourcePane = nullptr;
};

} // namespace orva::legacy
