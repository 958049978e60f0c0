/*
 * Exercises connectTcp, the send and receive of its connection, and localHostName over real
 * Winsock sockets on the loopback address. A test that needs a peer creates a LoopbackServer,
 * hands it a conversation with serve and connects to its port. The conversation then runs on the
 * server's worker thread while the test body plays the client. The server's destructor joins that
 * worker, so whatever the conversation waits for has to be released before the server goes out of
 * scope.
 */
#include "orva/platform/TcpConnection.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <winsock2.h>
#include <ws2tcpip.h>

namespace
{

using namespace orva::platform;
using namespace std::chrono_literals;

// A server on the loopback address: it accepts one connection and runs the test's conversation.
class LoopbackServer
{
public:
    LoopbackServer()
    {
        WSADATA data{};
        WSAStartup(MAKEWORD(2, 2), &data);
        listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The address still has port 0, which lets the system pick a free port; getsockname below
        // reads back which one it was.
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        // Once the socket listens, a client can connect before the worker has reached accept, so a
        // test needs no waiting between serve and connectTcp.
        listen(listener, 1);
        int size = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~LoopbackServer()
    {
        // The join comes before closesocket because the worker may still be using the listener. A
        // server that never got a conversation has no thread to join.
        if (worker.joinable())
            worker.join();
        closesocket(listener);
        WSACleanup();
    }

    // Runs the conversation on the accepted connection, which is closed after it.
    template <typename Conversation> void serve(Conversation conversation)
    {
        worker = std::thread(
            [this, conversation]
            {
                const SOCKET client = accept(listener, nullptr, nullptr);
                if (client == INVALID_SOCKET)
                    return;
                conversation(client);
                closesocket(client);
            });
    }

    unsigned port = 0;

private:
    SOCKET listener = INVALID_SOCKET;
    std::thread worker;
};

std::string receiveAll(SOCKET s, size_t length)
{
    std::string text;
    char buffer[65536];
    // TCP does not keep message boundaries, so one send may arrive in many pieces. The loop ends
    // early when the peer closes (0) or on an error (negative), and the text is then shorter than
    // asked.
    while (text.size() < length)
    {
        const int n = recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    return text;
}

TEST(Win32TcpConnectionTest, SendsEverythingReceivesTheAnswerAndSeesThePeerClose)
{
    LoopbackServer server;
    // More than the socket buffers hold, so sending takes several rounds while the server reads.
    const std::string message(3 * 1024 * 1024 + 17, 'x');
    std::string arrived;
    server.serve(
        [&](SOCKET client)
        {
            arrived = receiveAll(client, message.size());
            send(client, "250 OK\r\n", 8, 0);
        });

    auto connection = connectTcp("127.0.0.1", server.port, 30s);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->send(message.data(), message.size()), long(message.size()));
    std::string reply;
    char buffer[64];
    for (long n; (n = connection->receive(buffer, sizeof(buffer))) > 0;)
        reply.append(buffer, size_t(n));
    EXPECT_EQ(reply, "250 OK\r\n");
    // The server has closed its end: the next receive says so at once.
    EXPECT_EQ(connection->receive(buffer, sizeof(buffer)), 0);
    connection.reset();
    // The server answers only after receiveAll has returned, so once the reply has been read the
    // worker is done with this string.
    EXPECT_EQ(arrived.size(), message.size());
    EXPECT_EQ(arrived, message);
}

TEST(Win32TcpConnectionTest, ASilentServerEndsTheReceiveAtTheTimeLimit)
{
    LoopbackServer server;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The server accepts and then says nothing until the event is set, which leaves the 200 ms
    // limit as what ends the receive.
    server.serve([&](SOCKET) { WaitForSingleObject(done, 60000); });

    auto connection = connectTcp("127.0.0.1", server.port, 200ms);
    ASSERT_NE(connection, nullptr);
    char buffer[16];
    EXPECT_LT(connection->receive(buffer, sizeof(buffer)), 0);
    // This releases the conversation; without it the server's destructor would wait out the 60
    // seconds.
    SetEvent(done);
    connection.reset();
    CloseHandle(done);
}

TEST(Win32TcpConnectionTest, NoConnectionWithoutAServerAHostOrAPort)
{
    unsigned freePort = 0;
    {
        // The inner scope borrows a port number from the system and closes its listener again, so
        // nothing is listening there afterwards.
        LoopbackServer closed;
        freePort = closed.port;
    }
    const struct
    {
        const char* host;
        unsigned port;
    } cases[] = {
        {"127.0.0.1", freePort}, {"no-such-host.invalid", 25}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        EXPECT_EQ(connectTcp(c.host, c.port, 10s), nullptr);
    }
}

TEST(Win32TcpConnectionTest, TheLocalHostHasAName)
{
    const std::string name = localHostName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
}

} // namespace
