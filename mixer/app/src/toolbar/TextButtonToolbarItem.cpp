/*
 * Wraps a text button as a toolbar item that acts as an on/off switch and reports each change to a
 * ToolbarTarget. The button's toggle state is the item's only record of whether it is on. The
 * target is held by reference and must outlive the item.
 */
#include "orva/app/toolbar/TextButtonToolbarItem.h"

#include "orva/palette/Palette.h"

namespace orva::app
{

TextButtonToolbarItem::TextButtonToolbarItem(int itemId, const juce::String& text,
                                             const juce::String& tooltip, ToolbarTarget& t)
    : juce::ToolbarItemComponent(itemId, text, false), target(t)
{
    textButton.setButtonText(text);
    textButton.setTooltip(tooltip);
    textButton.setColour(juce::TextButton::buttonColourId, juce::Colour(palette::barFace));
    textButton.setColour(juce::TextButton::textColourOffId, juce::Colour(palette::barText));
    textButton.setColour(juce::TextButton::buttonOnColourId, juce::Colour(palette::lit));
    textButton.setColour(juce::TextButton::textColourOnId, juce::Colour(palette::ink));
    // Starts switched on without telling the target, so the target's own state has to start as
    // shown too.
    textButton.setToggleState(true, juce::dontSendNotification);
    textButton.addListener(this);
    addAndMakeVisible(textButton);
    contentAreaChanged({});
}

TextButtonToolbarItem::~TextButtonToolbarItem()
{
    textButton.removeListener(this);
}

bool TextButtonToolbarItem::getToolbarItemSizes(int, bool isVertical, int& preferredSize, int& minSize,
                                                int& maxSize)
{
    if (isVertical)
        return false;
    preferredSize = minSize = maxSize = 60;
    return true;
}

void TextButtonToolbarItem::contentAreaChanged(const juce::Rectangle<int>&)
{
    // The button ends at 5 + 55 = 60, the full width asked for above.
    textButton.setBounds(5, 5, 55, 22);
}

void TextButtonToolbarItem::buttonClicked(juce::Button*)
{
    // The button doesn't toggle itself on a click, so the new state is worked out here: on gives
    // shown = false. It is stored before the target is told, so a target that looks at the button
    // sees the new state.
    const bool shown = !textButton.getToggleState();
    textButton.setToggleState(shown, juce::dontSendNotification);
    target.showButtonToggled(getItemId(), shown);
}

} // namespace orva::app
