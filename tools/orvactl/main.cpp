// orvactl: lists the adapters, reads and writes controls, shows the shared-controls block and
// steers the simulated driver.

#include "Commands.h"

int main(int argc, char** argv)
{
    // The commands keep references to this object in their callbacks, so it is made before parsing
    // and lives until main returns.
    orvactl::Context context;
    const auto ended = orvactl::parseAndRun(
        "orvactl: command line of the Orva cards' driver", argc, argv,
        [&context](orvactl::Command& app)
        {
            app.requireSubcommand();
            app.option("--device-dir", context.deviceDir,
                       "folder of the device socket (default: ORVA_DEVICE_DIR)");
            orvactl::addAdaptersCommand(app, context);
            orvactl::addControlCommands(app, context);
            orvactl::addBlockCommand(app, context);
            orvactl::addSimCommand(app, context);
            orvactl::addSceneCommand(app, context);
            orvactl::addMixerCommand(app, context);
#ifdef ORVACTL_LEGACY_SCENES
            orvactl::addLegacySceneCommand(app, context);
#endif
        },
        orvactl::exitBadArgument);
    // A value in ended wins. Without one, the exit code is what the command that ran left in the
    // context.
    return ended ? *ended : context.exitCode;
}
