#pragma once

// A card's register window as plain memory, with the store handshake played by a small state
// machine that moves one step each time the clock is read.

#include "orva/card/DriverRecords.h"
#include "orva/dialogs/MillisecondClock.h"

#include <array>
#include <cstring>
#include <vector>

namespace orva::testing
{

class FakeStoreCard : public MillisecondClock
{
public:
    enum class Behaviour
    {
        Completes,  // busy 1 for busyPhaseMs, busy 2 for busyPhaseMs, then idle
        Error,      // busy, then the error bit
        Stalls,     // busy for ever
        NeverStarts // the busy bits never move
    };

    Behaviour behaviour = Behaviour::Completes;
    uint32_t busyPhaseMs = 5;
    uint32_t milliseconds = 1000;
    std::vector<uint32_t> commandsSeen; // values written to the command register, in order
    std::vector<uint32_t> storedWords;  // words the card took when a store completed

    FakeStoreCard() { bytes.fill(0); }

    void* window() { return bytes.data(); }
    uint32_t word(uint32_t offset) const
    {
        uint32_t v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    }
    void setWord(uint32_t offset, uint32_t v) { std::memcpy(bytes.data() + offset, &v, 4); }
    void setIdentity(uint16_t deviceId, uint16_t firmware)
    {
        std::memcpy(bytes.data() + card::registers::deviceId, &deviceId, 2);
        std::memcpy(bytes.data() + card::registers::firmwareRevision, &firmware, 2);
    }

    uint32_t now() override
    {
        ++milliseconds;
        step();
        return milliseconds;
    }
    void pause() override {}
    void sleep(uint32_t ms) override { milliseconds += ms; }

private:
    void step()
    {
        namespace r = card::registers;
        const uint32_t command = word(r::storeCommand);
        if (command != lastCommand)
        {
            commandsSeen.push_back(command);
            lastCommand = command;
            if (command == r::storeStartWithBit14 || command == r::storeStartWithoutBit14)
            {
                started = milliseconds;
                running = true;
                // The card takes the command, so that the next store's write is seen again.
                setWord(r::storeCommand, 0);
                lastCommand = 0;
            }
        }
        if (!running || behaviour == Behaviour::NeverStarts)
            return;
        const uint32_t elapsed = milliseconds - started;
        uint32_t status = word(r::storeStatus) & ~(r::statusBusyMask | r::statusError);
        switch (behaviour)
        {
        case Behaviour::Completes:
            if (elapsed < busyPhaseMs)
                status |= 1u << 8;
            else if (elapsed < 2 * busyPhaseMs)
                status |= 2u << 8;
            else
            {
                storedWords.push_back(word(r::configurationWord));
                running = false;
            }
            break;
        case Behaviour::Error:
            status |= elapsed < busyPhaseMs ? 1u << 8 : r::statusError;
            break;
        case Behaviour::Stalls:
            status |= 1u << 8;
            break;
        case Behaviour::NeverStarts:
            break;
        }
        setWord(r::storeStatus, status);
    }

    std::array<uint8_t, card::registers::windowBytes> bytes;
    uint32_t lastCommand = 0;
    uint32_t started = 0;
    bool running = false;
};

} // namespace orva::testing
