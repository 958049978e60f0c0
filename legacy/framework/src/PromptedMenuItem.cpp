/*
 * Provides a popup menu item that draws itself in the usual look and tells a sink which prompt to
 * show while it is highlighted. The menu repaints an item when its highlight changes, so paint()
 * is where the change is noticed and reported.
 */
#include "orva/legacy/framework/PromptedMenuItem.h"

namespace orva::legacy
{

PromptedMenuItem::PromptedMenuItem(juce::String text_, juce::String shortcut_, bool ticked_, bool enabled_,
                                   juce::String prompt_, PromptSink sink_)
    : juce::PopupMenu::CustomComponent(true), text(std::move(text_)), shortcut(std::move(shortcut_)),
      ticked(ticked_), enabled(enabled_), prompt(std::move(prompt_)), sink(std::move(sink_))
{
}

void PromptedMenuItem::getIdealSize(int& width, int& height)
{
    // The four spaces keep the text and the shortcut apart in the measured width.
    getLookAndFeel().getIdealPopupMenuItemSize(text + "    " + shortcut, false, -1, width, height);
}

void PromptedMenuItem::paint(juce::Graphics& g)
{
    // A disabled item never counts as highlighted, so its prompt is not sent. wasHighlighted
    // limits the sink to one call per change, however often the item is painted; leaving sends an
    // empty string.
    const bool highlighted = isItemHighlighted() && enabled;
    if (highlighted != wasHighlighted)
    {
        wasHighlighted = highlighted;
        if (sink)
            sink(highlighted ? prompt : juce::String());
    }
    getLookAndFeel().drawPopupMenuItem(g, getLocalBounds(), false, enabled, highlighted, ticked, false, text,
                                       shortcut, nullptr, nullptr);
}

void PromptedMenuItem::add(juce::PopupMenu& menu, int commandId, const juce::String& text,
                           const juce::String& shortcut, bool ticked, bool enabled,
                           const juce::String& prompt, PromptSink sink)
{
    juce::PopupMenu::Item item;
    item.itemID = commandId;
    item.text = text;
    item.isEnabled = enabled;
    item.isTicked = ticked;
    // The item holds the component by reference count and deletes it with its last reference.
    item.customComponent = new PromptedMenuItem(text, shortcut, ticked, enabled, prompt, std::move(sink));
    menu.addItem(std::move(item));
}

} // namespace orva::legacy
