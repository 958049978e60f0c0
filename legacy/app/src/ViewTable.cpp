/*
 * Assigns mixer lines to views by their component type. Destinations are looked up in viewKinds
 * and sources follow fixed rules; -1 means that the line has no view.
 */
#include "orva/legacy/app/ViewTable.h"

namespace orva::legacy
{

int viewForDestination(DWORD componentType)
{
    for (int index = 0; index < viewCount; ++index)
        if (viewKinds[static_cast<size_t>(index)].destinationType == componentType)
            return index;
    return -1;
}

int viewForSource(DWORD sourceType, DWORD destinationType, bool extendedRouting)
{
    if (sourceType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT)
        return views::recordPlay;
    // With extended routing, a digital source of a speaker destination is left out; otherwise it
    // joins the outputs.
    if (sourceType == MIXERLINE_COMPONENTTYPE_SRC_DIGITAL)
        return extendedRouting && destinationType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS ? -1
                                                                                          : views::outputs;
    if (sourceType == MIXERLINE_COMPONENTTYPE_SRC_LINE)
        return views::outputs;
    return -1;
}

} // namespace orva::legacy
