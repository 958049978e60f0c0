#include "orva/legacy/controls/HiddenArea.h"

namespace orva::legacy
{
namespace
{

// Whether `component` or one of its descendants is opaque over all of `area` (in the
// coordinates of the component's parent). A child is clipped to its parent, so only components
// whose bounds hold the whole area can cover it.
bool coversAll(const juce::Component& component, juce::Rectangle<int> area)
{
    if (!component.isVisible() || component.isTransformed() || !component.getBounds().contains(area))
        return false;
    if (component.isOpaque())
        return true;
    const juce::Rectangle<int> inside = area - component.getPosition();
    for (const juce::Component* child : component.getChildren())
        if (coversAll(*child, inside))
            return true;
    return false;
}

} // namespace

bool isAreaHidden(const juce::Component& widget, juce::Rectangle<int> area)
{
    const juce::Component* current = &widget;
    area = area.getIntersection(widget.getLocalBounds());
    while (true)
    {
        if (area.isEmpty() || !current->isVisible())
            return true;
        const juce::Component* parent = current->getParentComponent();
        if (parent == nullptr)
            return false;
        if (current->isTransformed())
            return false;
        area = (area + current->getPosition()).getIntersection(parent->getLocalBounds());
        if (area.isEmpty())
            return true;
        const int index = parent->getIndexOfChildComponent(current);
        for (int later = index + 1; later < parent->getNumChildComponents(); ++later)
            if (coversAll(*parent->getChildComponent(later), area))
                return true;
        current = parent;
    }
}

} // namespace orva::legacy
