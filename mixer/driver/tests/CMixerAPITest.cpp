/*
 * Checks CMixerAPI against the raw requests it sends and the replies it gets: which device is
 * opened, the exact bytes of each record, what is cached and what a failure leaves in the caller's
 * buffers. Calls that return a status give 0 for success and 1 for failure, while the id getters
 * return 0 when there is no answer. The fixture opens the API with adapter 0 present, and since
 * opening sends no request, each test starts with an empty log.
 */
#include "orva/driver/CMixerAPI.h"

#include "ScriptedDevice.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orva
{

using namespace orva::card;
namespace
{

using testing::ScriptedDevice;

class CMixerAPITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.addAdapter(0, 0x28, 5, 0);
        ASSERT_EQ(api.Open(), 0);
    }

    ScriptedDevice device;
    CMixerAPI api{device};
};

TEST(CMixerAPIOpen, KeepsTheFirstDeviceThatOpens)
{
    ScriptedDevice device;
    device.presentDevices = {3, 5};
    CMixerAPI api(device);
    EXPECT_EQ(api.Open(), 0);
    // Numbers 0 to 3 are tried in order and the search stops at 3, so device 5 is never attempted.
    ASSERT_EQ(device.openAttempts.size(), 4u);
    EXPECT_EQ(device.openAttempts[0], L"\\\\.\\O2Mixer0");
    EXPECT_EQ(device.openAttempts[3], L"\\\\.\\O2Mixer3");
}

TEST(CMixerAPIOpen, FailsWhenNoDeviceOpensAndThenRefusesEveryRequest)
{
    ScriptedDevice device;
    device.presentDevices = {};
    CMixerAPI api(device);
    EXPECT_EQ(api.Open(), 1);
    EXPECT_EQ(device.openAttempts.size(), 8u);
    // A non-zero start value proves that the failed get itself writes the zero.
    uint32_t value = 0xDEADBEEF;
    EXPECT_EQ(api.GetControl(0, adapterControl(CONTROL_CLOCKRATE), value), 1);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(api.SetControl(0, adapterControl(CONTROL_CLOCKRATE), 48000), 1);
    EXPECT_EQ(api.GetDeviceID(0), 0);
}

