/*
 * Builds the mixer's main panel, a toolbar above one tab per served adapter, and keeps the tab in
 * front in step with the device. Screen frames arrive in frameShown, the pacer decides which of
 * them lead to a poll, and pollNow passes the block it read to the current view. Toolbar toggles
 * and zoom changes store their state first and then lay the current view out again; a view reports
 * its new size back, and the window is fitted to it. The adapters and views lists run parallel to
 * the tabs, so one index serves all three.
 */
#include "orva/app/MainComponent.h"

#include "orva/app/MixerCommands.h"
#include "orva/app/StartupDispatch.h"
#include "orva/app/WindowGeometry.h"
#include "orva/app/toolbar/ComboBoxToolbarItem.h"
#include "orva/app/toolbar/TextButtonToolbarItem.h"
#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/palette/Palette.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFormat.h"
#include "orva/scene/ServedAdapters.h"
#include "orva/scene/SettingsFile.h"

namespace orva::app
{
namespace
{

constexpr int toolbarHeight = 30;
// Also taken off the content width in resized(), so the bar and the content next to it stay in
// agreement.
constexpr int tabBarDepth = 30;

} // namespace

// Members are initialised in declaration order, whatever the order written here, so env has to
// stay declared ahead of schedule, pacer and factory, which read it.
MainComponent::MainComponent(MainComponentEnvironment environment)
    : env(std::move(environment)), schedule(env.milliseconds()), pacer(env.milliseconds()),
      factory(*this, env.commandManager)
{
    toolbar = std::make_unique<juce::Toolbar>();
    toolbar->addDefaultItems(factory);
    toolbar->setColour(juce::Toolbar::backgroundColourId, juce::Colour(palette::barFace));
    addAndMakeVisible(*toolbar);
    // The toolbar owns the items the factory made; these are plain pointers into them, valid only
    // while the toolbar lives. Users of the pointers test for null, since an item may be absent
    // from the default set.
    for (int i = 0; i < toolbar->getNumItems(); ++i)
    {
        juce::ToolbarItemComponent* item = toolbar->getItemComponent(i);
        if (auto* combo = dynamic_cast<ComboBoxToolbarItem*>(item); combo != nullptr)
            rateCombo = &combo->comboBox();
        else if (auto* toggle = dynamic_cast<TextButtonToolbarItem*>(item); toggle != nullptr)
        {
            if (toggle->getItemId() == toolbar_ids::showAdapter)
                adapterButton = &toggle->button();
            else if (toggle->getItemId() == toolbar_ids::showRecord)
                recordButton = &toggle->button();
            else if (toggle->getItemId() == toolbar_ids::showPlay)
                playButton = &toggle->button();
        }
    }

    tabs = std::make_unique<juce::TabbedComponent>(juce::TabbedButtonBar::TabsAtLeft);
    tabs->setTabBarDepth(tabBarDepth);
    tabs->setColour(juce::TabbedComponent::backgroundColourId, juce::Colour(palette::barFace));
    // A change of tab reaches changeListenerCallback this way. The destructor has to undo it while
    // the tab bar still exists.
    tabs->getTabbedButtonBar().addChangeListener(this);
    addAndMakeVisible(*tabs);

    // Taken before setZoom can change the global scale, so that automatic zoom has the starting
    // value to go back to.
    autoScale = juce::Desktop::getInstance().getGlobalScaleFactor();

    api = std::make_unique<CMixerAPI>(*env.deviceOpener);
    // Zero means the device opened. On any other result no tab is added, and the empty list below
    // ends the program.
    if (api->Open() == 0)
        for (const scene::ServedAdapter& served : scene::servedAdapters(*api, env.vantaOverride()))
            addAdapterTab(served.adapter, juce::String::fromUTF8(served.label.c_str()));

    if (adapters.empty())
    {
        // With api null, pollNow, rateChosen and restoreDefaults do nothing, so the component can
        // still be called until it is destroyed.
        api.reset();
        env.setExitCode(exitNoAdapterTab);
        env.quit();
        if (env.liveProgram)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        return;
    }

    tabs->setCurrentTabIndex(0, false);
    // setSize calls resized() at once, which uses both toolbar and tabs, so neither may be created
    // later than this. A first view of 600 x 400 gives a component of 632 x 458.
    setSize(views.front()->getWidth() + 32, views.front()->getHeight() + 58);
    // Both clocks were started in the initialiser list, before the device was opened and the tabs
    // were built. Starting them again keeps that time out of their count.
    schedule.restart(env.milliseconds());
    pacer = PollPacer(env.milliseconds());
    if (env.liveProgram)
        frames = juce::VBlankAttachment(this, [this] { frameShown(); });
    // Fills the first tab now instead of waiting for a frame; without a live program no frames are
    // attached at all.
    pollNow();
}

MainComponent::~MainComponent()
{
    // Frame callbacks stop first, so none can poll while the members below are being taken down.
    frames = juce::VBlankAttachment();
    tabs->getTabbedButtonBar().removeChangeListener(this);
    // These pointers do not own the views; the viewports in the tabs do. The list is emptied
    // before tabs.reset() deletes what it points to.
    views.clear();
    tabs.reset();
    toolbar.reset();
    // The views in the tabs hold a reference to the device channel: it goes after them.
    api.reset();
}

// Adds the tab, its viewport and its view, then appends to both lists together. Adding to one list
// alone would shift every later tab onto the wrong adapter.
void MainComponent::addAdapterTab(int adapter, const juce::String& caption)
{
    auto* viewport = new juce::Viewport();
    viewport->setScrollBarsShown(true, true);
    viewport->setScrollBarThickness(14);
    viewport->getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId,
                                               juce::Colour(palette::scrollThumb));
    viewport->getHorizontalScrollBar().setColour(juce::ScrollBar::thumbColourId,
                                                 juce::Colour(palette::scrollThumb));
    // The last argument makes the tabs delete the viewport, and setViewedComponent below makes the
    // viewport delete the view, so neither raw pointer is deleted by hand.
    tabs->addTab(caption, juce::Colour(palette::face), viewport, true);
    auto* view = new MonitorSource(*api, adapter, this);
    viewport->setViewedComponent(view, true);
    adapters.push_back(adapter);
    views.push_back(view);
}

