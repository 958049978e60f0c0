#pragma once

// The status words of a card as the strips show them: stream formats, transfer counts, converter
// ratios, module names, the clock-locking status and the control-41 word.

#include "orva/legacy/values/FieldLook.h"

#include <cstdint>
#include <string>

namespace orva::legacy::values
{

// A play stream's format word: "ASIO", "Dolby Digital", "WMA" or "24 bit Stereo".
std::string streamFormatText(uint32_t word);

// The play transfer figures of a sample-count word: size (high half), time (low half), DWORDs per
// ms and efficiency in percent of the base.
struct TransferTiming
{
    uint32_t size;
    uint32_t time;
    uint32_t rate;
    uint32_t efficiency;
};
// Nothing to show when the time is 0. `sizeLimit` caps the size (the dialog's 4096).
bool transferTiming(uint32_t word, uint32_t base, uint32_t sizeLimit, TransferTiming& out);
// The strip's one-line form "S2048 T256 D80000 E242%", or "No Data".
std::string sampleCountText(uint32_t word);

struct FieldText
{
    std::string text;
    TextColour colour = TextColour::black;
    Background background = Background::none;
};

// A rate converter ratio in 16.16 fixed point: "1.000 : 1", grey "SRC Off" for 0xFFFFFFFF, grey
// "Unknown" for 0.
FieldText srcRatioText(uint32_t word);
// An OLink input's ratio (6 bits of fraction, 2 of whole part): "1.250 : 1" or " Unknown ".
std::string olinkSrcRatioText(uint32_t word);

// The module on an OLink port by its device id: "OL-ADAT", "OL-AES", "Zephra 16", "Zephra 8" or
// `otherName` ("None" on the strips, "Unknown!" in the about box).
std::string olinkModuleName(uint32_t deviceId, const char* otherName);

// The clock-locking status field and its four LEDs.
struct TrueLockStatus
{
    FieldText field;
    Led leds[4];
};
TrueLockStatus trueLockStatus(uint32_t word, bool trueLockEnabled, uint32_t clockSourceItem);

// The control-41 word's text ("%08lx") and the look it gives the line's control 38.
struct SyncWordLook
{
    std::string text;
    Background background;
    TextColour colour;
};
SyncWordLook syncWordLook(uint32_t word);

std::string hexWordText(uint32_t word);

} // namespace orva::legacy::values