TEST_F(CMixerAPITest, SetSendsExactlyTwentyBytes)
{
    ASSERT_EQ(api.SetControl(0, LINE_OUT_3, LINE_SRC_RECORD_2, CONTROL_MUTE, 1, 1), 0);
    ASSERT_EQ(device.requests.size(), 1u);
    const auto& r = device.requests[0];
    EXPECT_EQ(r.code, IOCTL_MIXER_SET_CONTROL);
    EXPECT_EQ(r.outCapacity, 0u);
    // A 16-byte header of little-endian fields followed by the 4-byte value, here 1. The header's
    // size field, bytes 12 to 15, stays 0 for a set.
    const std::vector<uint8_t> expected = {0, 0, 2, 0, 54, 0, 7, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(r.in, expected);
}

TEST_F(CMixerAPITest, SharedBlockGetIsOneRequestOf1200Bytes)
{
    std::vector<uint8_t> block(SharedControlsBlock::sizeBytes, 0);
    block[8] = 2;
    block[704] = 0x80; // 48000 = 0xBB80
    block[705] = 0xBB;
    device.setBytes(0, adapterControl(CONTROL_SLOW_SHARED_CONTROLS), block);

    SharedControlsBlock b;
    ASSERT_EQ(api.GetSharedControls(0, true, b), 0);
    EXPECT_TRUE(b.hasStatusFields());
    EXPECT_EQ(b.measuredSampleRate(), 48000u);

    ASSERT_EQ(device.requests.size(), 1u);
    const auto& r = device.requests[0];
    EXPECT_EQ(r.code, IOCTL_MIXER_GET_CONTROL);
    ASSERT_EQ(r.in.size(), 1200u);
    EXPECT_EQ(r.outCapacity, 1200u);
    // The last four bytes are the value size, 0x04A0 = 1184, which with the 16 header bytes makes
    // the 1200 sent. The input is as long as the output because a get carries room for the value
    // in both directions.
    const std::vector<uint8_t> header = {0, 0, 48, 0, 51, 0, 9, 1, 0, 0, 0, 0, 0xA0, 4, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(r.in.begin(), r.in.begin() + 16), header);
}

TEST_F(CMixerAPITest, FailedGetZeroesTheFirstWordOnly)
{
    uint8_t value[8];
    // The fill pattern shows which bytes a failed get touches: the first four become 0 and the
    // fifth keeps 0x5A.
    std::memset(value, 0x5A, sizeof(value));
    EXPECT_EQ(api.GetControl(0, LINE_OUT_1, LINE_NO_SOURCE, CONTROL_VOLUME, 0, value, sizeof(value)), 1);
    EXPECT_EQ(value[0] | value[1] | value[2] | value[3], 0);
    EXPECT_EQ(value[4], 0x5A);
}

TEST_F(CMixerAPITest, GetRefusesMoreThan4800ValueBytesWithoutAsking)
{
    // One byte above the limit. The same call with 4800 must succeed, and the 7 in its last byte,
    // over the earlier 0x11, shows that the whole value arrives.
    std::vector<uint8_t> value(4801, 0x11);
    EXPECT_EQ(
        api.GetControl(0, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_FAST_SHARED_CONTROLS, 0, value.data(), 4801),
        1);
    EXPECT_TRUE(device.requests.empty());
    device.setBytes(0, adapterControl(CONTROL_FAST_SHARED_CONTROLS), std::vector<uint8_t>(4800, 7));
    EXPECT_EQ(
        api.GetControl(0, LINE_ADAPTER, LINE_NO_SOURCE, CONTROL_FAST_SHARED_CONTROLS, 0, value.data(), 4800),
        0);
    EXPECT_EQ(value[4799], 7);
}

TEST_F(CMixerAPITest, DeviceIdIsCachedOnlyOnceAnswered)
{
    // Adapter 1 does not exist yet, so both calls fail and both reach the driver: a failure is not
    // remembered.
    EXPECT_EQ(api.GetDeviceID(1), 0);
    EXPECT_EQ(api.GetDeviceID(1), 0);
    EXPECT_EQ(device.countRequests(IOCTL_ADAPTER_INFO), 2u);

    device.addAdapter(1, 0x33);
    EXPECT_EQ(api.GetDeviceID(1), 0x33);
    // Replaces the adapter's id in the device. The API still answers 0x33 and the request count
    // stays at 3.
    device.addAdapter(1, 0x34);
    EXPECT_EQ(api.GetDeviceID(1), 0x33);
    EXPECT_EQ(device.countRequests(IOCTL_ADAPTER_INFO), 3u);

    // The record goes out with only the adapter index filled in; the fields the driver answers are
    // sent as zero.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(device.requests.back().in, expected);
}

TEST_F(CMixerAPITest, AdapterIndexOutsideZeroToSevenIsRefused)
{
    EXPECT_EQ(api.GetDeviceID(8), 0);
    EXPECT_EQ(api.GetDeviceID(-1), 0);
    EXPECT_EQ(api.SetControl(8, adapterControl(CONTROL_IDENTIFY), 1), 1);
    // The refusal happens before anything is sent, for a set as well as for an id query.
    EXPECT_TRUE(device.requests.empty());
}

TEST_F(CMixerAPITest, AdapterNameAndLocation)
{
    char text[64];
    ASSERT_EQ(api.GetAdapterName(0, text, sizeof(text)), 0);
    // Adapter 0 is numbered 1 in this text, while the name from GetAdapterLocation below carries
    // no number.
    EXPECT_STREQ(text, "1: Orva Tessel-e");
    EXPECT_EQ(api.GetAdapterName(4, text, sizeof(text)), 1);

    struct Case
    {
        uint16_t bus;
        uint32_t slot;
        const char* location;
    };
    // A non-zero slot takes precedence over the bus, so bus 5 with slot 2 reads "Slot 2". With
    // slot 0 the bus is shown, even when it is 0.
    for (const Case& c : {Case{5, 0, "Bus 5"}, Case{5, 2, "Slot 2"}, Case{0, 0, "Bus 0"}})
    {
        device.addAdapter(2, 0x30, c.bus, c.slot);
        char name[CMixerAPI::adapterTextCapacity];
        char location[CMixerAPI::adapterTextCapacity];
        ASSERT_EQ(api.GetAdapterLocation(2, name, location), 0);
        EXPECT_STREQ(name, "Orva Tessel-e-50");
        EXPECT_STREQ(location, c.location);
    }
}

TEST_F(CMixerAPITest, OLinkModuleIdIsCachedOnlyWhenNonZero)
{
    const auto address = lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID);
    // Three gets are expected in all: this unreadable one, the one answered 0 and the one answered
    // 1. Only the last is kept, so the later 2 goes unseen.
    EXPECT_EQ(api.GetOLinkDeviceID(0), 0);
    device.setValue(0, address, 0);
    EXPECT_EQ(api.GetOLinkDeviceID(0), 0);
    device.setValue(0, address, 1);
    EXPECT_EQ(api.GetOLinkDeviceID(0), 1);
    device.setValue(0, address, 2);
    EXPECT_EQ(api.GetOLinkDeviceID(0), 1);
    EXPECT_EQ(device.countGets(0, address), 3u);
}

