/*
 * Puts a label and a sample rate combo box side by side in a toolbar and passes the user's pick to
 * a ToolbarTarget. The combo holds item IDs, not rates: the constructor fills it from rateItems,
 * and comboBoxChanged turns the selected ID back into a rate. The target is held by reference, so
 * it must outlive the item.
 */
#include "orva/app/toolbar/ComboBoxToolbarItem.h"

#include "orva/app/RateItems.h"
#include "orva/palette/Palette.h"
#include "orva/panels/widgets/PanelFonts.h"

namespace orva::app
{

ComboBoxToolbarItem::ComboBoxToolbarItem(int itemId, ToolbarTarget& t)
    : juce::ToolbarItemComponent(itemId, "Rate Select", false), target(t)
{
    label.setText("Rate Select:", juce::dontSendNotification);
    label.setFont(applicationFont());
    label.setJustificationType(juce::Justification::centredRight);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible(label);

    combo.setName("Rate Select");
    combo.setTooltip(
        "Sample Rate Selection\n\nClick this combo box to change\nthe sample rate of this card.");
    combo.setEditableText(false);
    combo.setJustificationType(juce::Justification::centred);
    combo.setTextWhenNothingSelected("(unknown)");
    combo.setTextWhenNoChoicesAvailable("(no choices)");
    for (const RateItem& item : rateItems)
        combo.addItem(item.text, item.itemId);
    combo.setColour(juce::ComboBox::backgroundColourId, juce::Colour(palette::field));
    combo.setColour(juce::ComboBox::textColourId, juce::Colours::white);
    combo.setColour(juce::ComboBox::outlineColourId, juce::Colours::black);
    combo.setColour(juce::ComboBox::buttonColourId, juce::Colours::black);
    combo.setColour(juce::ComboBox::arrowColourId, juce::Colours::white);
    combo.addListener(this);
    addAndMakeVisible(combo);
    // The layout is fixed and ignores its argument, so an empty rectangle is enough to place both
    // children.
    contentAreaChanged({});
}

ComboBoxToolbarItem::~ComboBoxToolbarItem()
{
    combo.removeListener(this);
}

bool ComboBoxToolbarItem::getToolbarItemSizes(int, bool isVertical, int& preferredSize, int& minSize,
                                              int& maxSize)
{
    // False tells the toolbar that the item can't be shown in a vertical bar.
    if (isVertical)
        return false;
    // Equal sizes keep the toolbar from stretching or shrinking the item. The children end at 85 +
    // 90 = 175, inside the 180.
    preferredSize = minSize = maxSize = 180;
    return true;
}

void ComboBoxToolbarItem::contentAreaChanged(const juce::Rectangle<int>&)
{
    label.setBounds(0, 5, 85, 22);
    combo.setBounds(85, 4, 90, 22);
}

void ComboBoxToolbarItem::comboBoxChanged(juce::ComboBox*)
{
    // An ID without a rate sends nothing to the target.
    if (const std::optional<uint32_t> rate = rateOfItem(combo.getSelectedId()))
        target.rateChosen(*rate);
}

} // namespace orva::app
