#pragma once

// The main frame's client: the document area in a scrolling view, so that frames larger than the
// window or moved beyond its edges stay within reach. The area grows to its frames' far edges and
// never shrinks below what the view shows.

#include "orva/legacy/framework/ChildFrame.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class MdiClient : public juce::Viewport
{
public:
    MdiClient();
    ~MdiClient() override;

    MdiArea& documentArea() { return area; }

    void resized() override;

    // The area's size for frames reaching `extent` in a view of `view` whose scroll bars are
    // `thickness` wide: what the view shows beside the bars it then needs, or more.
    static juce::Rectangle<int> areaFor(juce::Rectangle<int> extent, juce::Rectangle<int> view,
                                        int thickness);

private:
    void fitToFrames();

    MdiArea area;
};

} // namespace orva::legacy
