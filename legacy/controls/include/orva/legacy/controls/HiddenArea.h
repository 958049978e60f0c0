#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

// True when no pixel of `area` (in the widget's own coordinates) can be seen: the widget or an
// ancestor is hidden, the area lies outside an ancestor's bounds, or an opaque component in front
// of it covers all of it. A widget that changes on every tick skips its repaint then; whatever
// later uncovers it repaints it from its current state.
bool isAreaHidden(const juce::Component& widget, juce::Rectangle<int> area);

} // namespace orva::legacy
