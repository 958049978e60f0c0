/*
 * Builds the main window around the main component and carries each command from a menu or key to
 * the driver, the content or a dialog. Opening a menu turns the menu model into popup items, which
 * JUCE fills by asking getCommandInfo; choosing one, or pressing its key, ends in perform. Both
 * depend on the device channel and the content, which the constructor sets before it registers the
 * commands. Without a device channel the window stays empty, the Settings menu has no items and
 * perform refuses every command. Scene files pass through one chooser step that remembers the
 * folder, and a quit asked for during the save error box waits until that box closes.
 */
#include "orva/app/MainAppWindow.h"

#include "orva/app/MenuModel.h"
#include "orva/app/MixerCommands.h"
#include "orva/app/MixerSettings.h"
#include "orva/app/SceneFileChooser.h"
#include "orva/app/StartupDispatch.h"
#include "orva/app/WindowGeometry.h"
#include "orva/dialogs/AboutBox.h"
#include "orva/dialogs/AdapterSettings.h"
#include "orva/palette/Palette.h"
#include "orva/panels/widgets/CustomMenuComponent.h"
#include "orva/scene/SceneFile.h"
#include "orva/scene/SceneFormat.h"

namespace orva::app
{
namespace
{

namespace ids = command_ids;

// DefaultKey::none gives an invalid KeyPress, which getCommandInfo tests for so that no shortcut
// is registered.
juce::KeyPress keyPressFor(DefaultKey key)
{
    const int ctrl = juce::ModifierKeys::ctrlModifier;
    switch (key)
    {
    case DefaultKey::altF4:
        return juce::KeyPress(juce::KeyPress::F4Key, juce::ModifierKeys::altModifier, 0);
    case DefaultKey::ctrlR:
        return juce::KeyPress('r', ctrl, 0);
    case DefaultKey::ctrlO:
        return juce::KeyPress('o', ctrl, 0);
    case DefaultKey::ctrlS:
        return juce::KeyPress('s', ctrl, 0);
    case DefaultKey::ctrlC:
        return juce::KeyPress('c', ctrl, 0);
    case DefaultKey::ctrlV:
        return juce::KeyPress('v', ctrl, 0);
    case DefaultKey::none:
        break;
    }
    return {};
}

} // namespace

// The member takes the caller's quit callback first, because the body then puts a wrapper in
// environment.quit and moves the environment away.
MainAppWindow::MainAppWindow(MixerSettings& settings, MainComponentEnvironment environment)
    : juce::DocumentWindow(scene::applicationName, juce::Colour(palette::face),
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true),
      quit(environment.quit), programSettings(&settings.file())
{
    setResizable(true, true);

    // Used only when no primary display is reported: 1023 wide and 923 + 28 = 951 high.
    juce::Rectangle<int> userArea(defaultWindowWidth, defaultWindowHeight + 28);
    if (const juce::Displays::Display* display =
            juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        userArea = display->userArea;
    setBounds(initialWindowBounds(settings.savedWindowBounds(), userArea));

    // Must be set before the environment is moved into the main component below.
    environment.commandManager = &commandManager;
    // A driver lost while the box that says why a save failed is up ends the program once the box
    // is closed, so that the reason can be read.
    environment.quit = [this]
    {
        if (sceneMessageShown)
            quitAfterMessage = true;
        else
            quit();
    };
    auto component = std::make_unique<MainComponent>(std::move(environment));
    deviceChannel = component->deviceChannel();
    // Without a device channel the main component has already asked the program to end; the window
    // stays empty.
    if (deviceChannel == nullptr)
        return;
    // A plain pointer for later calls; the window owns the component from the next line on, and
    // passing true there makes the window take the content's size.
    content = component.get();
    setContentOwned(component.release(), true);
    setMenuBar(this);
    // Registration calls getAllCommands and getCommandInfo at once, so deviceChannel and content
    // must already be set. It also fills the key mappings that the next line attaches to the
    // window.
    commandManager.registerAllCommandsForTarget(this);
    addKeyListener(commandManager.getKeyMappings());
    setApplicationCommandManagerToWatch(&commandManager);
    content->loadSettings(settings.file());
    // A first start opens centred on the display at the size the shown view asks for.
    if (!placedBySavedBounds(settings.savedWindowBounds()))
        setBounds(placeFittedWindow(getBounds(), userArea, true));
}

MainAppWindow::~MainAppWindow()
{
    // The menu bar model's own destructor would stop watching a command manager already gone.
    setApplicationCommandManagerToWatch(nullptr);
    setMenuBar(nullptr);
    // Deletes the main component while this window's members still exist; content would dangle
    // afterwards, so it is cleared.
    clearContentComponent();
    content = nullptr;
}

void MainAppWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
    // JUCE shows no tip while another program is in front, yet its tooltip window asks the X server
    // where the pointer is 18 times a second for as long as it exists: it exists while this program
    // is in front. A dialog of this program taking the front keeps it.
    if (!juce::Process::isForegroundProcess())
        tooltips.reset();
    else if (tooltips == nullptr)
        tooltips = std::make_unique<juce::TooltipWindow>();
}

void MainAppWindow::closeButtonPressed()
{
    quit();
}

juce::StringArray MainAppWindow::getMenuBarNames()
{
    return {menuNames[0], menuNames[1]};
}

// Calls itself for sub-menus, so the model may nest to any depth. A command item carries only its
// id: JUCE takes its name from the registered command and asks getCommandInfo for the current tick
// and enabled state as the item is added.
juce::PopupMenu MainAppWindow::buildMenu(const std::vector<MenuItem>& items)
{
    juce::PopupMenu menu;
    for (const MenuItem& item : items)
    {
        switch (item.kind)
        {
        case MenuItem::Kind::command:
            menu.addCommandItem(&commandManager, item.commandId);
            break;
        case MenuItem::Kind::separator:
            menu.addSeparator();
            break;
        case MenuItem::Kind::header:
            menu.addCustomItem(-1, std::make_unique<CustomMenuComponent>());
            break;
        case MenuItem::Kind::subMenu:
            menu.addSubMenu(juce::String::fromUTF8(item.name.c_str()), buildMenu(item.items));
            break;
        }
    }
    return menu;
}

// The index follows the order of menuNames. The Settings menu is built from the shown adapter, so
// it needs the device channel; otherwise the menu is empty.
juce::PopupMenu MainAppWindow::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    if (topLevelMenuIndex == 0)
        return buildMenu(mixerMenu());
    if (topLevelMenuIndex == 1 && deviceChannel != nullptr)
        return buildMenu(settingsMenu(*deviceChannel, content->currentAdapter()));
    return {};
}

