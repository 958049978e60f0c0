/*
 * Opens the driver for the commands and turns failures into messages on standard error. Control
 * requests go through the mixer API object, while simulation requests go straight to the device
 * file as packed words. Both paths apply the device directory first, and both use reportFault to
 * tell a lost channel from a refused request.
 */
#include "Driver.h"

#include "Commands.h"
#include "orva/platform/DeviceDirectory.h"
#include "orva/platform/DeviceWire.h"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace orvactl
{

void applyDeviceDir(const Context& context)
{
    // An empty option leaves the environment as it was; a given one replaces the variable's
    // present value.
    if (!context.deviceDir.empty())
        ::setenv("ORVA_DEVICE_DIR", context.deviceDir.c_str(), 1);
}

std::unique_ptr<orva::CMixerAPI> openDriver(const Context& context)
{
    applyDeviceDir(context);
    auto api = std::make_unique<orva::CMixerAPI>();
    if (api->Open() != 0)
    {
        std::cerr << "orvactl: no driver answers in " << orva::platform::deviceDirectory().string() << "\n";
        return nullptr;
    }
    return api;
}

namespace
{

bool reportFault(orva::platform::ChannelFault fault)
{
    switch (fault)
    {
    case orva::platform::ChannelFault::None:
        return false;
    case orva::platform::ChannelFault::Refused:
        std::cerr << "orvactl: the driver refuses more clients (too many connections)\n";
        return true;
    case orva::platform::ChannelFault::Broken:
        std::cerr << "orvactl: the driver closed the connection\n";
        return true;
    }
    // Reached only by a value outside the enumerators; it counts as a fault, without a message.
    return true;
}

} // namespace

bool channelFailed(const orva::CMixerAPI& api, Context& context)
{
    if (!reportFault(api.GetChannelFault()))
        return false;
    context.exitCode = exitRefused;
    return true;
}

bool sendSimulationRequest(const Context& context, uint32_t code, std::span<const uint32_t> words)
{
    applyDeviceDir(context);
    auto device = orva::platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
    if (!device)
    {
        std::cerr << "orvactl: no driver answers in " << orva::platform::deviceDirectory().string() << "\n";
        return false;
    }
    // Four bytes for each word, so word 1 fills bytes 4 to 7.
    std::vector<uint8_t> in(4 * words.size());
    for (size_t i = 0; i < words.size(); ++i)
        orva::platform::wire::putU32(in.data() + 4 * i, words[i]);
    if (!device->control(code, in, {}).ok)
    {
        // A channel fault has its own message, so the refusal below is printed only when the
        // channel still stands.
        if (reportFault(device->fault()))
            return false;
        std::cerr << "orvactl: the simulated driver refused the request\n";
        return false;
    }
    return true;
}

} // namespace orvactl
