/*
 * Runs SocketDeviceFile against a small scripted server on a Unix stream socket and checks how it
 * handles good, failing, malformed and missing replies. Each test hands ScriptServer a handler;
 * the server's thread accepts one connection, reads frame after frame and lets the handler write
 * the reply bytes, while the test thread sends requests and checks results. A handler that returns
 * false ends the connection. Later tests also pass memory file descriptors through the socket to
 * check mapping. In each test the client object is declared after the server, so it closes first
 * and the server thread can finish.
 */
#include "orva/platform/SocketDeviceFile.h"

#include "ScratchFolder.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/UniqueFd.h"

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace orva::platform
{
namespace
{

using namespace wire;

struct Frame
{
    uint32_t code = 0;
    uint32_t outCapacity = 0;
    std::vector<uint8_t> in;
};

// A one-connection server whose behaviour per request is a script: the handler gets each frame and
// the connected socket, and answers (or misbehaves) as it likes. Returning false closes the
// connection.
class ScriptServer
{
public:
    using Handler = std::function<bool(const Frame&, int socket)>;

    explicit ScriptServer(Handler h) : handler(std::move(h))
    {
        path = (folder.path() / "O2Mixer0").string();
        // Socket, bind and listen are done before the thread starts, so a client can connect as
        // soon as the constructor returns: until accept runs, the connection waits in the listen
        // backlog.
        listener.reset(::socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strcpy(a.sun_path, path.c_str());
        EXPECT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
        EXPECT_EQ(::listen(listener.get(), 4), 0);
        // Started last, because serve() uses the listener and the handler from its first moment.
        thread = std::thread([this] { serve(); });
    }

    // Shutting down the listening socket wakes a serve() that is still blocked in accept, as
    // happens when no client ever connected. With a client connected, join returns only once
    // serve() leaves its loop, so the client must close its end first or this would wait for ever.
    ~ScriptServer()
    {
        ::shutdown(listener.get(), SHUT_RDWR);
        listener.reset();
        thread.join();
    }

    // Loops because recv on a stream may hand over fewer bytes than asked. Returns false on end of
    // stream or an error. With n at 0 it returns true without touching the socket, which is how a
    // request without input passes.
    static bool readExactly(int s, uint8_t* p, size_t n)
    {
        while (n > 0)
        {
            const ssize_t r = ::recv(s, p, n, 0);
            if (r <= 0)
                return false;
            p += r;
            n -= static_cast<size_t>(r);
        }
        return true;
    }

    // Sends a status word, a length word and the payload. The default claimedLength, ~0u, means
    // the true payload size; another value lets a test announce a length that doesn't match what
    // is sent.
    static void reply(int s, uint32_t status, const std::vector<uint8_t>& out, uint32_t claimedLength = ~0u)
    {
        std::vector<uint8_t> bytes(8 + out.size());
        putU32(bytes.data(), status);
        putU32(bytes.data() + 4, claimedLength == ~0u ? static_cast<uint32_t>(out.size()) : claimedLength);
        std::copy(out.begin(), out.end(), bytes.begin() + 8);
        ::send(s, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }

    // A successful reply that carries a descriptor with its first byte, as map replies do.
    static void replyWithDescriptor(int s, const std::vector<uint8_t>& body, int descriptor)
    {
        std::vector<uint8_t> bytes(8 + body.size());
        putU32(bytes.data(), statusSuccess);
        putU32(bytes.data() + 4, static_cast<uint32_t>(body.size()));
        std::copy(body.begin(), body.end(), bytes.begin() + 8);
        // Header and body go out in one sendmsg so that the descriptor is tied to the first byte
        // of this very reply.
        iovec io{bytes.data(), bytes.size()};
        // The buffer is read as a cmsghdr, so a plain char array needs that alignment. CMSG_SPACE
        // includes the trailing padding, while the cmsg_len set below uses CMSG_LEN, which leaves
        // it out.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        msghdr m{};
        m.msg_iov = &io;
        m.msg_iovlen = 1;
        m.msg_control = control;
        // Must be set before CMSG_FIRSTHDR, which gives null when the control length is too small
        // for a header.
        m.msg_controllen = sizeof(control);
        cmsghdr* c = CMSG_FIRSTHDR(&m);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        // The receiver gets a descriptor of its own for the same open file, so the caller keeps
        // ownership of the one passed in.
        std::memcpy(CMSG_DATA(c), &descriptor, sizeof(int));
        ::sendmsg(s, &m, MSG_NOSIGNAL);
    }

    std::string path;
    // Atomic because the server thread counts while the test thread reads.
    std::atomic<int> framesSeen{0};

private:
    void serve()
    {
        // Owned by this function, so every way out of it closes the connection; that is the
        // hang-up a client sees after a handler returns false.
        const UniqueFd connection(::accept(listener.get(), nullptr, nullptr));
        const int s = connection.get();
        if (s < 0)
            return;
        for (;;)
        {
            uint8_t header[12];
            if (!readExactly(s, header, 12))
                break;
            // A request header is three words: code at 0, input length at 4, output capacity at 8.
            // Frame's fields run code, capacity, input, hence the reads at 0, 8 and 4.
            Frame f{getU32(header), getU32(header + 8), std::vector<uint8_t>(getU32(header + 4))};
            if (!readExactly(s, f.in.data(), f.in.size()))
                break;
            // Counted before the handler answers, so once a client holds a reply its request is
            // already in the count.
            ++framesSeen;
            if (!handler(f, s))
                break;
        }
    }

    Handler handler;
    const testing::ScratchFolder folder{"sock"};
    UniqueFd listener;
    std::thread thread;
};

// Answers with exactly the capacity asked for: the input, cut or padded with zeros to fit, with
// the last byte replaced by 0xEE. Input 1 2 3 4 with capacity 6 gives 1 2 3 4 0 EE, so a test can
// see both ends of the reply arrive.
bool echo(const Frame& f, int s)
{
    std::vector<uint8_t> out(f.outCapacity, 0);
    std::copy(f.in.begin(), f.in.begin() + std::min(f.in.size(), out.size()), out.begin());
    if (!out.empty())
        out.back() = 0xEE;
    ScriptServer::reply(s, statusSuccess, out);
    return true;
}

TEST(SocketDeviceFile, GoodRepliesAndDriverFailures)
{
    ScriptServer server(
        [](const Frame& f, int s)
        {
            if (f.code == 2)
            {
                ScriptServer::reply(s, statusFailure, {});
                return true;
            }
            return echo(f, s);
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);

    const uint8_t in[4] = {1, 2, 3, 4};
    uint8_t out[6] = {};
    DeviceReply r = file->control(1, in, out);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.outLength, 6u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[5], 0xEE);

    EXPECT_FALSE(file->control(2, in, out).ok);
    EXPECT_TRUE(file->control(1, in, {}).ok); // a set: nothing comes back
    // A failure status answers one request only; the connection stays usable after it.
    EXPECT_TRUE(file->isConnected());
}

TEST(SocketDeviceFile, ReplyLargerThanTheBufferFailsWithoutOverrunAndKeepsTheChannel)
{
    ScriptServer server(
        [](const Frame& f, int s)
        {
            if (f.code == 9)
            {
                // For the capacity of 8 used below, this sends 108 payload bytes under an honest
                // length.
                ScriptServer::reply(s, statusSuccess, std::vector<uint8_t>(f.outCapacity + 100, 0xAB));
                return true;
            }
            return echo(f, s);
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    // Only the first 8 of the 16 bytes are handed over, but all 16 are checked: nothing may be
    // written past the end, and no part of the oversized reply may be copied in either.
    uint8_t guarded[16];
    std::memset(guarded, 0x11, sizeof(guarded));
    EXPECT_FALSE(file->control(9, {}, std::span(guarded, 8)).ok);
    for (uint8_t b : guarded)
        EXPECT_EQ(b, 0x11);
    uint8_t out[4];
    // This works only if the whole 108-byte payload was taken off the stream; leftover bytes would
    // be read as the header of this reply.
    EXPECT_TRUE(file->control(1, {}, out).ok);
}

TEST(SocketDeviceFile, OversizedFrameOrDroppedConnectionFailsEveryLaterRequest)
{
    // 0 announces a frame one byte over the limit, 1 sends 3 of the 8 header bytes, 2 hangs up
    // without a word.
    for (int misbehaviour : {0, 1, 2})
    {
        SCOPED_TRACE(misbehaviour);
        ScriptServer server(
            [misbehaviour](const Frame& f, int s)
            {
                if (f.code != 7)
                    return echo(f, s);
                if (misbehaviour == 0)
                    ScriptServer::reply(s, statusSuccess, {}, maxFrameBytes + 1); // absurd length
                if (misbehaviour == 1)
                {
                    const uint8_t half[3] = {0, 0, 0}; // a short reply, then hang up
                    ::send(s, half, sizeof(half), MSG_NOSIGNAL);
                }
                return false;
            });
        auto file = SocketDeviceFile::connect(server.path);
        ASSERT_TRUE(file);
        uint8_t out[4];
        EXPECT_TRUE(file->control(1, {}, out).ok);
        EXPECT_FALSE(file->control(7, {}, out).ok);
        // The server answered this same request before, so its failure here comes from the channel
        // having been given up.
        EXPECT_FALSE(file->control(1, {}, out).ok);
        EXPECT_FALSE(file->isConnected());
        EXPECT_EQ(file->fault(), ChannelFault::Broken);
    }
}

TEST(SocketDeviceFile, ADriverThatServesTooManyClientsIsReportedAsRefusing)
{
    ScriptServer server(
        [](const Frame&, int s)
        {
            ScriptServer::reply(s, statusTooManyClients, {});
            return false;
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    // Connecting succeeds; the refusal is known only once the first reply is read.
    EXPECT_EQ(file->fault(), ChannelFault::None);
    uint8_t out[4];
    EXPECT_FALSE(file->control(1, {}, out).ok);
    EXPECT_FALSE(file->control(1, {}, out).ok);
    // The server has hung up as well by now, yet the fault must still say Refused and not turn
    // into Broken.
    EXPECT_EQ(file->fault(), ChannelFault::Refused);
}

TEST(SocketDeviceFile, ASocketInAFolderOthersMayWriteIsNotUsed)
{
    ScriptServer server(echo);
    const std::filesystem::path folder = std::filesystem::path(server.path).parent_path();
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    // The server accepts a single connection, so the request at the end is answered only if this
    // rejected attempt never reached the socket.
    EXPECT_FALSE(SocketDeviceFile::connect(server.path));
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    uint8_t out[4];
    EXPECT_TRUE(file->control(1, {}, out).ok);
}

TEST(SocketDeviceFile, PipelinedRequestsAnswerInOrder)
{
    ScriptServer server(
        [](const Frame& f, int s)
        {
            std::vector<uint8_t> out(f.outCapacity);
            if (!out.empty())
                out[0] = static_cast<uint8_t>(f.code);
            // Codes 0, 5, 10 and so on fail, but still carry their payload, which the client has
            // to step over to find the next reply.
            ScriptServer::reply(s, f.code % 5 == 0 ? statusFailure : statusSuccess, out);
            return true;
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    constexpr int count = 5000; // several windows
    // Sized up front so that the elements stay in place while the requests refer to them. Each
    // buffer is both input and output of its own request.
    std::vector<std::array<uint8_t, 20>> buffers(count);
    std::vector<DeviceRequest> requests;
    for (int i = 0; i < count; ++i)
        requests.push_back({static_cast<uint32_t>(i), buffers[i], buffers[i]});
    const auto replies = file->controlMany(requests);
    ASSERT_EQ(replies.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        ASSERT_EQ(replies[i].ok, i % 5 != 0) << i;
        if (replies[i].ok)
        {
            // The server wrote the low byte of the code, so request 257 expects 1. Together with
            // the failure at each fifth index this shows replies landing at the wrong request.
            ASSERT_EQ(buffers[i][0], static_cast<uint8_t>(i));
        }
    }
    // No request was sent twice or left out.
    EXPECT_EQ(server.framesSeen.load(), count);
}

TEST(SocketDeviceFile, MapReceivesTheWindowAsSharedMemory)
{
    const UniqueFd memoryFile(memfd_create("window", MFD_CLOEXEC));
    const int memory = memoryFile.get();
    ASSERT_GE(memory, 0);
    ASSERT_EQ(ftruncate(memory, 4096), 0);
    // The test's own view of the memory file. MAP_SHARED makes writes through it visible to other
    // mappings of the same file, and theirs to it.
    auto* shared = static_cast<uint8_t*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0));
    shared[36] = 0x42;

    // Declared before the server, whose handler refers to it, so it outlives the server thread.
    std::atomic<int> unmaps{0};
    ScriptServer server(
        [&](const Frame& f, int s)
        {
            if (f.code == unmapAdapterMemoryCode)
            {
                ++unmaps;
                ScriptServer::reply(s, statusSuccess, f.in);
                return true;
            }
            std::vector<uint8_t> record = f.in;
            // The map reply is the request's record with the window size, here the file's full
            // 4096 bytes, filled in at offset 4.
            putU32(record.data() + 4, 4096);
            ScriptServer::replyWithDescriptor(s, record, memory);
            return true;
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    auto* window = static_cast<uint8_t*>(file->mapAdapterMemory(2));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window[36], 0x42);
    // Seeing this write through the other mapping shows that the client maps the same memory
    // rather than a copy.
    window[284] = 0x60;
    EXPECT_EQ(shared[284], 0x60);
    EXPECT_TRUE(file->unmapAdapterMemory(2));
    EXPECT_EQ(unmaps.load(), 1);
    // Adapter 9 was never mapped.
    EXPECT_FALSE(file->unmapAdapterMemory(9));
    munmap(shared, 4096);
}

// Replies are read in chunks: a descriptor that arrives in a chunk with other replies still goes
// to the map reply it came with, and stray descriptors on other replies are not taken for one.
TEST(SocketDeviceFile, DescriptorGoesToItsMapReplyAmongPipelinedReplies)
{
    const UniqueFd memoryFile(memfd_create("window", MFD_CLOEXEC));
    const int memory = memoryFile.get();
    ASSERT_GE(memory, 0);
    ASSERT_EQ(ftruncate(memory, 4096), 0);
    auto* shared = static_cast<uint8_t*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0));
    shared[7] = 0x5A;

    const UniqueFd strayFile(memfd_create("stray", MFD_CLOEXEC));
    const int stray = strayFile.get();
    ScriptServer server(
        [&](const Frame& f, int s)
        {
            if (f.code == mapAdapterMemoryCode)
            {
                std::vector<uint8_t> record = f.in;
                putU32(record.data() + 4, 4096);
                ScriptServer::replyWithDescriptor(s, record, memory);
            }
            else if (f.code == 3)
                ScriptServer::replyWithDescriptor(s, std::vector<uint8_t>(f.outCapacity, 3), stray);
            else
                ScriptServer::reply(s, statusSuccess,
                                    std::vector<uint8_t>(f.outCapacity, static_cast<uint8_t>(f.code)));
            return true;
        });
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    // Forty requests with 8-byte replies are small enough for several replies to be read together.
    // Index 3 draws the stray descriptor and index 20 is the map request.
    std::vector<std::array<uint8_t, 8>> buffers(40);
    std::vector<DeviceRequest> requests;
    for (uint32_t i = 0; i < buffers.size(); ++i)
    {
        if (i == 20)
        {
            putU32(buffers[i].data(), 1); // map adapter 1
            requests.push_back({mapAdapterMemoryCode, buffers[i], buffers[i]});
        }
        else
            requests.push_back({i, buffers[i], buffers[i]});
    }
    const auto replies = file->controlMany(requests);
    for (size_t i = 0; i < replies.size(); ++i)
    {
        ASSERT_TRUE(replies[i].ok) << i;
        if (i != 20)
        {
            ASSERT_EQ(buffers[i][0], static_cast<uint8_t>(i)) << i;
        }
    }
    // The map reply got the window's descriptor, not the stray one sent before it.
    const auto mappedFiles = []
    {
        // Linux lists a mapped memory file here under its memfd name, so the text shows which
        // descriptors were really mapped.
        std::ifstream maps("/proc/self/maps");
        return std::string(std::istreambuf_iterator<char>(maps), {});
    };
    const std::string maps = mappedFiles();
    EXPECT_EQ(maps.find("memfd:stray"), std::string::npos);
    // The first and last match differ only if the name occurs at least twice; a single mapping, or
    // none, would make them equal.
    EXPECT_NE(maps.find("memfd:window"), maps.rfind("memfd:window")); // the test's own map and the file's
    EXPECT_TRUE(file->unmapAdapterMemory(1));
    munmap(shared, 4096);
}

TEST(SocketDeviceFile, NothingListeningMeansNoDevice)
{
    EXPECT_FALSE(SocketDeviceFile::connect("/nonexistent/O2Mixer0"));
}

TEST(SocketDeviceFile, SocketIsNotInheritedByStartedPrograms)
{
    ScriptServer server(echo);
    auto file = SocketDeviceFile::connect(server.path);
    ASSERT_TRUE(file);
    int cloexecFds = 0, inheritable = 0;
    // Descriptors 0 to 2 are the standard streams.
    for (int fd = 3; fd < 256; ++fd)
    {
        const int flags = fcntl(fd, F_GETFD);
        if (flags < 0)
            continue;
        sockaddr_un a{};
        socklen_t len = sizeof(a);
        // Only the client's end has the server's path as its peer. The listener has no peer, and
        // the accepted end's peer is the client, which isn't bound to that path.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sun_family == AF_UNIX &&
            server.path == a.sun_path)
        {
            if (flags & FD_CLOEXEC)
                ++cloexecFds;
            else
                ++inheritable;
        }
    }
    // Requiring exactly one match proves the scan found the socket; without it, the zero below
    // could pass on an empty search.
    EXPECT_EQ(cloexecFds, 1);
    EXPECT_EQ(inheritable, 0);
}

} // namespace
} // namespace orva::platform
