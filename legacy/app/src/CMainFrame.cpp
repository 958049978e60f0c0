/*
 * Runs the main window: it opens cards, gives each its child frames, routes menu commands, polls
 * the documents and keeps the window's settings in the profile. A Card owns its document, while
 * its frames belong to the document area and are held as plain pointers; the documents list
 * mirrors the cards in opening order. The active card supplies the menus and receives card
 * commands, whereas scenes, refresh and restoring defaults address all cards. Driver notifications
 * arrive through the relay and go to the documents, then to the monitor source panes. Each way of
 * closing ends in saveAndClose, which stores the state before the owner is told.
 */
#include "orva/legacy/app/CMainFrame.h"

#include "orva/BuildDate.h"
#include "orva/desktop/QueuedWindowEvents.h"
#include "orva/desktop/WindowMessageBox.h"
#include "orva/legacy/app/AboutFactsReader.h"
#include "orva/legacy/app/CChildFrame.h"
#include "orva/legacy/app/CommandPrompts.h"
#include "orva/legacy/app/ProgramIcon.h"
#include "orva/legacy/app/SceneFiles.h"
#include "orva/legacy/controls/MeterScale.h"
#include "orva/legacy/dialogs/CAboutDlg.h"
#include "orva/legacy/dialogs/CPlay1Timing.h"
#include "orva/legacy/dialogs/ComputerDescription.h"
#include "orva/legacy/dialogs/Play1TimingText.h"
#include "orva/legacy/framework/MdiClient.h"
#include "orva/legacy/framework/MessageBoxes.h"
#include "orva/legacy/framework/PromptedMenuItem.h"
#include "orva/legacy/framework/WindowPlacement.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/legacy/scenes/CMixerState.h"
#include "orva/platform/DriverFiles.h"

#include <algorithm>

