#pragma once

// The adapter panel's command ids (each button carries its id in the "cmdid" property) and the
// driver write each one makes.

#include "orva/card/ControlVocabulary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva
{

namespace adapter_commands
{
inline constexpr int rateLock = 4097;
inline constexpr int trueLock = 4098;
inline constexpr int tesselSource = 4099;  // 13 sources
inline constexpr int ottbSource = 4112;    // 6 sources
inline constexpr int zephraNSource = 4118; // 2 sources
inline constexpr int selaSource = 4120;    // 5 sources
inline constexpr int srcMode = 4125;       // digital inputs 1 to 8
inline constexpr int zephraTrim = 4133;    // 16 trims
inline constexpr int identify = 4149;
inline constexpr int selaTrim = 4150; // 6 trims
inline constexpr int last = selaTrim + 5;
} // namespace adapter_commands

inline constexpr char commandIdProperty[] = "cmdid";

// Which clock source list and which buttons a card gets.
enum class AdapterFamily
{
    TesselE, // also every id not listed elsewhere
    Sela,
    OTTB,
    ZephraN,
};

AdapterFamily adapterFamily(uint16_t deviceId);

// The clock source names of the family, in the driver's order; the current-source display looks
// its index up here.
const std::vector<std::string>& clockSourceNames(uint16_t deviceId);

// The Zephra trim controls in the order of their command ids: inputs 1-4 to 29-32, then outputs.
inline constexpr std::array<uint16_t, 16> zephraTrimControls = {
    card::CONTROL_TRIM_AIN_1_4,    card::CONTROL_TRIM_AIN_5_8,    card::CONTROL_TRIM_AIN_9_12,
    card::CONTROL_TRIM_AIN_13_16,  card::CONTROL_TRIM_AIN_17_20,  card::CONTROL_TRIM_AIN_21_24,
    card::CONTROL_TRIM_AIN_25_28,  card::CONTROL_TRIM_AIN_29_32,  card::CONTROL_TRIM_AOUT_1_4,
    card::CONTROL_TRIM_AOUT_5_8,   card::CONTROL_TRIM_AOUT_9_12,  card::CONTROL_TRIM_AOUT_13_16,
    card::CONTROL_TRIM_AOUT_17_20, card::CONTROL_TRIM_AOUT_21_24, card::CONTROL_TRIM_AOUT_25_28,
    card::CONTROL_TRIM_AOUT_29_32,
};

inline constexpr std::array<uint16_t, 6> selaTrimControls = {
    card::CONTROL_AIN12_TRIM,  card::CONTROL_AIN34_TRIM,  card::CONTROL_AIN56_TRIM,
    card::CONTROL_AOUT12_TRIM, card::CONTROL_AOUT34_TRIM, card::CONTROL_AOUT56_TRIM,
};

inline constexpr std::array<uint16_t, 8> srcModeControls = {
    card::CONTROL_DIO1_SRC_MODE, card::CONTROL_DIO2_SRC_MODE, card::CONTROL_DIO3_SRC_MODE,
    card::CONTROL_DIO4_SRC_MODE, card::CONTROL_DIO5_SRC_MODE, card::CONTROL_DIO6_SRC_MODE,
    card::CONTROL_DIO7_SRC_MODE, card::CONTROL_DIO8_SRC_MODE,
};

struct CommandWrite
{
    card::ControlAddress address;
    uint32_t value = 0;
    friend bool operator==(const CommandWrite&, const CommandWrite&) = default;
};

// The write of a command; `newState` is the opposite of the button's state at the click (toggles)
// and ignored by the source and Identify buttons. Nothing for an unknown id.
std::optional<CommandWrite> commandWrite(int cmdid, bool newState);

} // namespace orva
