/*
 * Decodes the status words of digital inputs into texts, colours and LEDs. The two entry points
 * read different bit layouts: digitalInGroup fills a mode text and LEDs, digitalInRow a row of
 * coloured fields. Both test for a missing lock first and then return early, so the other bits are
 * decoded only for a locked input.
 */
#include "orva/legacy/values/DigitalInputStatus.h"

#include <iterator>

namespace orva::legacy::values
{

namespace
{
// The values are positions in DigitalInGroup::leds and also the widget sub-indices, so renumbering
// one moves its LED.
enum GroupLed
{
    nonAudio = 1,
    copyright = 2,
    original = 3,
    lock = 4,
    validity = 5,
    confidence = 6,
    parity = 7,
    biphase = 8,
    csCrc = 9,
    qCrc = 10
};

enum RowField
{
    rate = 0,
    type = 1,
    lockField = 4,
    validityField = 5,
    parityField = 7,
    csCrcField = 9,
    emphasis = 11
};

bool bit(uint32_t word, int n)
{
    return (word >> n) & 1;
}
Led redWhen(bool set)
{
    return set ? Led::red : Led::off;
}

// Indexed by the type code, so the order must not change. The first eight entries are the ones
// shown on green.
const char* const typeNames[] = {"PCM",     "PCM16", "PCM18",    "PCM19",   "PCM20", "PCM22",
                                 "PCM23",   "PCM24", "Non-PCM",  "Dolby",   "Pause", "MPEG1L1",
                                 "MPEG1L2", "MPEG2", "MPEG2L1",  "MPEG2L2", "DTS I", "DTS II",
                                 "DTS III", "ATRAC", "ATRAC2/3", "MPEG2AAC"};
const char* const rateNames[] = {"22.05 kHz", "24.0 kHz", "32.0 kHz",  "44.1 kHz", "48.0 kHz",
                                 "88.2 kHz",  "96.0 kHz", "176.4 kHz", "192.0 kHz"};

FieldText onGreen(const char* text)
{
    return {text, TextColour::black, Background::green};
}
FieldText onRed(const char* text)
{
    return {text, TextColour::black, Background::red};
}
} // namespace

DigitalInGroup digitalInGroup(uint32_t word)
{
    DigitalInGroup group;
    if (bit(word, 4))
    {
        group.modeText = "Unknown";
        group.leds[lock] = Led::red;
        return group;
    }
    group.leds[lock] = Led::green;
    group.leds[validity] = bit(word, 3) ? Led::off : Led::green;
    group.leds[confidence] = redWhen(bit(word, 2));
    group.leds[parity] = redWhen(bit(word, 0));
    group.leds[biphase] = redWhen(bit(word, 1));
    group.leds[csCrc] = redWhen(bit(word, 5));
    group.leds[qCrc] = redWhen(bit(word, 6));
    group.leds[nonAudio] = bit(word, 10) ? Led::green : Led::off;
    if (bit(word, 11))
        group.modeText = "Professional";
    else
    {
        group.modeText = "Consumer";
        group.leds[copyright] = bit(word, 9) ? Led::off : Led::green;
        group.leds[original] = bit(word, 8) ? Led::green : Led::off;
    }
    return group;
}

DigitalInRow digitalInRow(uint32_t word)
{
    const uint32_t value = word & 0x1FFFFF;
    DigitalInRow row;
    // Clears all fields first, so an unlocked row shows nothing but a grey "Unlocked".
    if (bit(value, 0))
    {
        for (FieldText& field : row.fields)
            field = {"", TextColour::grey, Background::none};
        row.fields[lockField].text = "Unlocked";
        return row;
    }
    row.fields[lockField] =
        bit(value, 2) ? onGreen("Locked") : FieldText{"S/P DIF", TextColour::black, Background::cyan};
    row.fields[validityField] = bit(value, 1) ? onGreen("Valid") : onRed("Invalid");
    row.fields[parityField] = bit(value, 4) ? onRed("Error") : onGreen("OK");
    row.fields[csCrcField] = bit(value, 5) ? onRed("Error") : onGreen("OK");

    // The type code is bits 7 to 11. A value of 0x400 gives 8, "Non-PCM" on yellow. Codes from 22
    // up have no name and leave typeKnown false.
    const uint32_t typeCode = (value & 0xF80) >> 7;
    const Background typeBackground = typeCode < 8 ? Background::green : Background::yellow;
    row.typeKnown = typeCode < std::size(typeNames);
    row.fields[type] = {row.typeKnown ? typeNames[typeCode] : "", TextColour::black, typeBackground};

    switch (value & 0x3000)
    {
    case 0x0000:
        row.fields[emphasis] = onGreen("Off");
        break;
    case 0x1000:
        row.fields[emphasis] = {"Unknown", TextColour::black, Background::none};
        break;
    case 0x2000:
        row.fields[emphasis] = onGreen("50/15us");
        break;
    default:
        row.fields[emphasis] = onGreen("J.17");
        break;
    }

    // Codes count from 1, so 4 reads "44.1 kHz" from entry 3. Code 0 and codes above 9 show a red
    // "Unknown".
    const uint32_t rateCode = (value >> 16) & 0xF;
    row.fields[rate] = rateCode >= 1 && rateCode <= std::size(rateNames) ? onGreen(rateNames[rateCode - 1])
                                                                         : onRed("Unknown");
    return row;
}

} // namespace orva::legacy::values
