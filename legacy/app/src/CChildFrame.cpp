/*
 * Frames one mixer view as a child window, with the monitor source pane to its left when a monitor
 * document is given. The constructor builds the client first, then picks the panes back out of it
 * and links them through two callbacks, so neither view needs to know the frame. Sizing follows
 * the view's natural size: the frame may become narrower than that, never wider, and its height is
 * not free.
 */
#include "orva/legacy/app/CChildFrame.h"

namespace orva::legacy
{
namespace
{

std::unique_ptr<juce::Component> makeClient(CMixerDoc* monitorDocument)
{
    auto mixerView = std::make_unique<CMixerView>();
    if (monitorDocument == nullptr)
        return mixerView;
    // The pane takes a reference to the view before the splitter takes ownership; moving the
    // unique_ptr leaves the view at the same address.
    auto sources = std::make_unique<CSourceNamesView>(*monitorDocument, *mixerView);
    return std::make_unique<StaticSplitter>(std::move(sources), CChildFrame::sourcePaneWidth,
                                            std::move(mixerView));
}

} // namespace

// Keeps the proposed position and takes only the width from the user. With a natural frame of 600
// x 400 and a scroll bar of 16, a proposal of 500 x 300 gives 500 x 416, and one of 700 x 300
// gives 600 x 400.
juce::Rectangle<int> childFrameSizeFor(juce::Rectangle<int> proposed, juce::Rectangle<int> naturalFrame,
                                       int scrollBarHeight)
{
    const int width = std::min(proposed.getWidth(), naturalFrame.getWidth());
    const int height = naturalFrame.getHeight() + (width < naturalFrame.getWidth() ? scrollBarHeight : 0);
    return proposed.withSize(width, height);
}

CChildFrame::CChildFrame(const juce::String& title, CMixerDoc* monitorDocument)
    : ChildFrame(title, makeClient(monitorDocument))
{
    // The view is the client, or the splitter's right pane.
    juce::Component* client = monitorDocument != nullptr ? GetSplitter()->getPane(0, 1) : getContent();
    // The unchecked casts here rely on makeClient's pane order: sources in column 0, the mixer
    // view in column 1.
    view = static_cast<CMixerView*>(client);
    if (monitorDocument != nullptr)
    {
        sourcePane = static_cast<CSourceNamesView*>(GetSplitter()->getPane(0, 0));
        // The callbacks hold a plain pointer to the pane, which lives in the same splitter as the
        // view.
        view->monitorLevelSelected = [pane = sourcePane](DWORD controlId)
        { return pane->IsActiveLevelControl(controlId); };
        view->monitorSourceClicked = [pane = sourcePane](DWORD sourceLineId)
        { pane->SelectMonitorSource(sourceLineId); };
    }
    setSizingRule([this](juce::Rectangle<int> proposed)
                  { return childFrameSizeFor(proposed, naturalFrameSize(), view->getScrollBarThickness()); });
}

StaticSplitter* CChildFrame::GetSplitter() const
{
    return dynamic_cast<StaticSplitter*>(getContent());
}

juce::Component* CChildFrame::GetPane(int row, int column) const
{
    if (auto* splitter = GetSplitter())
        return splitter->getPane(row, column);
    return row == 0 && column == 0 ? getContent() : nullptr;
}

juce::Rectangle<int> CChildFrame::naturalFrameSize() const
{
    auto client = view->naturalSize();
    if (GetSplitter() != nullptr)
        client.setWidth(client.getWidth() + StaticSplitter::barWidth);
    // The pane's rows and strips stay whole however short the view's strips are.
    if (sourcePane != nullptr)
        client.setHeight(std::max(client.getHeight(), sourcePane->naturalHeight()));
    return ChildFrame::frameForContent(client).withPosition(0, 0);
}

void CChildFrame::fitToView()
{
    setSize(naturalFrameSize().getWidth(), naturalFrameSize().getHeight());
}

} // namespace orva::legacy
