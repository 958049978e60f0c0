/*
 * Reads one adapter's shared-controls block and hands it to describeBlock for printing. The
 * adapter word is checked before the driver is opened, so a bad one ends with exitBadArgument
 * without touching the device. A missing driver or a failed read ends with exitRefused and leaves
 * standard output empty.
 */
#include "Arguments.h"
#include "BlockText.h"
#include "Commands.h"
#include "Driver.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace orvactl
{

void addBlockCommand(Command& app, Context& context)
{
    struct Options
    {
        std::string adapter;
        bool slow = false;
    };
    // The parser fills these fields after this function has returned; the action's copy of the
    // pointer keeps them alive until it runs.
    auto options = std::make_shared<Options>();
    Command command = app.subcommand("block", "Read the shared-controls block and print every field");
    command.argument("ADAPTER", options->adapter, "adapter 0-7");
    command.flag("--slow", options->slow, "read the slow variant (with the status fields)");
    command.onRun(
        [&context, options]
        {
            const auto adapter = parseAdapter(options->adapter);
            if (!adapter)
            {
                std::cerr << "orvactl: bad adapter \"" << options->adapter << "\" (0 to 7)\n";
                context.exitCode = exitBadArgument;
                return;
            }
            const auto api = openDriver(context);
            orva::card::SharedControlsBlock block;
            if (!api || api->GetSharedControls(*adapter, options->slow, block) != 0)
            {
                // openDriver and channelFailed print their own messages, so this one is left for a
                // refusal on a working channel.
                if (api && !channelFailed(*api, context))
                    std::cerr << "orvactl: the driver refused the read\n";
                context.exitCode = exitRefused;
                return;
            }
            std::fputs(describeBlock(block).c_str(), stdout);
        });
}

} // namespace orvactl
