/*
 * Prints one line for each adapter index the driver answers for, over a channel opened only when
 * the command runs.
 */
#include "Commands.h"
#include "Driver.h"
#include "orva/card/DriverRecords.h"

#include <cstdio>

namespace orvactl
{

void addAdaptersCommand(Command& app, Context& context)
{
    Command command = app.subcommand("adapters", "List the adapters: index, device id, model, location");
    command.onRun(
        [&context]
        {
            const auto api = openDriver(context);
            if (!api)
            {
                context.exitCode = exitRefused;
                return;
            }
            for (int adapter = 0; adapter < orva::card::maxAdapters; ++adapter)
            {
                char name[orva::CMixerAPI::adapterTextCapacity];
                char location[orva::CMixerAPI::adapterTextCapacity];
                if (api->GetAdapterLocation(adapter, name, location) != 0)
                    continue;
                std::printf("%d  0x%04x  %-18s  %s\n", adapter, api->GetDeviceID(adapter), name, location);
            }
            // A failed location read only skips its index, so a dropped channel would look like a
            // machine without cards. This check tells the two apart and sets the exit code.
            channelFailed(*api, context);
        });
}

} // namespace orvactl
