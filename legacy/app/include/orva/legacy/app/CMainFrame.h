#pragma once

// The main window: the document area with a child frame per view of every card, the card menus,
// the status bar, the 15 ms timer that runs every card's poll, and every menu command.

#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/CMixerView.h"
#include "orva/legacy/framework/ChildFrame.h"
#include "orva/legacy/framework/MixerNotificationRelay.h"
#include "orva/legacy/framework/Profile.h"
#include "orva/legacy/framework/RecentFileList.h"
#include "orva/legacy/framework/StatusBar.h"
#include "orva/platform/ProgramLauncher.h"

#include <filesystem>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMainFrame : public juce::DocumentWindow, public juce::MenuBarModel, private juce::Timer
{
public:
    static constexpr int timerPeriodMs = 15;

    CMainFrame(Profile& profile, platform::ProgramLauncher& launcher, std::function<void()> onClosed);
    ~CMainFrame() override;

    // Opens a card's document and windows; false when the card cannot be used.
    bool openCard(UINT device);
    size_t cardCount() const { return documents.size(); }

    void perform(int commandId);
    // Restores a scene file (opened, dropped, named on the command line or recent) and keeps it
    // in the recent list; a file that cannot be opened leaves the list. False when not restored.
    bool openSceneFile(const std::filesystem::path& path);
    // Saves every card's scene to the path with its extension made ".oms".
    bool saveSceneFile(const std::filesystem::path& chosen);
    const RecentFileList& recentFiles() const { return recent; }
    // Writes the main window's and every child frame's placement and the options, once.
    void saveState();
    void bringToFront();

    // One tick of every card's poll; public for the benchmark.
    void pollCards();

    CMixerDoc* activeDocument() const { return active; }
    MdiArea& area() { return *mdiArea; }
    StatusBar& statusBar() { return *status; }
    bool isAlwaysOnTopSet() const { return onTop; }
    int meterRange() const { return range; }

    // MenuBarModel
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int index, const juce::String& name) override;
    void menuItemSelected(int commandId, int topLevelMenuIndex) override;
    void menuBarActivated(bool isActive) override;

    void closeButtonPressed() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    class Content;
    class Frames;
    struct Card
    {
        std::unique_ptr<CMixerDoc> document;
        std::vector<ChildFrame*> frames;
    };

    void timerCallback() override;
    void activate(ChildFrame& frame);
    void addEntries(juce::PopupMenu& menu, const std::vector<MenuEntry>& entries,
                    const std::vector<int>& checked);
    void setPrompt(const juce::String& prompt);
    void saveAndClose();
    void showAbout(bool play1Timing);
    void chooseAndOpenScene();
    void chooseAndSaveScene();
    void openRecentFile(int index);
    std::vector<mixerapi::CMixerAPI*> bindings() const;
    void onMixerNotification(HMIXER mixer, UINT message, DWORD id);

    Profile& profile;
    platform::ProgramLauncher& launcher;
    std::function<void()> onClosed;
    std::unique_ptr<Content> content;
    MdiArea* mdiArea = nullptr;
    StatusBar* status = nullptr;
    std::vector<Card> cards;
    std::vector<CMixerDoc*> documents;
    CMixerDoc* active = nullptr;
    bool onTop = false;
    int range = 96;
    bool closing = false;
    bool saved = false;
    RecentFileList recent{9};
    juce::File sceneFolder;
    MixerNotificationRelay relay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CMainFrame)
};

} // namespace orva::legacy
