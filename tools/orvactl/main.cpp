// orvactl: lists the adapters, reads and writes controls, shows the shared-controls block and
// steers the simulated driver.

#include "Commands.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv)
{
    CLI::App app{"orvactl: command line of the Orva cards' driver"};
    app.require_subcommand(1);
    orvactl::Context context;
    app.add_option("--device-dir", context.deviceDir,
                   "folder of the device socket (default: ORVA_DEVICE_DIR)");

    orvactl::addAdaptersCommand(app, context);
    orvactl::addControlCommands(app, context);
    orvactl::addBlockCommand(app, context);
    orvactl::addSimCommand(app, context);
    orvactl::addSceneCommand(app, context);

    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForAllHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        app.exit(e);
        return orvactl::exitBadArgument;
    }
    return context.exitCode;
}
