#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

// The strips' widgets sit by the hundred side by side on one canvas. Before it paints a clipped
// child the toolkit excludes every opaque sibling after it from the clip, which costs far more than
// the painting; later siblings paint over earlier ones anyway, so each widget paints unclipped and
// clips itself to its own bounds.
inline void paintWithOwnClip(juce::Component& widget)
{
    widget.setPaintingIsUnclipped(true);
}

inline void clipToOwnBounds(juce::Graphics& g, const juce::Component& widget)
{
    g.reduceClipRegion(widget.getLocalBounds());
}

} // namespace orva::legacy
