/*
 * Decodes packed status words into display texts, colours and LED states. The functions keep no
 * state and pick the bit fields of a word apart, testing special words such as 0 before the
 * arithmetic. sampleCountText builds on transferTiming, and syncWordLook on hexWordText.
 */
#include "orva/legacy/values/StatusTexts.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy::values
{

namespace
{
const char* channelText(uint32_t channels)
{
    switch (channels)
    {
    case 1:
        return "Mono";
    case 2:
        return "Stereo";
    case 4:
        return "Quad";
    case 6:
        return "5.1";
    case 8:
        return "7.1";
    case 10:
        return "10 Ch";
    case 12:
        return "12 Ch";
    case 14:
        return "14 Ch";
    case 16:
        return "16 Ch";
    default:
        return "Unknown";
    }
}

std::string ratioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%1.3f : 1", ratio);
    return text;
}
} // namespace

std::string streamFormatText(uint32_t word)
{
    // The flags outrank the format fields, and ASIO needs both bits. Without flags 0x0218 reads as
    // 24 bit Stereo.
    if ((word & (1u << 20)) && (word & (1u << 19)))
        return "ASIO";
    if (word & (1u << 17))
        return "Dolby Digital";
    if (word & (1u << 16))
        return "WMA";
    return std::to_string(word & 0xFF) + " bit " + channelText((word >> 8) & 0xFF);
}

// Splits word into a size (high half, capped) and a time (low half) and derives a rate, which
// divided by base gives the efficiency. Returns false and leaves out untouched if time or base is
// 0, as both are divisors.
bool transferTiming(uint32_t word, uint32_t base, uint32_t sizeLimit, TransferTiming& out)
{
    const uint32_t time = word & 0xFFFF;
    if (time == 0 || base == 0)
        return false;
    out.size = std::min(word >> 16, sizeLimit);
    out.time = time;
    out.rate = static_cast<uint32_t>(static_cast<uint64_t>(out.size) * 10000 / time);
    out.efficiency = out.rate / base;
    return true;
}

std::string sampleCountText(uint32_t word)
{
    TransferTiming timing{};
    // Size 512 and time 160 give a rate of 512 * 10000 / 160 = 32000 and, over 330, an efficiency
    // of 96.
    if (!transferTiming(word, 330, UINT32_MAX, timing))
        return "No Data";
    return "S" + std::to_string(timing.size) + " T" + std::to_string(timing.time) + " D" +
           std::to_string(timing.rate) + " E" + std::to_string(timing.efficiency) + "%";
}

FieldText srcRatioText(uint32_t word)
{
    if (word == 0xFFFFFFFF)
        return {"SRC Off", TextColour::grey, Background::none};
    if (word == 0)
        return {"Unknown", TextColour::grey, Background::none};
    // The word is 16.16 fixed point: 0x00018000 reads as 1.500.
    return {ratioText(word / 65536.0), TextColour::black, Background::none};
}

std::string olinkSrcRatioText(uint32_t word)
{
    if (word == 0)
        return " Unknown ";
    // The low six bits are 64ths and the next two the whole part, so 0x60 is 32 / 64 + 1 = 1.5.
    return ratioText((word & 0x3F) / 64.0 + ((word >> 6) & 3));
}

std::string olinkModuleName(uint32_t deviceId, const char* otherName)
{
    switch (deviceId)
    {
    case 1:
        return "OL-ADAT";
    case 2:
        return "OL-AES";
    case 38:
        return "Zephra 16";
    case 39:
        return "Zephra 8";
    default:
        return otherName;
    }
}

TrueLockStatus trueLockStatus(uint32_t word, bool trueLockEnabled, uint32_t clockSourceItem)
{
    // Clock source item 0 shows the live status even when disabled.
    if (!trueLockEnabled && clockSourceItem != 0)
        return {{"Disabled", TextColour::grey, Background::none}, {Led::off, Led::off, Led::off, Led::off}};
    TrueLockStatus status{};
    // Bit 0 outranks bit 1; bits 2 to 5 drive the LEDs, so 0x0D is Locked with the first two
    // green.
    if (word & 1)
        status.field = {"Locked", TextColour::black, Background::green};
    else if (word & 2)
        status.field = {"Range", TextColour::black, Background::red};
    else
        status.field = {"Working", TextColour::black, Background::yellow};
    for (int led = 0; led < 4; ++led)
        status.leds[led] = (word >> (2 + led)) & 1 ? Led::green : Led::off;
    return status;
}

SyncWordLook syncWordLook(uint32_t word)
{
    // Green needs bits 22 and 23 set and bits 20 and 12 to 15 clear.
    if ((word & 0xD0F000) == 0xC00000)
        return {hexWordText(word), Background::green, TextColour::black};
    if (word & (1u << 20))
        return {hexWordText(word), Background::red, TextColour::white};
    return {hexWordText(word), Background::none, TextColour::black};
}

std::string hexWordText(uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
    return text;
}

} // namespace orva::legacy::values
