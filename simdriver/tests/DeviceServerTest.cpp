#include "SimulatedDriver.h"
#include "orva/card/SimulationRequests.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/SocketDeviceFile.h"
#include "orva/sim/ReplyQueue.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orva::sim
{

using namespace orva::card;
namespace
{

namespace wire = platform::wire;

// A bare socket that speaks whatever the test wants.
class RawClient
{
public:
    explicit RawClient(const std::filesystem::path& path)
    {
        fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, path.c_str(), sizeof(a.sun_path) - 1);
        connected = ::connect(fd.get(), reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    }

    bool send(const std::vector<uint8_t>& bytes)
    {
        return ::send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    static std::vector<uint8_t> frame(uint32_t code, uint32_t inLength, uint32_t outCapacity,
                                      std::vector<uint8_t> body = {})
    {
        std::vector<uint8_t> f(12);
        wire::putU32(f.data(), code);
        wire::putU32(f.data() + 4, inLength);
        wire::putU32(f.data() + 8, outCapacity);
        f.insert(f.end(), body.begin(), body.end());
        return f;
    }
    // Bytes received within the time, or -1 when the server closed the connection.
    ssize_t receive(uint8_t* data, size_t length, int timeoutMs = 2000)
    {
        size_t got = 0;
        while (got < length)
        {
            pollfd p{fd.get(), POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return ssize_t(got);
            const ssize_t n = ::recv(fd.get(), data + got, length - got, 0);
            if (n <= 0)
                return got == 0 ? -1 : ssize_t(got);
            got += size_t(n);
        }
        return ssize_t(got);
    }

    // Reads until the server closes the connection; false when it is still open after a long
    // quiet spell.
    bool readsToTheEnd()
    {
        std::vector<uint8_t> sink(64 * 1024);
        for (;;)
        {
            pollfd p{fd.get(), POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0)
                return false;
            const ssize_t n = ::recv(fd.get(), sink.data(), sink.size(), 0);
            if (n <= 0)
                return true;
        }
    }
    // Sends `f` again and again without reading, until the server hangs up or stops reading for
    // a long spell.
    void flood(const std::vector<uint8_t>& f, int frames)
    {
        timeval patience{10, 0};
        ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof(patience));
        for (int i = 0; i < frames; ++i)
            if (::send(fd.get(), f.data(), f.size(), MSG_NOSIGNAL) < 0)
                break;
    }

    platform::UniqueFd fd;
    bool connected = false;
};

std::vector<uint8_t> blockRequest()
{
    ControlRequest r;
    r.control = CONTROL_FAST_SHARED_CONTROLS;
    r.destination = LINE_ADAPTER;
    r.source = LINE_NO_SOURCE;
    r.size = SharedControlsBlock::sizeBytes;
    // Input and output have the same length: the request record followed by room for the whole
    // block.
    std::vector<uint8_t> body(sizeof(r) + r.size, 0);
    std::memcpy(body.data(), &r, sizeof(r));
    return RawClient::frame(IOCTL_MIXER_GET_CONTROL, uint32_t(body.size()), uint32_t(body.size()), body);
}

// The reply to this one brings a descriptor along with its bytes, so a flood of them loads the
// server in a second way.
std::vector<uint8_t> mapRequest()
{
    std::vector<uint8_t> record(8, 0);
    return RawClient::frame(wire::mapAdapterMemoryCode, 8, 8, record);
}

class DeviceServerTest : public ::testing::Test
{
protected:
    // With helper threads on any machine, so that clients past the first few are served by them.
    DeviceServerTest() : served(testing::machineFromFile("default.json"), 3) {}

    std::unique_ptr<CMixerAPI> client()
    {
        auto api = std::make_unique<CMixerAPI>(served.opener());
        EXPECT_EQ(api->Open(), 0);
        return api;
    }
    // Sends one request over a connection that is opened for it and closed on return. False can
    // mean that the device did not open or that the request was refused.
    bool simulation(uint32_t code, std::vector<uint32_t> words)
    {
        auto device = served.opener().open(L"\\\\.\\O2Mixer0");
        if (!device)
            return false;
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            wire::putU32(in.data() + 4 * i, words[i]);
        return device->control(code, in, {}).ok;
    }

    testing::ServedMachine served;
};

TEST_F(DeviceServerTest, ServesManyClientsAtOnce)
{
    std::vector<std::unique_ptr<CMixerAPI>> clients;
    for (int i = 0; i < 5; ++i)
        clients.push_back(client());
    for (int round = 0; round < 20; ++round)
        for (size_t i = 0; i < clients.size(); ++i)
        {
            // Three different clients take part in each step: when client 0 writes, client 1 reads
            // the block and client 2 must see the new level. The level is made of round and
            // client, so round 3 of client 2 writes -32 and an older value would not match.
            const ControlAddress a = lineControl(lineOut(int(i)), CONTROL_VOLUME);
            ASSERT_EQ(clients[i]->SetControl(0, a, uint32_t(-10 * round - int(i))), 0);
            SharedControlsBlock block;
            ASSERT_EQ(clients[(i + 1) % clients.size()]->GetSharedControls(0, round % 4 == 0, block), 0);
            EXPECT_EQ(int32_t(clients[(i + 2) % clients.size()]->GetValue(0, a)), -10 * round - int(i));
        }
    EXPECT_EQ(clients[4]->GetDeviceID(3), 0x6014);
}

TEST_F(DeviceServerTest, ClientsOnEveryThreadAreAnsweredInOrderAndSeeOneMachine)
{
    // Far more clients than the serving thread keeps, each on a thread of its own: its writes and
    // reads interleave with everyone's, and every answer is its own and current.
    constexpr int clientCount = 24;
    std::vector<std::unique_ptr<CMixerAPI>> clients;
    for (int i = 0; i < clientCount; ++i)
        clients.push_back(client());
    // Each thread counts in an element of its own, so no lock is needed, and the totals are read
    // only after the joins.
    std::vector<int> wrong(clientCount, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < clientCount; ++i)
        threads.emplace_back(
            [&, i]
            {
                CMixerAPI& api = *clients[size_t(i)];
                const ControlAddress own = lineControl(lineOut(i), CONTROL_VOLUME);
                for (int round = 0; round < 200; ++round)
                {
                    // The value changes with each round, so a late answer from the round before
                    // would be noticed. Round 199 writes -99 - 1 = -100, the value that the last
                    // loop expects on every output.
                    const int32_t value = -(round % 100) - 1;
                    SharedControlsBlock block;
                    if (api.SetControl(0, own, uint32_t(value)) != 0 ||
                        int32_t(api.GetValue(0, own)) != value ||
                        api.GetSharedControls(0, round % 8 == 0, block) != 0 || api.GetDeviceID(3) != 0x6014)
                        ++wrong[size_t(i)];
                }
            });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < clientCount; ++i)
        EXPECT_EQ(wrong[size_t(i)], 0) << "client " << i;
    // Every client reads what each of the others wrote last.
    for (int i = 0; i < clientCount; ++i)
        EXPECT_EQ(int32_t(clients[size_t((i + 7) % clientCount)]->GetValue(
                      0, lineControl(lineOut(i), CONTROL_VOLUME))),
                  -100)
            << i;
}

// A restart or a vanishing device asked for by a client that a helper serves ends the device for
// the clients of every thread, and the driver then serves newcomers again.
TEST_F(DeviceServerTest, TheDeviceGoesAwayForTheClientsOfEveryThread)
{
    struct Case
    {
        const char* name;
        uint32_t code;
        std::vector<uint32_t> words;
        int waitMs;
    };
    for (const Case& c : {Case{"restart", card::simulation::restart, {}, 0},
                          Case{"vanish", card::simulation::vanish, {300}, 500}})
    {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CMixerAPI>> clients;
        for (int i = 0; i < 16; ++i)
            clients.push_back(client());
        // The serving thread keeps the first few; the one that asks is a helper's.
        ASSERT_TRUE(simulation(c.code, c.words));
        for (size_t i = 0; i < clients.size(); ++i)
        {
            uint32_t v = 0;
            EXPECT_NE(clients[i]->GetControl(0, lineControl(LINE_OUT_1, CONTROL_VOLUME), v), 0) << i;
        }
        if (c.waitMs > 0)
        {
            CMixerAPI during(served.opener());
            EXPECT_NE(during.Open(), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
        }
        CMixerAPI after(served.opener());
        ASSERT_EQ(after.Open(), 0);
        EXPECT_EQ(after.GetDeviceID(0), 0x30);
    }
}

TEST_F(DeviceServerTest, PipelinedRequestsAreAnsweredInOrder)
{
    auto api = client();
    std::vector<CMixerAPI::ControlWrite> writes;
    std::vector<ControlAddress> reads;
    // The 3000 reads go round the 40 outputs 75 times, while only the first 40 turns add a write,
    // so each output has one known value when the reads start.
    for (int i = 0; i < 3000; ++i)
    {
        // Outputs 1 to 32 exist on the Tessel-e-50; 33 to 40 are no lines at all.
        const ControlAddress a = lineControl(lineOut(i % 40), CONTROL_VOLUME);
        reads.push_back(a);
        if (i < 40)
            writes.push_back({a, uint32_t(-i)});
    }
    const std::vector<int> written = api->SetControls(0, writes);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(written[size_t(i)], i < 32 ? 0 : 1) << i;
    std::vector<uint32_t> values(reads.size());
    const std::vector<int> results = api->GetControls(0, reads, values);
    for (size_t i = 0; i < reads.size(); ++i)
    {
        // A refused request must not shift the answers after it: read 39 fails, and read 40 must
        // again be output 0. A lost or swapped reply would show up as a wrong value further on.
        const int output = int(i % 40);
        ASSERT_EQ(results[i], output < 32 ? 0 : 1) << i;
        if (output < 32)
        {
            ASSERT_EQ(int32_t(values[i]), -output) << i;
        }
    }
}

TEST_F(DeviceServerTest, GarbageAndOversizedFramesCloseOnlyThatConnection)
{
    auto api = client();
    RawClient oversized(served.socketPath());
    RawClient garbage(served.socketPath());
    RawClient halfFrame(served.socketPath());
    ASSERT_TRUE(oversized.connected && garbage.connected && halfFrame.connected);

    ASSERT_TRUE(oversized.send(RawClient::frame(IOCTL_MIXER_GET_CONTROL, 70000, 16)));
    uint8_t reply[64];
    EXPECT_EQ(oversized.receive(reply, 8), -1);

    RawClient hugeReply(served.socketPath());
    ASSERT_TRUE(hugeReply.send(RawClient::frame(IOCTL_MIXER_GET_CONTROL, 0, 0x7FFFFFFF)));
    EXPECT_EQ(hugeReply.receive(reply, 8), -1);

    // Unknown codes and records of the wrong size are refused, and the connection stays usable.
    ASSERT_TRUE(garbage.send(RawClient::frame(0xDEADBEEF, 3, 4, {1, 2, 3})));
    ASSERT_TRUE(garbage.send(RawClient::frame(IOCTL_MIXER_SET_CONTROL, 2, 0, {9, 9})));
    ASSERT_TRUE(garbage.send(RawClient::frame(IOCTL_ADAPTER_INFO, 16, 16, std::vector<uint8_t>(16, 0))));
    ASSERT_EQ(garbage.receive(reply, 8 + 8 + 8 + 16), 40);
    EXPECT_EQ(wire::getU32(reply), wire::statusFailure);
    EXPECT_EQ(wire::getU32(reply + 8), wire::statusFailure);
    EXPECT_EQ(wire::getU32(reply + 16), wire::statusSuccess);
    EXPECT_EQ(wire::getU32(reply + 20), 16u);

    ASSERT_TRUE(halfFrame.send({0x40, 0x4C, 0x1D}));
    ::shutdown(halfFrame.fd.get(), SHUT_RDWR);

    EXPECT_EQ(api->GetDeviceID(0), 0x30);
    uint32_t v = 0;
    EXPECT_EQ(api->GetControl(0, lineControl(LINE_OUT_1, CONTROL_VOLUME), v), 0);
}

TEST_F(DeviceServerTest, AClientThatStopsReadingDoesNotStopOthers)
{
    RawClient flooder(served.socketPath());
    ASSERT_TRUE(flooder.connected);
    ControlRequest r;
    r.control = CONTROL_FAST_SHARED_CONTROLS;
    r.destination = LINE_ADAPTER;
    r.source = LINE_NO_SOURCE;
    r.size = SharedControlsBlock::sizeBytes;
    std::vector<uint8_t> body(sizeof(r) + r.size, 0);
    std::memcpy(body.data(), &r, sizeof(r));
    const std::vector<uint8_t> f =
        RawClient::frame(IOCTL_MIXER_GET_CONTROL, uint32_t(body.size()), uint32_t(body.size()), body);
    // Far more replies than any socket buffer holds; the sends may block once the server stops reading.
    ::fcntl(flooder.fd.get(), F_SETFL, O_NONBLOCK);
    for (int i = 0; i < 8000; ++i)
        if (::send(flooder.fd.get(), f.data(), f.size(), MSG_NOSIGNAL) < 0)
            break;
    auto api = client();
    EXPECT_EQ(api->GetDeviceID(1), 0x33);
    SharedControlsBlock block;
    EXPECT_EQ(api->GetSharedControls(0, true, block), 0);
}

TEST_F(DeviceServerTest, ClientsThatNeverReadAreDroppedAndOthersAreServed)
{
    // Replies of blocks, and map replies with their descriptors: neither may pile up in the server.
    std::vector<std::unique_ptr<RawClient>> flooders;
    // Twenty clients are more than the serving thread keeps, so helpers meet flooders as well.
    // Even ones ask for blocks and odd ones for maps.
    for (int i = 0; i < 20; ++i)
    {
        flooders.push_back(std::make_unique<RawClient>(served.socketPath()));
        ASSERT_TRUE(flooders.back()->connected);
        flooders.back()->flood(i % 2 == 0 ? blockRequest() : mapRequest(), 20000);
    }
    auto api = client();
    EXPECT_EQ(api->GetDeviceID(1), 0x33);
    EXPECT_NE(api->MapAdapterMemory(0), nullptr);
    // The replies that were already sent are drained first; only the end of the stream after them
    // proves that the server let go of the client.
    for (size_t i = 0; i < flooders.size(); ++i)
        EXPECT_TRUE(flooders[i]->readsToTheEnd()) << "flooder " << i << " still connected";
    SharedControlsBlock block;
    EXPECT_EQ(api->GetSharedControls(0, true, block), 0);
}

TEST_F(DeviceServerTest, PastTheLimitAClientIsToldTheDriverIsBusy)
{
    std::vector<std::unique_ptr<RawClient>> held;
    uint8_t reply[64];
    for (size_t i = 0; i < DeviceServer::maxConnections; ++i)
    {
        held.push_back(std::make_unique<RawClient>(served.socketPath()));
        ASSERT_TRUE(
            held.back()->send(RawClient::frame(IOCTL_ADAPTER_INFO, 16, 16, std::vector<uint8_t>(16, 0))));
    }
    // A connection may be queued without being accepted, so only an answer shows that it takes up
    // a place. After this loop the next client is surely the one past the limit.
    for (auto& c : held)
        ASSERT_EQ(c->receive(reply, 24), 24); // every one of them served
    // Connecting still works past the limit; the client learns of the refusal from its first
    // request.
    auto device = platform::SocketDeviceFile::connect(served.socketPath());
    ASSERT_NE(device, nullptr);
    std::vector<uint8_t> in(16, 0), out(16);
    EXPECT_FALSE(device->control(IOCTL_ADAPTER_INFO, in, out).ok);
    EXPECT_EQ(device->fault(), platform::ChannelFault::Refused);

    held.pop_back();
    // A place is free again once the driver has seen the hang-up, which it may do only in its next
    // round: wait for that, never for a time.
    bool servedAgain = false;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !servedAgain && std::chrono::steady_clock::now() < deadline;)
    {
        // Each probe has a connection of its own, closed at the end of the turn, because one that
        // was refused cannot be used again.
        auto probe = platform::SocketDeviceFile::connect(served.socketPath());
        servedAgain = probe != nullptr && probe->control(IOCTL_ADAPTER_INFO, in, out).ok;
    }
    ASSERT_TRUE(servedAgain);
    auto api = client();
    EXPECT_EQ(api->GetDeviceID(0), 0x30);
    EXPECT_EQ(api->GetChannelFault(), platform::ChannelFault::None);
}

TEST(DeviceServerIdleTest, AtTheLimitTheOldestIdleConnectionMakesRoomForANewClient)
{
    constexpr auto idleLimit = std::chrono::milliseconds(500);
    struct Case
    {
        const char* what;
        bool burstWithoutReading;
        size_t keptAsking; // the first clients, which ask again once the others are idle
    };
    const Case cases[] = {
        {"clients that read their answers, then fall silent", false, 0},
        {"clients that send one burst and never read", true, 0},
        // The serving thread holds the first three: the oldest idle connection is a helper's.
        {"the oldest clients keep asking", false, 3},
    };
    const std::vector<uint8_t> info =
        RawClient::frame(IOCTL_ADAPTER_INFO, 16, 16, std::vector<uint8_t>(16, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testing::ServedMachine served(testing::machineFromFile("default.json"), 3, idleLimit);
        std::vector<std::unique_ptr<RawClient>> held;
        uint8_t reply[24];
        for (size_t i = 0; i < DeviceServer::maxConnections; ++i)
        {
            held.push_back(std::make_unique<RawClient>(served.socketPath()));
            ASSERT_TRUE(held.back()->connected);
            if (c.burstWithoutReading)
            {
                for (int k = 0; k < 10; ++k)
                    ASSERT_TRUE(held.back()->send(blockRequest()));
            }
            else
            {
                ASSERT_TRUE(held.back()->send(info));
                ASSERT_EQ(held.back()->receive(reply, 24), 24);
            }
        }
        std::this_thread::sleep_for(idleLimit + std::chrono::milliseconds(200));
        for (size_t i = 0; i < c.keptAsking; ++i)
        {
            ASSERT_TRUE(held[i]->send(info));
            ASSERT_EQ(held[i]->receive(reply, 24), 24);
        }

        auto device = platform::SocketDeviceFile::connect(served.socketPath());
        ASSERT_NE(device, nullptr);
        std::vector<uint8_t> in(16, 0), out(16);
        EXPECT_TRUE(device->control(IOCTL_ADAPTER_INFO, in, out).ok);
        EXPECT_EQ(device->fault(), platform::ChannelFault::None);

        // Exactly one connection made room; without unread replies, the one idle longest.
        std::vector<size_t> dropped;
        for (size_t i = 0; i < held.size(); ++i)
        {
            pollfd p{held[i]->fd.get(), POLLRDHUP, 0};
            if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP)))
                dropped.push_back(i);
        }
        ASSERT_EQ(dropped.size(), 1u);
        if (!c.burstWithoutReading)
        {
            EXPECT_EQ(dropped[0], c.keptAsking);
        }
    }
}

