#pragma once

// Where the parts of an adapter's mixer view go: the adapter panel on the left, and to its right one
// column of inputs, plays and outputs, all as wide as the outputs.

#include <juce_graphics/juce_graphics.h>

namespace orva
{

// Which parts of every adapter's view the user shows; the outputs are always shown.
struct ShowFlags
{
    bool adapter = true;
    bool record = true;
    bool play = true;
};

struct MonitorSourceSizes
{
    int adapterWidth = 0;
    int adapterHeight = 0;
    int inputsHeight = 0;
    int playsHeight = 0;
    int outputsWidth = 0;
    int outputsHeight = 0;
};

struct MonitorSourceLayout
{
    // Bounds of the parts that are shown; a hidden part keeps no bounds and takes no room.
    juce::Rectangle<int> adapter, inputs, plays, outputs;
    bool adapterVisible = true;
    bool inputsVisible = true;
    bool playsVisible = true;
    // The view's own size.
    int width = 0;
    int height = 0;
};

MonitorSourceLayout layoutMonitorSource(const MonitorSourceSizes& sizes, const ShowFlags& flags);

} // namespace orva
