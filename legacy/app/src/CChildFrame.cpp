#include "orva/legacy/app/CChildFrame.h"

namespace orva::legacy
{
namespace
{

std::unique_ptr<juce::Component> makeClient(bool withSourcePane)
{
    auto mixerView = std::make_unique<CMixerView>();
    if (!withSourcePane)
        return mixerView;
    // The monitor source pane lists the card's sources; it is a plain pane until its names arrive.
    auto sources = std::make_unique<juce::Component>();
    sources->setName("Monitor sources");
    return std::make_unique<StaticSplitter>(std::move(sources), CChildFrame::sourcePaneWidth,
                                            std::move(mixerView));
}

} // namespace

juce::Rectangle<int> childFrameSizeFor(juce::Rectangle<int> proposed, juce::Rectangle<int> naturalFrame,
                                       int scrollBarHeight)
{
    const int width = std::min(proposed.getWidth(), naturalFrame.getWidth());
    const int height = naturalFrame.getHeight() + (width < naturalFrame.getWidth() ? scrollBarHeight : 0);
    return proposed.withSize(width, height);
}

CChildFrame::CChildFrame(const juce::String& title, bool withSourcePane)
    : ChildFrame(title, makeClient(withSourcePane))
{
    // The view is the client, or the splitter's right pane.
    juce::Component* client = withSourcePane ? GetSplitter()->getPane(0, 1) : getContent();
    view = static_cast<CMixerView*>(client);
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
    return ChildFrame::frameForContent(client).withPosition(0, 0);
}

void CChildFrame::fitToView()
{
    setSize(naturalFrameSize().getWidth(), naturalFrameSize().getHeight());
}

} // namespace orva::legacy
