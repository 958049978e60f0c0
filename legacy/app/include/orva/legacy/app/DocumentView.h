#pragma once

// What a card document needs of each of its views: lines added in creation order, laid out once,
// and the driver's change notifications passed on.

#include "orva/platform/MultimediaMixer.h"

#include <string>

namespace orva::legacy
{

class DocumentView
{
public:
    virtual ~DocumentView() = default;
    // A destination, or a source (`source` non-null) with its destination.
    virtual void AddLine(const MIXERLINEA& destination, const MIXERLINEA* source) = 0;
    virtual void OnMixerLineChange(DWORD lineId) = 0;
    virtual void OnMixerControlChange(DWORD controlId) = 0;
    virtual void OnRefresh() = 0;
};

// The windows of a card: the frame that makes a view for each view index, lays it out and puts it
// where the profile says.
class DocumentFrames
{
public:
    virtual ~DocumentFrames() = default;
    virtual DocumentView* createView(int viewIndex, const std::string& title) = 0;
    // All lines are in: lay the view out (extra width for the Outputs view under extended routing)
    // and restore the frame's placement.
    virtual void finishView(int viewIndex, bool extraWidth) = 0;
};

} // namespace orva::legacy
