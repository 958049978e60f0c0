/*
 * Supplies one shared clock for timeouts and short waits, based on a steady clock that system time
 * changes do not move.
 */
#include "orva/dialogs/MillisecondClock.h"

#include <chrono>
#include <thread>

namespace orva
{
namespace
{

class SteadyClock final : public MillisecondClock
{
public:
    uint32_t now() override
    {
        const auto t = std::chrono::steady_clock::now().time_since_epoch();
        // Cutting to 32 bits wraps after about 49.7 days, so compare times by unsigned difference.
        return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
    }
    void pause() override { std::this_thread::yield(); }
    void sleep(uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

MillisecondClock& systemMillisecondClock()
{
    static SteadyClock clock;
    return clock;
}

} // namespace orva
