#pragma once

// Parsing of the arguments orvactl shares between commands: lines and controls by vocabulary
// name or number, adapters, channels and values.

#include <cstdint>
#include <optional>
#include <string>

namespace orvactl
{

// "LINE_OUT_1" or a number 0-185.
std::optional<uint16_t> parseLine(const std::string& text);
// "CONTROL_VOLUME" or a number 0-268.
std::optional<uint16_t> parseControl(const std::string& text);
// 0-7.
std::optional<int> parseAdapter(const std::string& text);
// A decimal (signed) or 0x-hexadecimal number that fits 32 bits.
std::optional<uint32_t> parseValue(const std::string& text);
std::optional<uint32_t> parseUnsigned(const std::string& text, uint32_t maximum);

} // namespace orvactl
