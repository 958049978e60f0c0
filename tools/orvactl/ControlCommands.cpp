/*
 * Reads or writes a single control named on the command line. Both commands collect their words in
 * one list, because the optional channel can only be recognised by the number of words.
 * parseAddress turns the leading words into an Address, and the driver is opened only once every
 * word has been accepted. Bad words end with exitBadArgument, a missing driver or a failed request
 * with exitRefused.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Driver.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace orvactl
{
namespace
{

struct Address
{
    int adapter = 0;
    orva::card::ControlAddress control;
};

// ADAPTER DEST SRC CONTROL [CHANNEL]; prints what is wrong and gives nothing on a bad argument.
std::optional<Address> parseAddress(const std::vector<std::string>& args, bool withChannel)
{
    // The caller must pass at least four words, or five with a channel; the limits given to
    // arguments() ensure that. Everything is parsed first and the chain below reports only the
    // first bad word, so one mistake gives one message.
    Address a;
    const auto adapter = parseAdapter(args[0]);
    const auto destination = parseLine(args[1]);
    const auto source = parseLine(args[2]);
    const auto control = parseControl(args[3]);
    // Without a channel word the optional holds 0 rather than being empty, so the channel test
    // below can fail only for a word that was given.
    const auto channel = withChannel ? parseUnsigned(args[4], 0xFFFF) : std::optional<uint32_t>(0);
    if (!adapter)
        std::cerr << "orvactl: bad adapter \"" << args[0] << "\" (0 to 7)\n";
    else if (!destination)
        std::cerr << "orvactl: unknown line \"" << args[1] << "\"\n";
    else if (!source)
        std::cerr << "orvactl: unknown line \"" << args[2] << "\"\n";
    else if (!control)
        std::cerr << "orvactl: unknown control \"" << args[3] << "\"\n";
    else if (!channel)
        std::cerr << "orvactl: bad channel \"" << args[4] << "\"\n";
    else
    {
        a.adapter = *adapter;
        // The channel was limited to 0xFFFF above, so the narrowing loses nothing.
        a.control = {*destination, *source, *control, static_cast<uint16_t>(*channel)};
        return a;
    }
    return std::nullopt;
}

} // namespace

void addControlCommands(Command& app, Context& context)
{
    // Shared with the action, since the words arrive after this function has returned.
    auto getArgs = std::make_shared<std::vector<std::string>>();
    Command get = app.subcommand("get", "Read a control and print its signed value");
    get.arguments("ARGS", *getArgs,
                  "ADAPTER DEST SRC CONTROL [CHANNEL]: adapter 0-7, lines and control by name "
                  "(LINE_OUT_1, CONTROL_VOLUME) or number, channel 0 by default",
                  4, 5);
    get.onRun(
        [&context, getArgs]
        {
            const auto address = parseAddress(*getArgs, getArgs->size() == 5);
            if (!address)
            {
                context.exitCode = exitBadArgument;
                return;
            }
            const auto api = openDriver(context);
            uint32_t value = 0;
            if (!api || api->GetControl(address->adapter, address->control, value) != 0)
            {
                // A null api has already been explained by openDriver, and channelFailed speaks
                // for a lost channel.
                if (api && !channelFailed(*api, context))
                    std::cerr << "orvactl: the driver refused the read\n";
                context.exitCode = exitRefused;
                return;
            }
            // The driver's 32 bits are shown as signed: 0xffffffff prints as -1.
            std::printf("%d\n", static_cast<int32_t>(value));
        });

    auto setArgs = std::make_shared<std::vector<std::string>>();
    Command set = app.subcommand("set", "Write a control");
    set.arguments("ARGS", *setArgs,
                  "ADAPTER DEST SRC CONTROL [CHANNEL] VALUE: as for get; the value in decimal "
                  "(signed) or 0x hexadecimal",
                  5, 6);
    set.onRun(
        [&context, setArgs]
        {
            // The value is the last word, so six words mean that args[4] is a channel. With five,
            // args[4] is the value itself, and the false passed on keeps parseAddress from taking
            // it for a channel.
            const bool withChannel = setArgs->size() == 6;
            const auto address = parseAddress(*setArgs, withChannel);
            const auto value = parseValue(setArgs->back());
            if (!address || !value)
            {
                // parseAddress has already printed its complaint if the address is bad, so the
                // value is mentioned only when it is the sole problem.
                if (address)
                    std::cerr << "orvactl: bad value \"" << setArgs->back() << "\"\n";
                context.exitCode = exitBadArgument;
                return;
            }
            const auto api = openDriver(context);
            if (!api || api->SetControl(address->adapter, address->control, *value) != 0)
            {
                if (api && !channelFailed(*api, context))
                    std::cerr << "orvactl: the driver refused the write\n";
                context.exitCode = exitRefused;
            }
        });
}

} // namespace orvactl