TEST_F(DeviceServerTest, MapHandsOverTheWindowAndStoresRunAgainstTheServer)
{
    auto api = client();
    void* w = api->MapAdapterMemory(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing::load(w, card::registers::deviceId) & 0xFF, 0x30u);
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::microseconds(200)); };
    EXPECT_EQ(testing::storeWord(w, 24 << 8 | 0, pause), testing::StoreResult::Completed);
    EXPECT_TRUE(api->UnmapAdapterMemory(0));
    EXPECT_EQ(api->GetValue(0, adapterControl(CONTROL_SETTINGS_STORE_COUNT)), 1u);

    ASSERT_TRUE(simulation(card::simulation::storeFault, {0, 1}));
    w = api->MapAdapterMemory(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(testing::storeWord(w, 8 << 8 | 0, pause, std::chrono::milliseconds(200)),
              testing::StoreResult::Failed);
    api->UnmapAdapterMemory(0);
    EXPECT_EQ(api->GetValue(0, adapterControl(CONTROL_SETTINGS_STORE_COUNT)), 1u);

    ASSERT_TRUE(simulation(card::simulation::restart, {}));
    uint32_t v = 0;
    EXPECT_NE(api->GetControl(0, adapterControl(CONTROL_SETTINGS_STORE_COUNT), v), 0); // as after a reboot
    CMixerAPI after(served.opener());
    ASSERT_EQ(after.Open(), 0);
    EXPECT_EQ(GetChannelMode(after, 0), 24);
}

