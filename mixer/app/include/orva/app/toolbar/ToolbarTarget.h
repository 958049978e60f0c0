#pragma once

#include <cstdint>

namespace orva::app
{

// What the toolbar's own items act on: the main component.
class ToolbarTarget
{
public:
    virtual ~ToolbarTarget() = default;
    // A rate picked in the rate combo, for the adapter of the shown tab.
    virtual void rateChosen(uint32_t rate) = 0;
    // One of the show/hide buttons (item ids 7, 8, 9) changed to `shown`.
    virtual void showButtonToggled(int itemId, bool shown) = 0;
};

} // namespace orva::app
