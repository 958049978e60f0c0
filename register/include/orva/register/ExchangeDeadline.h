#pragma once

// The end of a whole mail exchange: a moment past which no call starts, and the user's Cancel. Each
// call to the server has its own time limit, but a server that trickles a byte at a time would keep
// the exchange going for hours without this.

#include <atomic>
#include <chrono>
#include <functional>

namespace orva::registration
{

class ExchangeDeadline
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit ExchangeDeadline(std::chrono::milliseconds length, Clock clock = std::chrono::steady_clock::now);

    // From any thread; the exchange stops before its next call.
    void cancel() { cancelRequested = true; }
    bool cancelled() const { return cancelRequested; }
    bool passed() const { return clock() >= end; }

private:
    Clock clock;
    std::chrono::steady_clock::time_point end;
    std::atomic<bool> cancelRequested{false};
};

} // namespace orva::registration
