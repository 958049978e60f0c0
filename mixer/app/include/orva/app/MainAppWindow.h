#pragma once

// The one top-level window: it hosts the main component, owns the menu bar and is the target of
// every application command.

#include "orva/app/MainComponent.h"
#include "orva/app/SceneFileChooser.h"
#include "orva/scene/SettingsFile.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <optional>

namespace orva::app
{

class MixerSettings;

class MainAppWindow : public juce::DocumentWindow,
                      public juce::MenuBarModel,
                      public juce::ApplicationCommandTarget
{
public:
    MainAppWindow(MixerSettings& settings, MainComponentEnvironment environment);
    ~MainAppWindow() override;

    // Null when the mixer found no adapter to show.
    MainComponent* mainComponent() { return content; }
    juce::ApplicationCommandManager& commands() { return commandManager; }

    void closeButtonPressed() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int, int) override {}

    juce::ApplicationCommandTarget* getNextCommandTarget() override { return nullptr; }
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    std::optional<juce::File> chooseScene(SceneChoice choice);
    void openScene();
    void saveScene();
    juce::PopupMenu buildMenu(const std::vector<struct MenuItem>& items);

    void activeWindowStatusChanged() override;

    // Shows the tooltips of every window of the program (displays, links) while it is in front.
    std::unique_ptr<juce::TooltipWindow> tooltips;
    juce::ApplicationCommandManager commandManager;
    MainComponent* content = nullptr; // owned as the window's content
    CMixerAPI* deviceChannel = nullptr;
    std::function<void()> quit;
    bool sceneMessageShown = false;
    bool quitAfterMessage = false;
    std::unique_ptr<juce::Component> menuHeader;
    juce::PropertySet* programSettings = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainAppWindow)
};

} // namespace orva::app
