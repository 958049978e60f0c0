/*
 * Computes the rectangles of a mixer view from the part sizes and show flags, without touching a
 * component. A hidden part counts as zero width or height, so the parts after it move up or left.
 */
#include "orva/panels/view/MonitorSourceLayout.h"

#include <algorithm>

namespace orva
{

MonitorSourceLayout layoutMonitorSource(const MonitorSourceSizes& sizes, const ShowFlags& flags)
{
    MonitorSourceLayout layout;
    const int x0 = flags.adapter ? sizes.adapterWidth : 0;
    const int inputsHeight = flags.record ? sizes.inputsHeight : 0;
    const int playsHeight = flags.play ? sizes.playsHeight : 0;
    const int adapterHeight = flags.adapter ? sizes.adapterHeight : 0;

    if (flags.record)
        layout.inputs = {x0, 0, sizes.outputsWidth, sizes.inputsHeight};
    if (flags.play)
        layout.plays = {x0, inputsHeight, sizes.outputsWidth, sizes.playsHeight};
    if (flags.adapter)
        layout.adapter = {0, 0, sizes.adapterWidth, sizes.adapterHeight};
    layout.adapterVisible = flags.adapter;
    layout.inputsVisible = flags.record;
    layout.playsVisible = flags.play;
    layout.outputs = {x0, inputsHeight + playsHeight, sizes.outputsWidth, sizes.outputsHeight};

    layout.width = x0 + sizes.outputsWidth;
    // A column of 300 + 250 + 280 = 830 beside a panel of 900 gives 900; with the panel hidden it
    // gives 830.
    layout.height = std::max(inputsHeight + playsHeight + sizes.outputsHeight, adapterHeight);
    return layout;
}

} // namespace orva
