#pragma once

// The content of the main window: the toolbar, one tab per adapter this mixer serves, and the one
// timer that polls the shown adapter every 16 ms: the window's frame callback, which also paints what
// the poll changed, so the program wakes once per frame rather than for a timer and a frame each.

#include "orva/app/PollPacer.h"
#include "orva/app/PollSchedule.h"
#include "orva/app/ProgramQuit.h"
#include "orva/app/toolbar/OrvaToolbarItemFactory.h"
#include "orva/panels/view/MonitorSource.h"
#include "orva/platform/DeviceFile.h"

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva
{
class CMixerAPI;
}

namespace orva::app
{

// What the main component needs from the program around it; tests hand in their own.
struct MainComponentEnvironment
{
    platform::DeviceOpener* deviceOpener = &platform::systemDeviceOpener();
    std::function<uint32_t()> milliseconds = [] { return juce::Time::getMillisecondCounter(); };
    // The "VANTA" switch or a held modifier key.
    std::function<bool()> vantaOverride = [] { return false; };
    // Asks the program to end; the exit code is given when the mixer has nothing to show.
    std::function<void()> quit = [] { quitProgram(); };
    std::function<void(int)> setExitCode = [](int code)
    {
        if (auto* app = juce::JUCEApplicationBase::getInstance())
            app->setApplicationReturnValue(code);
    };
    juce::ApplicationCommandManager* commandManager = nullptr;
    // False in tests: no timer runs and the message loop is never run from inside.
    bool liveProgram = true;
};

class MainComponent : public juce::Component,
                      private juce::ChangeListener,
                      private MonitorSourceHost,
                      private ToolbarTarget
{
public:
    explicit MainComponent(MainComponentEnvironment environment = {});
    ~MainComponent() override;

    // Null when no adapter could be shown.
    CMixerAPI* deviceChannel() const { return api.get(); }
    int currentAdapter() const;
    const std::vector<int>& tabAdapters() const { return adapters; }
    int tabCount() const { return static_cast<int>(adapters.size()); }
    juce::String tabCaption(int tab) const;
    MonitorSource* monitorSource(int tab) const;
    void selectTab(int tab);

    void setShowAdapter(bool shown);
    void setShowRecord(bool shown);
    void setShowPlay(bool shown);
    ShowFlags showFlags() const override { return flags; }

    float zoom() const { return zoomFactor; }
    void setZoom(float zoom);

    void fitWindowToContent(int width, int height);

    void restoreDefaults();
    void saveScene(juce::XmlElement& root);
    void restoreScene(const juce::XmlElement& root);
    void loadSettings(juce::PropertySet& settings);
    void saveSettings(juce::PropertySet& settings) const;

    // One poll of the shown adapter, as the timer runs it.
    void pollNow();

    juce::ComboBox* rateSelectCombo() const { return rateCombo; }
    juce::TextButton* showButton(int itemId) const;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void frameShown();
    void changeListenerCallback(juce::ChangeBroadcaster*) override;
    void monitorSourceResized(MonitorSource& view, int width, int height) override;
    void rateChosen(uint32_t rate) override;
    void showButtonToggled(int itemId, bool shown) override;
    void layoutCurrentView();
    void addAdapterTab(int adapter, const juce::String& caption);

    MainComponentEnvironment env;
    std::unique_ptr<CMixerAPI> api;
    PollSchedule schedule;
    PollPacer pacer;
    juce::VBlankAttachment frames;
    OrvaToolbarItemFactory factory;
    std::unique_ptr<juce::Toolbar> toolbar;
    std::unique_ptr<juce::TabbedComponent> tabs;
    juce::ComboBox* rateCombo = nullptr;
    // The rate item a poll last put into the combo. A poll changes the combo only when the card's
    // rate moved: a choice in the combo reaches rateChosen through the message loop, and a poll in
    // between must not undo it. After a write the next poll shows whatever the card then holds.
    int rateItemShown = 0;
    juce::TextButton* adapterButton = nullptr;
    juce::TextButton* recordButton = nullptr;
    juce::TextButton* playButton = nullptr;
    ShowFlags flags;
    float autoScale = 1.0f;
    float zoomFactor = -1.0f;
    std::vector<int> adapters;
    std::vector<MonitorSource*> views;
    card::SharedControlsBlock block;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainComponent)
};

} // namespace orva::app