TEST_F(CMixerAPITest, PipelinedGetsAndSetsKeepOrderAndResults)
{
    const ControlAddress a = lineControl(LINE_OUT_1, CONTROL_VOLUME, 0);
    const ControlAddress b = lineControl(LINE_OUT_2, CONTROL_VOLUME, 0);
    const ControlAddress missing = lineControl(LINE_OUT_3, CONTROL_VOLUME, 0);
    // Negative volumes travel as their 32-bit pattern, here 0xFFFFFF88, and are cast back to
    // signed when compared.
    device.setValue(0, a, static_cast<uint32_t>(-120));
    device.setValue(0, b, 0);
    const ControlAddress addresses[] = {a, missing, b};
    uint32_t values[3] = {9, 9, 9};
    // The missing control and the one that holds 0 both end up as 0, so only the result list tells
    // a failure from a real zero.
    EXPECT_EQ(api.GetControls(0, addresses, values), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(static_cast<int32_t>(values[0]), -120);
    EXPECT_EQ(values[1], 0u);
    EXPECT_EQ(values[2], 0u);

    device.clearLog();
    device.refuseSet(0, b);
    const CMixerAPI::ControlWrite writes[] = {{a, 5}, {b, 6}};
    EXPECT_EQ(api.SetControls(0, writes), (std::vector<int>{0, 1}));
    // The refused write is in the log too, because the device records a request before deciding on
    // it.
    ASSERT_EQ(device.sets().size(), 2u);
    EXPECT_EQ(device.sets()[0], (ScriptedDevice::Set{0, a, 5}));
    EXPECT_EQ(device.requests[1].in.size(), 20u);
}

TEST_F(CMixerAPITest, MapAndUnmapUseTheAdapterMemoryRecords)
{
    uint8_t window[4096] = {};
    device.registerWindow = window;
    EXPECT_EQ(api.MapAdapterMemory(0), window);
    EXPECT_TRUE(api.UnmapAdapterMemory(0));
    ASSERT_EQ(device.requests.size(), 2u);
    EXPECT_EQ(device.requests[0].code, IOCTL_MAP_ADAPTER_MEMORY);
    EXPECT_EQ(device.requests[1].code, IOCTL_UNMAP_ADAPTER_MEMORY);
    // Adapter 0 and address 0, four bytes each: the unmap names the adapter and does not send back
    // the mapped pointer.
    EXPECT_EQ(device.requests[1].in, (std::vector<uint8_t>(8, 0)));

    device.registerWindow = nullptr;
    EXPECT_EQ(api.MapAdapterMemory(0), nullptr);
}

} // namespace
} // namespace orva
