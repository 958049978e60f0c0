#pragma once

#include "orva/app/toolbar/ToolbarTarget.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::app
{

namespace toolbar_ids
{
inline constexpr int open = 1;
inline constexpr int saveAs = 2;
inline constexpr int rateSelect = 5;
inline constexpr int showAdapter = 7;
inline constexpr int showRecord = 8;
inline constexpr int showPlay = 9;
} // namespace toolbar_ids

// Makes the main component's toolbar items. The icons come from the archive built into the
// program, read once on the first icon request.
class OrvaToolbarItemFactory : public juce::ToolbarItemFactory
{
public:
    // Without a command manager the scene buttons trigger nothing.
    OrvaToolbarItemFactory(ToolbarTarget& target, juce::ApplicationCommandManager* commandManager);

    void getAllToolbarItemIds(juce::Array<int>& ids) override;
    void getDefaultItemSet(juce::Array<int>& ids) override;
    juce::ToolbarItemComponent* createItem(int itemId) override;

    // A copy of the icon drawn from the archive entry of that file name, or null.
    std::unique_ptr<juce::Drawable> icon(const juce::String& fileName);

private:
    void loadIcons();

    ToolbarTarget& target;
    juce::ApplicationCommandManager* commandManager;
    bool iconsLoaded = false;
    juce::StringArray iconNames;
    std::vector<std::unique_ptr<juce::Drawable>> iconDrawables;
};

} // namespace orva::app
