/*
 * Times one round trip between two threads over a connected socket pair: the benchmark thread
 * sends a request, the echo thread collects all of it and sends a fixed reply. Shutting the pair
 * down after the last round wakes the echo thread, which is joined before the descriptors close.
 */
#pragma once

// A bare echo over a Unix socket pair with the same bytes each way as a driver frame: the floor
// that every request through the simulated driver's socket is compared with.

#include "orva/platform/UniqueFd.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orva::bench
{

inline void pingPong(benchmark::State& state, size_t requestBytes, size_t replyBytes)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
    {
        state.SkipWithError("socketpair");
        return;
    }
    const platform::UniqueFd client(fds[0]), driver(fds[1]);
    std::thread echo(
        [&]
        {
            std::vector<uint8_t> in(requestBytes), out(replyBytes, 0x5A);
            for (;;)
            {
                size_t got = 0;
                // A stream may deliver a request in pieces, so the reply waits until requestBytes
                // have come; 0 or an error ends the thread.
                while (got < requestBytes)
                {
                    const ssize_t n = ::recv(fds[1], in.data() + got, requestBytes - got, 0);
                    if (n <= 0)
                        return;
                    got += size_t(n);
                }
                if (::send(fds[1], out.data(), out.size(), MSG_NOSIGNAL) != ssize_t(out.size()))
                    return;
            }
        });
    std::vector<uint8_t> request(requestBytes, 0xA5), reply(replyBytes);
    for (auto _ : state)
    {
        ::send(fds[0], request.data(), request.size(), MSG_NOSIGNAL);
        size_t got = 0;
        while (got < replyBytes)
        {
            const ssize_t n = ::recv(fds[0], reply.data() + got, replyBytes - got, 0);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        benchmark::DoNotOptimize(reply.data());
    }
    ::shutdown(fds[0], SHUT_RDWR);
    // The shutdown above makes the blocked recv return 0; without it this join would wait forever.
    echo.join();
    state.SetItemsProcessed(state.iterations());
}

} // namespace orva::bench
