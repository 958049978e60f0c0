/*
 * Turns a card's hardware id into a device id, and that device id into a listed name and a MIDI
 * default. makerDeviceId comes first: its 0 means the card is not one of ours, and its other
 * results are the keys looked up in the two tables. cardListLine then joins a name, a location and
 * a slot number into one line of text. The functions share no state beyond constant tables.
 */
#include "orva/options/CardIdentity.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orva::options
{
namespace
{

constexpr std::string_view makerPrefix = "PCI\\VEN_1E7B";
constexpr size_t deviceDigitsOffset = 17; // past "PCI\VEN_1E7B&DEV_"

struct ModelName
{
    uint16_t deviceId;
    const char* name;
};

constexpr std::array<ModelName, 16> modelNames = {{
    {0x0014, "Orva OT-TB"},
    {0x0020, "OrvaTWO-A"},
    {0x0021, "OrvaTWO-B"},
    {0x0022, "OrvaTWO-C"},
    {0x0023, "Orva Pico"},
    {0x0024, "Orva Tessel"},
    {0x0025, "Orva Tessel-SRC"},
    {0x0028, "Orva Tessel-e"},
    {0x0029, "Orva Tessel-e-SRC"},
    {0x0030, "Orva Tessel-e-50"},
    {0x0033, "Orva Sela-A"},
    {0x0034, "Orva Sela-B"},
    {0x0035, "Orva Sela-C"},
    {0x2614, "Orva OT-TB"},
    {0x2714, "Orva OT-TB"},
    {0x3114, "Orva OT-TB"},
}};

constexpr std::array<uint16_t, 9> midiOffByDefault = {0x0014, 0x2614, 0x2714, 0x3114, 0x0024,
                                                      0x0025, 0x0028, 0x0029, 0x0030};

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; 'B' becomes 'b', then 1 + 10
// = 11.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

uint16_t makerDeviceId(std::string_view hardwareId)
{
    if (hardwareId.size() < makerPrefix.size() ||
        !std::equal(makerPrefix.begin(), makerPrefix.end(), hardwareId.begin(),
                    [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b));
                    }))
        return 0;
    // substr throws when its start lies past the end, so an id that is too short is turned away
    // first.
    if (hardwareId.size() <= deviceDigitsOffset)
        return 0;
    // Up to four hexadecimal digits; reading stops at the first other character.
    unsigned value = 0;
    for (char c : hardwareId.substr(deviceDigitsOffset, 4))
    {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        // For "0030" the value runs 0, 0, 3, then 3 * 16 + 0 = 48, which is 0x0030.
        value = value * 16 + unsigned(digit);
    }
    return uint16_t(value);
}

const char* listedModelName(uint16_t deviceId)
{
    const auto it = std::find_if(modelNames.begin(), modelNames.end(),
                                 [deviceId](const ModelName& m) { return m.deviceId == deviceId; });
    return it != modelNames.end() ? it->name : "Unknown!";
}

uint32_t defaultMidi(uint16_t deviceId)
{
    return std::find(midiOffByDefault.begin(), midiOffByDefault.end(), deviceId) != midiOffByDefault.end()
               ? 0
               : 1;
}

std::string cardListLine(std::string_view name, std::string_view location, uint32_t uiNumber)
{
    std::string line = std::string(name) + " at (" + std::string(location) + ")";
    if (uiNumber != 0)
        line += " in PCI Slot " + std::to_string(uiNumber);
    // The cut takes the end of the line, so a long location costs the slot part first.
    if (line.size() > 255)
        line.resize(255);
    return line;
}

} // namespace orva::options