void MainAppWindow::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const CommandInfo& info : commandTable())
        commands.add(info.id);
}

// Runs at registration and again whenever JUCE needs a command's current state, so ticks are not
// cached here. An unknown id leaves the result untouched.
void MainAppWindow::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const CommandInfo* info = findCommand(commandID);
    if (info == nullptr)
        return;
    result.setInfo(juce::String::fromUTF8(info->name.c_str()),
                   juce::String::fromUTF8(info->description.c_str()), commandCategory, 0);
    if (const juce::KeyPress key = keyPressFor(info->key); key.isValid())
        result.addDefaultKeypress(key.getKeyCode(), key.getModifiers());

    // The id is compared first, so the search for the program runs for this one command only.
    const bool driverOptions =
        commandID == ids::driverOptions && driverOptionsAvailable(platform::systemProgramLauncher());
    // Adapter 0 stands in while there is no content.
    const CommandState state =
        commandState(commandID, deviceChannel, content != nullptr ? content->currentAdapter() : 0,
                     isAlwaysOnTop(), driverOptions);
    result.setTicked(state.ticked);
    result.setActive(state.active);
}

// Tries control commands first, then zoom commands, then the single actions of the switch.
// Returning false reports the command as not handled.
bool MainAppWindow::perform(const InvocationInfo& info)
{
    const int id = info.commandID;
    if (content == nullptr || deviceChannel == nullptr)
        return false;
    if (const std::optional<ControlCommand> control = controlCommand(id))
    {
        // The qualifier is required: inside the class, the member perform hides the free function
        // of the same name.
        app::perform(*deviceChannel, content->currentAdapter(), *control);
        return true;
    }
    // Automatic zoom arrives as -1 in a filled optional, so it enters this branch like any factor.
    if (const std::optional<float> zoom = zoomOfCommand(id))
    {
        content->setZoom(*zoom);
        return true;
    }
    switch (id)
    {
    case ids::exit:
        quit();
        return true;
    case ids::restoreDefaults:
        content->restoreDefaults();
        return true;
    case ids::openScene:
        openScene();
        return true;
    case ids::saveScene:
        saveScene();
        return true;
    case ids::copy:
    case ids::paste:
        return true;
    case ids::alwaysOnTop:
        setAlwaysOnTop(!isAlwaysOnTop());
        return true;
    case ids::about:
        showAboutBox(*deviceChannel, content->tabAdapters(), programSettings, this);
        return true;
    case ids::adapterSettings:
        runAdapterSettingsDialog(*deviceChannel, this);
        return true;
    case ids::driverOptions:
        startProgram(platform::systemProgramLauncher(), driverOptionsProgram);
        return true;
    default:
        return false;
    }
}

// The folder is stored as soon as a file is picked, before it is read or written; cancelling keeps
// the remembered one.
std::optional<juce::File> MainAppWindow::chooseScene(SceneChoice choice)
{
    const juce::File folder = sceneFolderToOpen(programSettings->getValue(scene::sceneFolderKey));
    const std::optional<juce::File> file = chooseSceneFile(choice, folder, this);
    if (file)
        programSettings->setValue(scene::sceneFolderKey, file->getParentDirectory().getFullPathName());
    return file;
}

void MainAppWindow::openScene()
{
    const std::optional<juce::File> file = chooseScene(SceneChoice::open);
    if (!file)
        return;
    std::string error;
    // A null root means the file was not accepted, and the content is left as it was.
    if (const std::unique_ptr<juce::XmlElement> root = scene::readCheckedXml(*file, error))
        content->restoreScene(*root);
}

void MainAppWindow::saveScene()
{
    const std::optional<juce::File> file = chooseScene(SceneChoice::save);
    if (!file)
        return;
    // The root gets its version here; the content then adds its own state before the file is
    // written.
    juce::XmlElement root(scene::sceneTag);
    root.setAttribute(scene::versionAttribute, scene::applicationVersion);
    content->saveScene(root);
    std::string error;
    if (scene::writeSavedScene(*deviceChannel, root, *file, error))
        return;
    // The message box runs a modal loop, so polling can still find the driver lost while it is up.
    // The wrapper from the constructor then sees this flag and sets quitAfterMessage instead of
    // quitting.
    sceneMessageShown = true;
    juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, scene::applicationName,
                                      "The scene was not saved.\n\n" + juce::String::fromUTF8(error.c_str()),
                                      {}, this);
    // Cleared before the check, so a driver lost from here on ends the program directly. The quit
    // below is the caller's own callback, not the wrapper.
    sceneMessageShown = false;
    if (quitAfterMessage)
        quit();
}

} // namespace orva::app