// Gives 0 when no tab is selected, which cannot be told apart from an adapter numbered 0. pollNow
// and rateChosen therefore check tabCount() before they use it.
int MainComponent::currentAdapter() const
{
    const int tab = tabs->getCurrentTabIndex();
    return tab >= 0 && tab < tabCount() ? adapters[size_t(tab)] : 0;
}

// An index out of range gives an empty string, as juce::StringArray does not fail on one.
juce::String MainComponent::tabCaption(int tab) const
{
    return tabs->getTabbedButtonBar().getTabNames()[tab];
}

// Null for an index outside the tabs, including the -1 that JUCE reports when no tab is selected.
MonitorSource* MainComponent::monitorSource(int tab) const
{
    return tab >= 0 && tab < tabCount() ? views[size_t(tab)] : nullptr;
}

// Sends a change message, unlike the call in the constructor, so the newly shown view is laid out
// by changeListenerCallback.
void MainComponent::selectTab(int tab)
{
    tabs->setCurrentTabIndex(tab);
}

juce::TextButton* MainComponent::showButton(int itemId) const
{
    switch (itemId)
    {
    case toolbar_ids::showAdapter:
        return adapterButton;
    case toolbar_ids::showRecord:
        return recordButton;
    case toolbar_ids::showPlay:
        return playButton;
    default:
        return nullptr;
    }
}

// Lays out the front tab only. The others catch up with changed flags or zoom when they are
// selected, through changeListenerCallback.
void MainComponent::layoutCurrentView()
{
    if (MonitorSource* view = monitorSource(tabs->getCurrentTabIndex()))
        view->layoutSections(false);
}

// The flag is stored before the layout call so that the layout runs with the new value in place;
// the two setters below keep the same order.
void MainComponent::setShowAdapter(bool shown)
{
    flags.adapter = shown;
    layoutCurrentView();
}

void MainComponent::setShowRecord(bool shown)
{
    flags.record = shown;
    layoutCurrentView();
}

void MainComponent::setShowPlay(bool shown)
{
    flags.play = shown;
    layoutCurrentView();
}

// A zoom of -1 stands for automatic and is kept as -1 in zoomFactor, while the scale applied is
// autoScale. With autoScale 1.25, a zoom of -1 applies 1.25 and a zoom of 1.5 applies 1.5.
void MainComponent::setZoom(float zoom)
{
    if (zoom == zoomFactor)
        return;
    zoomFactor = zoom;
    const float scale = zoom == -1.0f ? autoScale : zoom;
    if (scale != juce::Desktop::getInstance().getGlobalScaleFactor())
        juce::Desktop::getInstance().setGlobalScaleFactor(scale);
    layoutCurrentView();
}

void MainComponent::fitWindowToContent(int width, int height)
{
    // Stand-by size for when JUCE reports no display.
    juce::Rectangle<int> userArea(1920, 1080);
    auto* window = findParentComponentOfClass<juce::ResizableWindow>();
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const juce::Displays::Display* display = window != nullptr
                                                 ? displays.getDisplayForRect(window->getScreenBounds())
                                                 : displays.getPrimaryDisplay();
    if (display != nullptr)
        userArea = display->userArea;
    // The app:: prefix is needed: inside the class, the member of the same name hides the free
    // function that does the arithmetic.
    const WindowFit fit = app::fitWindowToContent(width, height, userArea.getWidth(), userArea.getHeight());
    setSize(fit.componentWidth, fit.componentHeight);
    if (window == nullptr)
        return;
    window->setResizeLimits(fit.minWidth, fit.minHeight, fit.maxWidth, fit.maxHeight);
    // A view that grew past the screen would leave the window hanging off its edge; bring it back
    // onto the display it is on.
    const juce::Rectangle<int> bounds = window->getBounds();
    const juce::Rectangle<int> onScreen = placeFittedWindow(bounds, userArea, false);
    if (onScreen != bounds)
        window->setBounds(onScreen);
}