TEST_F(DeviceServerTest, VanishedDeviceDropsEveryoneAndReturns)
{
    auto api = client();
    ASSERT_EQ(api->GetDeviceID(0), 0x30);
    ASSERT_TRUE(simulation(card::simulation::vanish, {300}));
    uint32_t v = 0;
    EXPECT_NE(api->GetControl(0, lineControl(LINE_OUT_1, CONTROL_VOLUME), v), 0);
    CMixerAPI during(served.opener());
    EXPECT_NE(during.Open(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    CMixerAPI after(served.opener());
    ASSERT_EQ(after.Open(), 0);
    EXPECT_EQ(after.GetDeviceID(0), 0x30);
}

TEST_F(DeviceServerTest, SimulationRequestsCheckTheirArguments)
{
    EXPECT_FALSE(simulation(card::simulation::vanish, {0}));
    EXPECT_FALSE(simulation(card::simulation::storeFault, {7, 1}));
    EXPECT_FALSE(simulation(card::simulation::storeFault, {0, 3}));
    EXPECT_FALSE(simulation(card::simulation::dropout, {1, 0, 4})); // the Sela-A has four pairs
    EXPECT_TRUE(simulation(card::simulation::dropout, {1, 0, 3}));
    EXPECT_FALSE(simulation(card::simulation::setInput, {0, 80, 1, uint32_t(-100), 0}));
    EXPECT_FALSE(simulation(card::simulation::setInput, {0, 0, 1, 10, 0}));
    EXPECT_TRUE(simulation(card::simulation::setInput, {0, 0, 2, uint32_t(-100), 30}));
    EXPECT_FALSE(simulation(card::simulation::setDigitalInput, {0, 9, 1, 48000}));
    EXPECT_TRUE(simulation(card::simulation::setDigitalInput, {0, 3, 1, 96000}));
    EXPECT_FALSE(simulation(card::simulation::failControl, {0, 269, 1}));
    EXPECT_FALSE(simulation(card::simulation::failNext, {}));
    EXPECT_FALSE(simulation(card::simulation::setStream, {1, 1, 4, 0x210}));
    EXPECT_TRUE(simulation(card::simulation::setStream, {0, 1, 5, 0x80218}));
    EXPECT_TRUE(simulation(card::simulation::setStream, {0, 0, 0, 0}));
    auto api = client();
    SharedControlsBlock block;
    ASSERT_EQ(api->GetSharedControls(0, true, block), 0);
    EXPECT_EQ(block.digitalInFrequency(3), 96000u);
    EXPECT_EQ(api->GetValue(0, pathControl(LINE_OUT_1, LINE_PLAY_5, CONTROL_SAMPLE_FORMAT)), 0x80218u);
    EXPECT_EQ(api->GetValue(0, lineControl(LINE_RECORD_0, CONTROL_SAMPLE_FORMAT)), 0u);
    EXPECT_GT(block.playMeter(10), 0u);
}

// The server driven one round at a time, so that events land in the same round for certain: no
// helper threads, so every connection is served by the rounds.
class DeviceServerRoundTest : public ::testing::Test
{
protected:
    DeviceServerRoundTest()
        : machine(testing::machineFromFile("default.json")), server(machine, socketPath(), 0)
    {
        EXPECT_EQ(::pipe(stop), 0);
        stopReader.reset(stop[0]);
        stopWriter.reset(stop[1]);
    }
    std::filesystem::path socketPath() const { return folder.path() / "O2Mixer0"; }
    void serveUntil(const std::function<bool()>& done)
    {
        while (!done())
            ASSERT_TRUE(server.serveRound(stop[0]));
    }

    platform::testing::ScratchFolder folder{"sim"};
    SimulatedMachine machine;
    DeviceServer server;
    int stop[2] = {-1, -1};
    platform::UniqueFd stopReader;
    platform::UniqueFd stopWriter;
};

TEST_F(DeviceServerRoundTest, RestartInTheRoundOfAHangUpDropsEveryoneAndServesOn)
{
    std::string error;
    ASSERT_TRUE(server.listen(error)) << error;
    for (int hangUps : {1, 3})
    {
        std::vector<std::unique_ptr<RawClient>> leaving;
        for (int i = 0; i < hangUps; ++i)
            leaving.push_back(std::make_unique<RawClient>(socketPath()));
        RawClient restarting(socketPath());
        RawClient staying(socketPath());
        serveUntil([&] { return server.connectionCount() == size_t(hangUps) + 2; });
        for (auto& c : leaving)
            ::shutdown(c->fd.get(), SHUT_RDWR);
        ASSERT_TRUE(restarting.send(RawClient::frame(card::simulation::restart, 0, 0)));
        ASSERT_TRUE(server.serveRound(stop[0]));
        EXPECT_EQ(server.connectionCount(), 0u);
        uint8_t reply[8];
        ASSERT_EQ(restarting.receive(reply, 8), 8);
        EXPECT_EQ(wire::getU32(reply), wire::statusSuccess);
        EXPECT_EQ(restarting.receive(reply, 8), -1);
        EXPECT_EQ(staying.receive(reply, 8), -1);
    }
    RawClient after(socketPath());
    ASSERT_TRUE(after.send(RawClient::frame(IOCTL_ADAPTER_INFO, 16, 16, std::vector<uint8_t>(16, 0))));
    uint8_t reply[24];
    serveUntil([&] { return server.connectionCount() == 1; });
    ASSERT_TRUE(server.serveRound(stop[0]));
    EXPECT_EQ(after.receive(reply, 24), 24);
}

TEST_F(DeviceServerRoundTest, AClientRefusedBeforeItAsksIsToldTheDriverIsBusy)
{
    std::string error;
    ASSERT_TRUE(server.listen(error)) << error;
    std::vector<std::unique_ptr<RawClient>> held;
    // Each client is accepted before the next one connects. Nothing else serves here, so a
    // connect() that found the listen queue full would block the test for good.
    while (held.size() < DeviceServer::maxConnections)
    {
        held.push_back(std::make_unique<RawClient>(socketPath()));
        serveUntil([&] { return server.connectionCount() == held.size(); });
    }
    // The refusal and the hang-up come before the client's first request goes out.
    auto device = platform::SocketDeviceFile::connect(socketPath());
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(server.serveRound(stop[0]));
    std::vector<uint8_t> in(16, 0), out(16);
    EXPECT_FALSE(device->control(IOCTL_ADAPTER_INFO, in, out).ok);
    // The request goes to a connection that the server has already closed, and the fault must
    // still come out as a refusal and not as a plain hang-up.
    EXPECT_EQ(device->fault(), platform::ChannelFault::Refused);
}

TEST_F(DeviceServerRoundTest, TheSocketIsTheUsersAloneWhateverTheUmask)
{
    // With a umask of 0 no permission bits are taken away, so the 0600 below can come only from
    // the server itself.
    const mode_t saved = ::umask(0);
    std::string error;
    // Kept in a variable so that the umask is restored before an assertion can leave the test;
    // otherwise later tests would run with 0.
    const bool listening = server.listen(error);
    ::umask(saved);
    ASSERT_TRUE(listening) << error;
    struct stat info
    {
    };
    // lstat() does not follow a link, so the type and mode are those of the entry at this path.
    ASSERT_EQ(::lstat(socketPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DeviceServerRoundTest, AnotherUsersProcessIsNotServed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // A folder the other user can reach whatever TMPDIR is, and a socket open to all: the peer
    // check alone must keep them out.
    char open[] = "/tmp/orva-peer-XXXXXX";
    ASSERT_NE(::mkdtemp(open), nullptr);
    ::chmod(open, 0755);
    const std::filesystem::path socket = std::filesystem::path(open) / "O2Mixer0";
    // Uses the fixture's machine with a socket in the open folder. The fixture's own server never
    // listens in this test.
    DeviceServer reachable(machine, socket);
    std::string error;
    ASSERT_TRUE(reachable.listen(error)) << error;
    ::chmod(socket.c_str(), 0666);
    // The child leaves through _exit() on every path, so the parent's test reporting and
    // destructors do not run a second time. The exit codes are its only way to report.
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (::setuid(65534) != 0)
            ::_exit(3);
        ::signal(SIGPIPE, SIG_IGN);
        // Connects after setuid(), because the credentials that a Unix socket shows its peer are
        // those held at the time of connect().
        RawClient stranger(socket);
        if (!stranger.connected)
            ::_exit(4);
        // The driver may hang up before the request is even sent: that refuses it as well.
        if (!stranger.send(RawClient::frame(IOCTL_ADAPTER_INFO, 16, 16, std::vector<uint8_t>(16, 0))))
            ::_exit(0);
        // Only -1, a hang-up without a single byte, counts as refused. Silence until the timeout
        // gives 0 and so exits with 1, just as an answer does.
        uint8_t reply[24];
        ::_exit(stranger.receive(reply, 24) == -1 ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    // The child waits for the server, and this loop is all that serves it, so the wait must not
    // block: each turn looks for the exit and then runs one round.
    while (::waitpid(child, &status, WNOHANG) == 0)
        ASSERT_TRUE(reachable.serveRound(stop[0]));
    EXPECT_EQ(reachable.connectionCount(), 0u);
    // Removed before the assertions on the exit status, which may end the test early.
    std::filesystem::remove_all(open);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: served, 3: no other user, 4: could not connect";
}

TEST(ReplyQueueTest, AReaderThatKeepsUpHoldsLittleHoweverLongItRuns)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const platform::UniqueFd ends[] = {platform::UniqueFd(pair[0]), platform::UniqueFd(pair[1])};
    ReplyQueue queue;
    // Fill the socket first, so every reply from then on waits in the queue until the peer reads.
    while (queue.pending() == 0)
    {
        std::memset(queue.append(4096), 1, 4096);
        ASSERT_NE(queue.flush(pair[0]), ReplyQueue::Flush::Broken);
    }
    std::vector<uint8_t> sink(1200);
    size_t heldMost = 0;
    for (int i = 0; i < 20000; ++i)
    {
        std::memset(queue.append(1200), 2, 1200);
        ASSERT_EQ(::recv(pair[1], sink.data(), sink.size(), MSG_WAITALL), 1200);
        ASSERT_NE(queue.flush(pair[0]), ReplyQueue::Flush::Broken);
        heldMost = std::max(heldMost, queue.heldBytes());
    }
    EXPECT_LT(heldMost, size_t(1) << 20); // 24 MB went through
}

TEST(ReplyQueueTest, DescriptorsGoWithTheirReplysFirstByte)
{
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const platform::UniqueFd ends[] = {platform::UniqueFd(pair[0]), platform::UniqueFd(pair[1])};
    ReplyQueue queue;
    std::memset(queue.append(8), 'a', 8);
    std::memset(queue.append(8), 'b', 8);
    queue.passWithLast(8, ::open("/dev/null", O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(queue.heldDescriptors(), 1u);
    ASSERT_EQ(queue.flush(pair[0]), ReplyQueue::Flush::Done);
    EXPECT_EQ(queue.heldDescriptors(), 0u);
    uint8_t bytes[16];
    size_t got = 0;
    int received = -1;
    size_t readStart = 0, readEnd = 0; // the bytes of the read that brought it
    while (got < sizeof(bytes))
    {
        iovec io{bytes + got, sizeof(bytes) - got};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        const ssize_t n = ::recvmsg(pair[1], &message, MSG_CMSG_CLOEXEC);
        ASSERT_GT(n, 0);
        if (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr && c->cmsg_type == SCM_RIGHTS)
        {
            std::memcpy(&received, CMSG_DATA(c), sizeof(int));
            readStart = got;
            readEnd = got + size_t(n);
        }
        got += size_t(n);
    }
    ASSERT_GE(received, 0);
    const platform::UniqueFd receivedFile(received);
    // It came with the second reply's first byte, not with the first reply.
    EXPECT_LE(readStart, 8u);
    EXPECT_GT(readEnd, 8u);
    EXPECT_EQ(bytes[8], 'b');
}

} // namespace
} // namespace orva::sim
