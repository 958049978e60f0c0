#pragma once

// A card's mapped register window. Every access goes to the memory itself: the card (or the
// simulated driver) changes the status register while we watch it.

#include <cstdint>
#include <cstring>

namespace orva
{

class RegisterWindow
{
public:
    explicit RegisterWindow(void* base) : bytes(static_cast<volatile uint8_t*>(base)) {}

    uint16_t read16(uint32_t offset) const
    {
        return *reinterpret_cast<volatile const uint16_t*>(bytes + offset);
    }
    uint32_t read32(uint32_t offset) const
    {
        return *reinterpret_cast<volatile const uint32_t*>(bytes + offset);
    }
    void write32(uint32_t offset, uint32_t value)
    {
        *reinterpret_cast<volatile uint32_t*>(bytes + offset) = value;
    }

private:
    volatile uint8_t* bytes;
};

} // namespace orva