namespace orva::legacy
{
namespace
{

constexpr int defaultWidth = 1000;
constexpr int defaultHeight = 720;

// The menus' texts mark their access keys with '&', which the toolkit would show as it is.
juce::String shownText(const std::string& text)
{
    // Each '&' goes, wherever it stands: "&Open..." is shown as "Open...".
    return juce::String(text).replace("&", "");
}

bool isChecked(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

WindowRect toRect(juce::Rectangle<int> r)
{
    return {r.getX(), r.getY(), r.getWidth(), r.getHeight()};
}

juce::Rectangle<int> fromRect(const WindowRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// The scene files' messages, in the program's boxes.
desktop::WindowMessageBox sceneMessages()
{
    return desktop::WindowMessageBox(juce::MessageBoxIconType::WarningIcon, programTitle);
}

} // namespace

// The client of the main window: the document area above the status bar; files dropped on it are
// opened as scenes.
class CMainFrame::Content : public juce::Component, public juce::FileDragAndDropTarget
{
public:
    Content()
    {
        addAndMakeVisible(client);
        addAndMakeVisible(status);
    }
    // Files are accepted whatever their extension; whether one is a scene shows when it is
    // restored.
    bool isInterestedInFileDrag(const juce::StringArray&) override { return true; }
    void filesDropped(const juce::StringArray& files, int, int) override
    {
        // Several files are opened one after another in the order given, each restored over the
        // one before.
        for (const juce::String& file : files)
            if (onFileDropped)
                onFileDropped(std::filesystem::path(file.toStdString()));
    }
    std::function<void(const std::filesystem::path&)> onFileDropped;
    void resized() override
    {
        auto bounds = getLocalBounds();
        // The status bar takes its strip first, since removeFromBottom shrinks the bounds that the
        // document area then fills.
        status.setBounds(bounds.removeFromBottom(StatusBar::barHeight));
        client.setBounds(bounds);
    }
    MdiClient client;
    StatusBar status;
    // The one tooltip window of every view's widgets.
    juce::TooltipWindow tooltips{this};
};

// Makes a card's child frames in the main window's area.
class CMainFrame::Frames : public DocumentFrames
{
public:
    Frames(CMainFrame& frame_, Card& card_, CMixerDoc& document_)
        : frame(frame_), card(card_), document(document_)
    {
    }

    // Adds the frame to the document area, which owns it, and records it twice: in the card, for
    // activation, notifications and saving, and by view index, where finishView finds it.
    DocumentView* createView(int index, const std::string& title) override
    {
        // The source pane stands beside the Outputs view alone, and there only under extended
        // routing.
        const bool split = index == views::outputs && document.extendedRouting();
        auto child = std::make_unique<CChildFrame>(title, split ? &document : nullptr);
        CChildFrame& made = static_cast<CChildFrame&>(frame.mdiArea->addFrame(std::move(child)));
        card.frames.push_back(&made);
        views[static_cast<size_t>(index)] = &made;
        made.GetMixerView().attachDocument(document, index);
        return &made.GetMixerView();
    }

    // Needs createView to have run for this index, as the pointer is used unchecked. The lines are
    // laid out before the natural size is taken, because that size feeds both the fitted frame and
    // the stored placement.
    void finishView(int index, bool extraWidth) override
    {
        CChildFrame& child = *views[static_cast<size_t>(index)];
        child.GetMixerView().UpdateLines(extraWidth);
        child.fitToView();
        const auto natural = child.naturalFrameSize();
        const ChildPlacement placement = readChildPlacement(
            frame.profile, child.getTitle().toStdString(), natural.getWidth(), natural.getHeight(),
            ChildFrame::minimisedWidth, ChildFrame::captionHeight + 2 * ChildFrame::borderWidth);
        if (placement.move)
        {
            // A stored position without a stored size moves the frame and keeps the size that
            // fitToView gave it.
            if (placement.resize)
                child.setBounds(fromRect(*placement.move));
            else
                child.setTopLeftPosition(placement.move->x, placement.move->y);
        }
        if (placement.showCommand == static_cast<int>(ShowCommand::Minimised))
            child.setMinimisedFrame(true);
    }

private:
    CMainFrame& frame;
    Card& card;
    CMixerDoc& document;
    // Indexed by view index; null until createView has made that frame.
    std::array<CChildFrame*, viewCount> views{};
};

CMainFrame::CMainFrame(Profile& profile_, platform::ProgramLauncher& launcher_,
                       std::function<void()> onClosed_)
    : juce::DocumentWindow(programTitle, juce::Colour(palette::frameFace), juce::DocumentWindow::allButtons,
                           false),
      profile(profile_), launcher(launcher_), onClosed(std::move(onClosed_)),
      content(std::make_unique<Content>()),
      relay([this](HMIXER mixer, UINT message, DWORD id) { onMixerNotification(mixer, message, id); })
{
    mdiArea = &content->client.documentArea();
    status = &content->status;
    mdiArea->onActivate = [this](ChildFrame& frame) { activate(frame); };
    content->onFileDropped = [this](const std::filesystem::path& path) { openSceneFile(path); };
    recent.load(profile);
    setUsingNativeTitleBar(true);
    setResizable(true, false);
    // The window does not own the content; the unique_ptr member does.
    setContentNonOwned(content.get(), false);
    setMenuBar(this);

    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    const WindowRect created{screen.getX() + 40, screen.getY() + 40, defaultWidth, defaultHeight};
    // The stored rectangle, or the default one 40 pixels in from the work area's corner, is
    // brought onto the screen before use, so a place saved on another display layout does not hide
    // the window.
    setBounds(fromRect(keepMainWindowOnScreen(readMainWindowRect(profile, created), toRect(screen))));
    onTop = profile.getInt("", "AlwaysOnTop", 0) != 0;
    setAlwaysOnTop(onTop);
    range = profile.getInt("", "MeterRange", 96);
    // A stored range that the scale refuses is replaced by the one in force, so that the menu's
    // check mark and the meters agree.
    if (!VUSetScale(range))
        range = currentMeterScale().range;
    // On the desktop once configured, so that the window is made once (a change of title bar or
    // stacking would make it again).
    addToDesktop(getDesktopWindowStyleFlags());
    if (auto* peer = getPeer())
        peer->setIcon(programIcon(48));
    startTimer(timerPeriodMs);
}

CMainFrame::~CMainFrame()
{
    // The timer stops first so that no poll meets a card being destroyed, and the menu bar is
    // detached because it holds this object as its model.
    stopTimer();
    setMenuBar(nullptr);
    clearContentComponent();
    cards.clear();
}

// Opens the device with the relay as the driver's callback and lets the document make its views
// through Frames. The card joins the lists only after success, so a device that fails leaves the
// documents, the active card and the menus as they were.
bool CMainFrame::openCard(UINT device)
{
    Card card;
    card.document = std::make_unique<CMixerDoc>(std::make_unique<mixerapi::CMixerAPI>());
    // Refers to the local card, so it must not be used once that card has been moved into the list
    // below.
    Frames frames(*this, card, *card.document);
    CMixerDoc::Open open{device, relay.callback(), relay.instance(), CALLBACK_FUNCTION};
    if (!card.document->OnOpenMixer(open, frames))
    {
        for (ChildFrame* frame : card.frames)
            mdiArea->removeChildComponent(frame);
        return false;
    }
    // The plain pointer stays valid when the card is moved, because the document itself lives on
    // the heap.
    documents.push_back(card.document.get());
    cards.push_back(std::move(card));
    // As the card's windows are made, the last one made is the active one.
    active = cards.back().document.get();
    if (!cards.back().frames.empty())
        mdiArea->activate(*cards.back().frames.back());
    menuItemsChanged();
    return true;
}

// Makes the card that owns the frame the active one. Moving between two frames of the same card
// changes nothing, and the menus are rebuilt only when the card differs.
void CMainFrame::activate(ChildFrame& frame)
{
    for (const Card& card : cards)
        if (std::find(card.frames.begin(), card.frames.end(), &frame) != card.frames.end() &&
            active != card.document.get())
        {
            active = card.document.get();
            menuItemsChanged();
        }
}

void CMainFrame::timerCallback()
{
    pollCards();
    desktop::wakeForQueuedWindowEvents();
}

void CMainFrame::pollCards()
{
    // OnTimer is called before closing is tested, so the remaining documents are still polled
    // after one has failed, while the close is queued just once.
    for (CMixerDoc* document : documents)
        if (document->isOpened() && !document->OnTimer() && !closing)
        {
            // The driver is gone: the program closes as if the user had closed it.
            closing = true;
            // Deferred because closing may destroy this window, which must not happen while the
            // timer callback is still looping over its documents. The SafePointer covers a window
            // that is gone before the message runs.
            juce::MessageManager::callAsync(
                [safe = juce::Component::SafePointer<CMainFrame>(this)]
                {
                    if (safe != nullptr)
                        safe->saveAndClose();
                });
        }
}

// Every document is given the notification together with the mixer handle. Any message other than
// a line change is handled as a control change.
void CMainFrame::onMixerNotification(HMIXER mixer, UINT message, DWORD id)
{
    for (CMixerDoc* document : documents)
    {
        if (message == MM_MIXM_LINE_CHANGE)
            document->OnMixerLineChange(mixer, id);
        else
            document->OnMixerControlChange(mixer, id);
    }
    if (message == MM_MIXM_LINE_CHANGE)
        return;
    // A card's monitor source pane follows its controls beside the card's views.
    for (const Card& card : cards)
        if (mixer == card.document->mixerHandle())
            for (ChildFrame* frame : card.frames)
                if (auto* child = dynamic_cast<CChildFrame*>(frame);
                    child != nullptr && child->GetSourceNamesView())
                    child->GetSourceNamesView()->OnMixerControlChange(id);
}

juce::StringArray CMainFrame::getMenuBarNames()
{
    return {"Mixer", "Settings", "Window", "Help"};
}

void CMainFrame::setPrompt(const juce::String& prompt)
{
    status->setMessage(prompt);
}

void CMainFrame::addEntries(juce::PopupMenu& menu, const std::vector<MenuEntry>& entries,
                            const std::vector<int>& checked)
{
    for (const MenuEntry& entry : entries)
    {
        // A separator has id 0 and so has a submenu's title; isSeparator tells them apart. One
        // that would open the menu is dropped.
        if (entry.isSeparator())
        {
            if (menu.getNumItems() > 0)
                menu.addSeparator();
            continue;
        }
        if (entry.isSubmenu)
        {
            juce::PopupMenu sub;
            // The same checked ids serve every level, so an item is marked however deep it stands.
            addEntries(sub, entry.submenu, checked);
            menu.addSubMenu(shownText(entry.text), sub);
            continue;
        }
        PromptedMenuItem::add(menu, entry.id, shownText(entry.text), entry.shortcut,
                              isChecked(checked, entry.id), true, commandPrompt(entry.id),
                              [this](const juce::String& prompt) { setPrompt(prompt); });
    }
}

// Builds the popup each time it is asked for; the index follows getMenuBarNames, from 0 for Mixer
// to 3 for Help. Window and Help work without a card, while Mixer and Settings stay empty until
// one is active.
juce::PopupMenu CMainFrame::getMenuForIndex(int index, const juce::String&)
{
    juce::PopupMenu menu;
    if (index == 3)
    {
        PromptedMenuItem::add(menu, command_ids::about, "About Orva Mixer...", {}, false, true,
                              commandPrompt(command_ids::about),
                              [this](const juce::String& prompt) { setPrompt(prompt); });
        return menu;
    }
    if (index == 2)
    {
        int i = 0;
        // Ids follow the order of frames(), which perform uses to turn an id back into a frame:
        // the third window is firstWindow + 2.
        for (const auto& frame : mdiArea->frames())
            menu.addItem(command_ids::firstWindow + i++, frame->getTitle(), true,
                         frame.get() == mdiArea->activeFrame());
        return menu;
    }
    // Check marks are set as the menu opens: the frame's own, then what the card reports.
    std::vector<int> checked;
    if (onTop)
        checked.push_back(command_ids::alwaysOnTop);
    // Exactly one range is marked; any value other than 70 and 114 shows as 96.
    checked.push_back(range == 70    ? command_ids::meterRange70
                      : range == 114 ? command_ids::meterRange114
                                     : command_ids::meterRange96);
    if (active == nullptr)
        return menu;
    const std::vector<int> fromCard = active->checkedMenuItems();
    checked.insert(checked.end(), fromCard.begin(), fromCard.end());
    const DocumentMenu& model = active->menu();
    if (index == 0)
    {
        // The recent files stand before the last item (Exit), numbered as the menu shows them.
        std::vector<MenuEntry> mixer = model.mixer;
        std::vector<MenuEntry> files;
        // Shown from 1 but numbered from 0 in the ids: the first file reads "1 ..." and has the id
        // firstRecentFile, which perform turns back into index 0.
        for (size_t i = 0; i < recent.entries().size(); ++i)
            files.push_back(MenuEntry::item(command_ids::firstRecentFile + static_cast<int>(i),
                                            std::to_string(i + 1) + " " + recent.entries()[i]));
        if (!files.empty())
        {
            files.push_back(MenuEntry::separator());
            // With two files and a menu ending in Exit, the end becomes file 1, file 2, separator,
            // Exit. The test for an empty menu is needed because end() - 1 would then lie before
            // its start.
            mixer.insert(mixer.empty() ? mixer.end() : mixer.end() - 1, files.begin(), files.end());
        }
        addEntries(menu, mixer, checked);
    }
    else
    {
        std::vector<MenuEntry> settings = model.settings;
        if (!model.advanced.empty())
            settings.push_back(MenuEntry::popup("Advanced", model.advanced));
        addEntries(menu, settings, checked);
    }
    return menu;
}

void CMainFrame::menuBarActivated(bool isActive)
{
    // Clears the prompt also when the menus are left without a choice, where menuItemSelected does
    // not run.
    if (!isActive)
        setPrompt({});
}

void CMainFrame::menuItemSelected(int commandId, int)
{
    setPrompt({});
    perform(commandId);
}

// Carries out a command from the menus or the keyboard. Ids given out in ranges (windows, meter
// ranges, recent files) are tested first, then the frame's own commands; whatever is left goes to
// the active card if it is a card command, and is otherwise ignored.
void CMainFrame::perform(int id)
{
    using namespace command_ids;
    // The upper bound is the present number of frames, so an id beyond the last window falls
    // through instead of indexing past the list.
    if (id >= firstWindow && id < firstWindow + static_cast<int>(mdiArea->frames().size()))
    {
        ChildFrame& frame = *mdiArea->frames()[static_cast<size_t>(id - firstWindow)];
        // A minimised window is restored before it is activated, so that choosing it from the menu
        // shows its content.
        frame.setMinimisedFrame(false);
        mdiArea->activate(frame);
        return;
    }
    if (const int newRange = meterRangeForCommand(id))
    {
        // The range is stored and the windows repainted only if the scale accepts it; a refused
        // one leaves field, profile and display unchanged.
        if (newRange != range && VUSetScale(newRange))
        {
            range = newRange;
            profile.writeInt("", "MeterRange", range);
            repaint();
            mdiArea->repaint();
        }
        return;
    }
    if (id >= firstRecentFile && id <= lastRecentFile)
    {
        openRecentFile(id - firstRecentFile);
        return;
    }
    switch (id)
    {
    case about:
        // Ctrl is read at the moment the command runs; held down, it brings the Play 1 timing box
        // instead of the about box.
        showAbout(juce::ModifierKeys::getCurrentModifiersRealtime().isCtrlDown());
        return;
    case openScene:
        chooseAndOpenScene();
        return;
    case saveSceneAs:
        chooseAndSaveScene();
        return;
    case refresh:
        for (CMixerDoc* document : documents)
            document->OnRefresh();
        return;
    case restoreDefaults:
        // All cards are reset before the first is refreshed, so no view is refreshed while another
        // card still waits for its defaults.
        for (CMixerDoc* document : documents)
            document->restoreDefaults();
        for (CMixerDoc* document : documents)
            document->OnRefresh();
        return;
    case alwaysOnTop:
        onTop = !onTop;
        setAlwaysOnTop(onTop);
        return;
    case driverOptions:
        launcher.launch(platform::programFileName("OMixerOptions"));
        return;
    case exitProgram:
        saveAndClose();
        return;
    default:
        break;
    }
    if (const auto command = cardCommandFor(id); command && active != nullptr)
        active->runCommand(*command);
}

// One binding per open card in opening order, borrowed from the documents; a scene is restored to
// or saved from all of them together.
std::vector<mixerapi::CMixerAPI*> CMainFrame::bindings() const
{
    std::vector<mixerapi::CMixerAPI*> all;
    for (CMixerDoc* document : documents)
        all.push_back(&document->binding());
    return all;
}

// Restores the scene to all cards and brings the recent list in line: a file that worked is added,
// and one that failed is removed if it was listed. A failed file that was not listed leaves the
// entries as they are.
bool CMainFrame::openSceneFile(const std::filesystem::path& path)
{
    desktop::WindowMessageBox messages = sceneMessages();
    scenes::CMixerState state(bindings(), messages);
    const bool restored = state.Restore(path);
    // Entries are compared as text, so another spelling of the same path is not found. The
    // iterator is used only on the branch where nothing has been added.
    const auto listed = std::find(recent.entries().begin(), recent.entries().end(), path.string());
    if (restored)
        recent.add(path.string());
    else if (listed != recent.entries().end())
        recent.remove(static_cast<int>(listed - recent.entries().begin()));
    recent.save(profile);
    return restored;
}

bool CMainFrame::saveSceneFile(const std::filesystem::path& chosen)
{
    const std::filesystem::path path = sceneSavePath(chosen);
    desktop::WindowMessageBox messages = sceneMessages();
    scenes::CMixerState state(bindings(), messages);
    if (!state.Save(path))
        return false;
    // The name listed is the one written, with its extension already replaced: choosing "mix.txt"
    // lists "mix.oms". A failed save returns before this and leaves the list alone.
    recent.add(path.string());
    recent.save(profile);
    return true;
}

void CMainFrame::openRecentFile(int index)
{
    // The index counts from 0. One past the list, or one whose entry is empty, is ignored.
    if (index < 0 || static_cast<size_t>(index) >= recent.entries().size() || recent.entries()[index].empty())
        return;
    const std::string path = recent.entries()[static_cast<size_t>(index)];
    openSceneFile(path);
}

void CMainFrame::chooseAndOpenScene()
{
    if (const auto path = chooseSceneFile(SceneChoice::open, sceneFolder, this))
    {
        // The folder is remembered before the scene is opened, so it stays even if the restore
        // fails; saving and opening share it.
        sceneFolder = juce::File(path->string()).getParentDirectory();
        openSceneFile(*path);
    }
}

void CMainFrame::chooseAndSaveScene()
{
    if (const auto path = chooseSceneFile(SceneChoice::save, sceneFolder, this))
    {
        sceneFolder = juce::File(path->string()).getParentDirectory();
        saveSceneFile(*path);
    }
}

void CMainFrame::showAbout(bool play1Timing)
{
    if (play1Timing)
    {
        // Without an active card the word is empty, and the timing texts are composed from that.
        const std::optional<uint32_t> word =
            active != nullptr ? readPlay1SampleCount(*active) : std::optional<uint32_t>();
        dialogs::showPlay1Timing(
            dialogs::play1TimingTexts(word, active != nullptr && isDoubleRateCard(*active)), this);
        return;
    }
    dialogs::AboutFacts facts = readAboutFacts(documents);
    facts.buildDate = dialogs::buildDateText(ORVA_BUILD_DATE);
    // A version that cannot be found becomes an empty text.
    facts.libraryVersion = platform::driverLibrary().version.value_or("");
    facts.driverVersion = platform::driverFile().version.value_or("");
    facts.notice = dialogs::makerNotice;
    facts.computerLines = dialogs::computerLines(platform::systemInformation());
    dialogs::showAboutBox(dialogs::composeAboutTexts(facts), this);
}

bool CMainFrame::keyPressed(const juce::KeyPress& key)
{
    // The modifiers must match exactly, so Ctrl+Shift+D is passed on; the text character 0 matches
    // any character.
    if (key == juce::KeyPress('d', juce::ModifierKeys::ctrlModifier, 0))
    {
        perform(command_ids::restoreDefaults);
        return true;
    }
    if (key == juce::KeyPress('o', juce::ModifierKeys::ctrlModifier, 0))
    {
        perform(command_ids::openScene);
        return true;
    }
    if (key == juce::KeyPress(juce::KeyPress::F5Key))
    {
        perform(command_ids::refresh);
        return true;
    }
    return juce::DocumentWindow::keyPressed(key);
}

void CMainFrame::bringToFront()
{
    if (isMinimised())
        setMinimised(false);
    toFront(true);
}

void CMainFrame::closeButtonPressed()
{
    saveAndClose();
}

void CMainFrame::saveAndClose()
{
    // Saving comes first because the owner may destroy this window inside onClosed, after which no
    // member may be touched.
    saveState();
    if (onClosed)
        onClosed();
}

void CMainFrame::saveState()
{
    // The first call alone writes, so closing by more than one path stores the state once; moves
    // made after it are not recorded.
    if (saved)
        return;
    saved = true;
    stopTimer();
    // The main window's rectangle is left as last stored if it is minimised, since its bounds then
    // do not describe a useful place.
    if (!isMinimised())
        writeMainWindowRect(profile, toRect(getBounds()));
    profile.writeInt("", "AlwaysOnTop", onTop ? 1 : 0);
    profile.writeInt("", "MeterRange", range);
    for (const Card& card : cards)
        for (ChildFrame* frame : card.frames)
            writeChildPlacement(profile, frame->getTitle().toStdString(),
                                frame->isMinimisedFrame() ? ShowCommand::Minimised : ShowCommand::Normal,
                                toRect(frame->restoredBounds()));
}

} // namespace orva::legacy
