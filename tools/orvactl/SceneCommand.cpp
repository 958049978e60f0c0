// orvactl scene save FILE / scene restore FILE: the mixer's own scene files, for every adapter the
// mixer gives a tab, without its window.

#include "Commands.h"
#include "Driver.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFile.h"
#include "orva/scene/SceneFormat.h"
#include "orva/scene/ServedAdapters.h"
#include "orva/scene/SettingsFile.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace orvactl
{
namespace
{

// Both subcommands bind to one instance. The run handlers hold it by shared pointer, so the string
// and flag the parser fills stay alive after addSceneCommand has returned.
struct SceneOptions
{
    std::string file;
    bool vanta = false;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void saveScene(Context& context, const SceneOptions& options)
{
    const std::unique_ptr<orva::CMixerAPI> api = openDriver(context);
    if (api == nullptr)
    {
        context.exitCode = exitRefused;
        return;
    }
    // Timing starts once the driver is open, so the printed seconds cover the adapter list, the
    // walk and the file write, but not the connection.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<orva::scene::ServedAdapter> adapters = orva::scene::servedAdapters(*api, options.vanta);
    // The strips' link masks as the mixer last stored them; all linked without a settings file.
    std::unique_ptr<orva::scene::AtomicPropertiesFile> settings;
    // Without a settings file the pointer stays null and is passed on as null, so a save does not
    // open a settings file that is not there.
    if (orva::scene::settingsFileLocation().existsAsFile())
        settings = orva::scene::openSettingsFile();
    orva::scene::SceneWalkStats stats;
    const std::unique_ptr<juce::XmlElement> root =
        orva::scene::saveMachineScene(*api, adapters, settings.get(), &stats);
    // A relative FILE is taken from the current directory; getChildFile uses an absolute path as
    // it stands.
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(options.file));
    std::string error;
    // No separate channel check follows the walk here: writeSavedScene is given the API next to
    // the tree, and its false ends the command before any summary is printed.
    if (!orva::scene::writeSavedScene(*api, *root, file, error))
    {
        std::fprintf(stderr, "orvactl: %s\n", error.c_str());
        context.exitCode = exitRefused;
        return;
    }
    std::printf("saved %zu adapter(s), %zu requests, %.3f s\n", adapters.size(), stats.requests,
                secondsSince(start));
}

void restoreScene(Context& context, const SceneOptions& options)
{
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(options.file));
    std::string error;
    // The file is read and parsed before the driver is opened. A bad file therefore ends with the
    // bad-argument code even when no driver runs, and no card has been touched by then.
    const std::unique_ptr<juce::XmlElement> root = orva::scene::readCheckedXml(file, error);
    if (root == nullptr)
    {
        std::fprintf(stderr, "orvactl: %s is not a scene file (%s)\n", options.file.c_str(), error.c_str());
        context.exitCode = exitBadArgument;
        return;
    }
    const std::unique_ptr<orva::CMixerAPI> api = openDriver(context);
    if (api == nullptr)
    {
        context.exitCode = exitRefused;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<orva::scene::ServedAdapter> adapters = orva::scene::servedAdapters(*api, options.vanta);
    orva::scene::SceneWalkStats stats;
    const int restored = orva::scene::restoreMachineScene(*api, adapters, *root, &stats);
    // This check must come before the summary, which would otherwise report a count for a walk
    // that the channel cut short.
    if (channelFailed(*api, context))
        return;
    // The first number can be lower than the second, since it is the count restoreMachineScene
    // returns and not the number of adapters found.
    std::printf("restored %d of %zu adapter(s), %zu requests, %.3f s\n", restored, adapters.size(),
                stats.requests, secondsSince(start));
}

} // namespace

void addSceneCommand(Command& app, Context& context)
{
    auto options = std::make_shared<SceneOptions>();
    Command scene = app.subcommand("scene", "Save or restore a mixer scene file (.oms) of every adapter "
                                            "the mixer shows");
    scene.requireSubcommand();
    // The flag sits on the parent command and is stored in the shared options, so save and restore
    // read the same value.
    scene.flag("--vanta", options->vanta, "include a Vanta unit, as the mixer does with its VANTA switch");
    Command save = scene.subcommand("save", "Write the scene of the driver's current state to FILE");
    save.argument("FILE", options->file, "scene file");
    // The context is captured by reference and must outlive the command tree, while the options
    // are kept alive by the copied pointer.
    save.onRun([&context, options] { saveScene(context, *options); });
    Command restore = scene.subcommand("restore", "Write the controls of the scene in FILE to the cards");
    restore.argument("FILE", options->file, "scene file");
    restore.onRun([&context, options] { restoreScene(context, *options); });
}

} // namespace orvactl
