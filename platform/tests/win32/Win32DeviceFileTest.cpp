#include "ScratchFolder.h"
#include "orva/platform/DeviceFile.h"

#include <windows.h>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using namespace orva::platform;
namespace fs = std::filesystem;

TEST(Win32DeviceFileTest, WithNoDriverNoCardOpens)
{
    for (const wchar_t* name : {L"\\\\.\\O2Mixer0", L"\\\\.\\O2Mixer7", L"\\\\.\\O2Mixer", L""})
        EXPECT_EQ(systemDeviceOpener().open(name), nullptr);
}

TEST(Win32DeviceFileTest, AHandleThatIsNoDriverFailsEveryRequestAndWritesNothing)
{
    const orva::platform::testing::ScratchFolder scratch("device");
    const fs::path file = scratch.path() / "device";
    std::ofstream(file) << "no driver";
    {
        const auto device = systemDeviceOpener().open(file.wstring());
        ASSERT_NE(device, nullptr);
        const std::array<uint8_t, 4> in{1, 2, 3, 4};
        std::array<uint8_t, 16> out;
        out.fill(0xAA);
        const DeviceReply reply = device->control(0x1D8F80, in, out);
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.outLength, 0u);
        for (const uint8_t byte : out)
            EXPECT_EQ(byte, 0xAA);

        const DeviceRequest requests[] = {{0x1D8F80, in, out}, {0x1D8F84, {}, out}};
        for (const DeviceReply& each : device->controlMany(requests))
            EXPECT_FALSE(each.ok);
        EXPECT_EQ(device->mapAdapterMemory(0), nullptr);
        EXPECT_FALSE(device->unmapAdapterMemory(0));
    }
}

} // namespace
