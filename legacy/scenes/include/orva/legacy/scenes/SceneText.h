#pragma once

// The text of a legacy scene file: one item a line, "[MIX: name]", "[DST: name]", "[SRC: name]"
// headers and "Name: v1 v2" control lines, lines ending in carriage return and line feed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orva::legacy::scenes
{

enum class SceneItemKind
{
    mixer = 0,
    destination = 1,
    source = 2,
    control = 3,
    other = 4,
    // A line that yields nothing: blank, a control line without a colon or with a value that is
    // not a 32-bit integer.
    none = 5
};

// No card has more channels and items than this; further values on a line are ignored.
inline constexpr size_t maxSceneValues = 256;

struct SceneItem
{
    SceneItemKind kind = SceneItemKind::none;
    std::string_view name;
    // The values as 32-bit words (negative ones in two's complement).
    std::vector<uint32_t> values;
};

// The first character at or after `position` that is not a space, tab, carriage return or line feed.
size_t SkipWhitespace(std::string_view text, size_t position);

// Parses the item that starts at or after `position` and moves `position` to the start of the next
// line. Never reads beyond the text; at its end the item is `none` and `position` is text.size().
SceneItem ParseLine(std::string_view text, size_t& position);

std::string mixerHeader(std::string_view productName);
std::string destinationHeader(std::string_view shortName);
std::string sourceHeader(std::string_view shortName);
// Values are written as signed 32-bit decimals.
std::string controlLine(std::string_view shortName, const std::vector<uint32_t>& values);

} // namespace orva::legacy::scenes
