#pragma once

#include <cstdint>

namespace orva
{

// The time source of the card handshakes, so that tests need not wait.
class MillisecondClock
{
public:
    virtual ~MillisecondClock() = default;
    virtual uint32_t now() = 0;
    // Lets the card move on between two looks at its registers.
    virtual void pause() = 0;
    virtual void sleep(uint32_t milliseconds) = 0;
};

MillisecondClock& systemMillisecondClock();

} // namespace orva