// Sizes from views in background tabs are ignored, or a hidden tab could resize the window around
// the one in front.
void MainComponent::monitorSourceResized(MonitorSource& view, int width, int height)
{
    if (monitorSource(tabs->getCurrentTabIndex()) == &view)
        fitWindowToContent(width, height);
}

void MainComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    layoutCurrentView();
}

void MainComponent::rateChosen(uint32_t rate)
{
    if (api != nullptr && tabCount() > 0)
        api->SetControl(currentAdapter(), card::adapterControl(card::CONTROL_CLOCKRATE_SELECT), rate);
    // Forgetting the shown item makes the next poll set the combo again. If the device stays at
    // its old rate, the combo returns to that rate instead of keeping the user's choice.
    rateItemShown = 0;
}

void MainComponent::showButtonToggled(int itemId, bool shown)
{
    switch (itemId)
    {
    case toolbar_ids::showAdapter:
        setShowAdapter(shown);
        break;
    case toolbar_ids::showRecord:
        setShowRecord(shown);
        break;
    case toolbar_ids::showPlay:
        setShowPlay(shown);
        break;
    default:
        break;
    }
}

// Queued window events are woken on every frame, while the device is read only on the frames the
// pacer lets through.
void MainComponent::frameShown()
{
    desktop::wakeForQueuedWindowEvents();
    if (pacer.takeFrame(env.milliseconds()))
        pollNow();
}

void MainComponent::pollNow()
{
    if (api == nullptr || tabCount() == 0)
        return;
    const PollResult result = pollAdapter(*api, currentAdapter(), schedule, env.milliseconds(), block);
    // There is no return here, so the view still receives the block from this poll.
    if (result.driverLost)
        env.quit();
    // The combo is touched only when the device's rate item has changed, and an item of 0 leaves
    // it alone. Setting it without a notification keeps a rate read from the device from being
    // sent back as a choice.
    if (result.rateItem != 0 && result.rateItem != rateItemShown && rateCombo != nullptr)
    {
        rateItemShown = result.rateItem;
        rateCombo->setSelectedId(result.rateItem, juce::dontSendNotification);
    }
    if (MonitorSource* view = monitorSource(tabs->getCurrentTabIndex()))
        view->updateFromBlock(block);
}

// Applies to the adapters of all tabs, not just the one in front.
void MainComponent::restoreDefaults()
{
    if (api != nullptr)
        app::restoreDefaults(*api, adapters);
}

void MainComponent::saveScene(juce::XmlElement& root)
{
    for (MonitorSource* view : views)
        view->saveScene(*root.createNewChildElement(scene::adapterTag));
}

// Elements are matched by adapter, not by position, so their order in the scene does not matter. A
// view whose adapter has no element keeps its present state.
void MainComponent::restoreScene(const juce::XmlElement& root)
{
    for (size_t tab = 0; tab < views.size(); ++tab)
        if (const juce::XmlElement* element = scene::findAdapterElement(root, adapters[tab]))
            views[tab]->restoreScene(*element);
}

// The current flags and zoom serve as defaults, so a missing key changes nothing. The flags are
// written directly, and setZoom returns early on an unchanged zoom, which is why the layout call
// near the end is needed.
void MainComponent::loadSettings(juce::PropertySet& settings)
{
    flags.adapter = settings.getBoolValue(scene::showAdapterKey, flags.adapter);
    flags.record = settings.getBoolValue(scene::showRecordKey, flags.record);
    flags.play = settings.getBoolValue(scene::showPlayKey, flags.play);
    setZoom(zoomFromSettings(settings.getDoubleValue(scene::zoomKey, zoomFactor)));
    if (adapterButton != nullptr)
        adapterButton->setToggleState(flags.adapter, juce::dontSendNotification);
    if (recordButton != nullptr)
        recordButton->setToggleState(flags.record, juce::dontSendNotification);
    if (playButton != nullptr)
        playButton->setToggleState(flags.play, juce::dontSendNotification);
    layoutCurrentView();
    for (MonitorSource* view : views)
        view->restoreLinkSettings(settings);
}

void MainComponent::saveSettings(juce::PropertySet& settings) const
{
    settings.setValue(scene::showAdapterKey, flags.adapter);
    settings.setValue(scene::showRecordKey, flags.record);
    settings.setValue(scene::showPlayKey, flags.play);
    // Automatic zoom is stored as -1 and not as the scale in force, so it stays automatic when
    // loaded again.
    settings.setValue(scene::zoomKey, static_cast<double>(zoomFactor));
    for (const MonitorSource* view : views)
        view->saveLinkSettings(settings);
}

void MainComponent::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::backdrop));
}

void MainComponent::resized()
{
    toolbar->setBounds(0, 0, getWidth(), toolbarHeight);
    tabs->setBounds(0, toolbarHeight, getWidth(), getHeight() - toolbarHeight);
    // At 800 x 600 the toolbar takes 800 x 30, the tabs 800 x 570 and the content 770 x 570.
    if (juce::Component* content = tabs->getCurrentContentComponent())
        content->setSize(getWidth() - tabBarDepth, getHeight() - toolbarHeight);
}

} // namespace orva::app
