// orvactl legacy-scene: the legacy mixer's text scene of one mixer device, saved or restored by
// the same code as the program's Save Scene and Open Scene.

#include "Commands.h"
#include "MixerBinding.h"
#include "orva/legacy/scenes/CMixerState.h"

#include <memory>
#include <string>

namespace orvactl
{

void addLegacySceneCommand(Command& app, Context& context)
{
    Command scene =
        app.subcommand("legacy-scene", "Save or restore the legacy mixer's text scene of a mixer device");
    scene.requireSubcommand();
    // Each pass registers one subcommand, and its action copies the flag to remember the
    // direction.
    for (const bool save : {true, false})
    {
        // New strings for each pass keep save and restore apart. The action shares ownership, so
        // they outlive this function and are there when the parser fills them.
        auto device = std::make_shared<std::string>();
        auto file = std::make_shared<std::string>();
        scene
            .subcommand(save ? "save" : "restore",
                        save ? "Write the device's writeable controls to FILE" : "Apply FILE to the device")
            .argument("N", *device, "mixer device index")
            .argument("FILE", *file, "scene file (.oms)")
            .onRun(
                [&context, device, file, save]
                {
                    const auto index = parseDevice(*device, context);
                    if (!index)
                        return;
                    // On failure the message and exit code are already set, so returning is
                    // enough.
                    const auto api = openMixer(context, index);
                    if (!api)
                        return;
                    orva::mixerapi::StandardErrorMessageBox messages;
                    orva::legacy::scenes::CMixerState state({api.get()}, messages);
                    // openMixer left the exit code at success, so only a failure has to change it.
                    if (!(save ? state.Save(*file) : state.Restore(*file)))
                        context.exitCode = exitRefused;
                    // Reached after success and failure alike, while the state object still holds
                    // this binding's pointer.
                    api->Close();
                });
    }
}

} // namespace orvactl
