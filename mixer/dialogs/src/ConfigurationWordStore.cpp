/*
 * Writes a word to the card's registers, starts the store and polls the status until it finishes,
 * fails or stalls.
 */
#include "orva/dialogs/ConfigurationWordStore.h"

#include "orva/card/DriverRecords.h"

#include <optional>

namespace orva
{

int storeConfigurationWord(RegisterWindow& window, uint32_t word, MillisecondClock& clock)
{
    namespace r = card::registers;
    window.write32(r::configurationWord, word);
    window.write32(r::storePrepare, r::storePrepareValue);
    const bool startSelect = (window.read32(r::storeStatus) & r::statusStartSelect) != 0;
    window.write32(r::storeCommand, startSelect ? r::storeStartWithBit14 : r::storeStartWithoutBit14);

    uint32_t windowStart = clock.now();
    std::optional<uint32_t> lastBusy;
    bool seenBusy = false;
    for (;;)
    {
        // Unsigned subtraction survives the clock's wrap: from 4294967196 to 100 it gives 200 ms.
        if (clock.now() - windowStart > storeStallMilliseconds)
            break;
        const uint32_t status = window.read32(r::storeStatus);
        if (status & r::statusError)
            break;
        const uint32_t busy = status & r::statusBusyMask;
        // The empty optional differs from any value, so the first status read also restarts the
        // stall time.
        if (busy != lastBusy)
        {
            windowStart = clock.now();
            lastBusy = busy;
        }
        if (busy != 0)
            seenBusy = true;
        else if (seenBusy)
            return 0;
        clock.pause();
    }
    // Reached on an error bit and on a stall alike.
    window.write32(r::storeCommand, r::storeAbort);
    return 1;
}

} // namespace orva
