/*
 * Draws the logo at its own size and asks the menu for exactly that size; an invalid image asks
 * for 0 x 0 and paints nothing.
 */
#include "orva/panels/widgets/CustomMenuComponent.h"

#include "orva/panels/widgets/PanelImages.h"

namespace orva
{

// A header, not a choice: it neither highlights nor triggers.
CustomMenuComponent::CustomMenuComponent()
    : juce::PopupMenu::CustomComponent(false), image(panel_images::menuLogo())
{
}

CustomMenuComponent::~CustomMenuComponent() = default;

void CustomMenuComponent::paint(juce::Graphics& g)
{
    if (image.isValid())
        g.drawImageAt(image, 0, 0);
}

void CustomMenuComponent::getIdealSize(int& idealWidth, int& idealHeight)
{
    idealWidth = image.isValid() ? image.getWidth() : 0;
    idealHeight = image.isValid() ? image.getHeight() : 0;
}

} // namespace orva
