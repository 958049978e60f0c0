/*
 * Reads and writes the text form of a scene, one line at a time. ParseLine moves the caller's
 * position past one line and picks headerItem or controlItem by that line's first character.
 * Nothing is kept between calls, so the caller has to remember which mixer, destination or source
 * a control line falls under. The writers end their lines with CR LF, while the parser also takes
 * a bare LF.
 */
#include "orva/legacy/scenes/SceneText.h"

#include <charconv>
#include <limits>

namespace orva::legacy::scenes
{

namespace
{
bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One value: an optional sign and decimal digits within the 32-bit range, signed or unsigned.
bool parseValue(std::string_view token, uint32_t& value)
{
    int64_t parsed = 0;
    const char* first = token.data();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over.
    if (!token.empty() && token.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, token.data() + token.size(), parsed);
    // The token must be used up: 12abc stops at the a and is refused.
    if (error != std::errc{} || end != token.data() + token.size() || first == end)
        return false;
    if (parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<uint32_t>::max())
        return false;
    // -1 and 4294967295 both become the word 0xFFFFFFFF.
    value = static_cast<uint32_t>(parsed);
    return true;
}

SceneItem controlItem(std::string_view line)
{
    SceneItem item;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return item;
    item.name = line.substr(0, colon);
    std::string_view rest = line.substr(colon + 1);
    while (!rest.empty())
    {
        const size_t start = rest.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            break;
        rest.remove_prefix(start);
        const size_t end = rest.find_first_of(" \t\r");
        const std::string_view token = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        // Values past the limit are left unread and the line still counts as a control.
        if (item.values.size() == maxSceneValues)
            break;
        uint32_t value = 0;
        if (!parseValue(token, value))
        {
            // One bad value refuses the whole line, so a cut-off number can't lead to half a
            // setting.
            item.values.clear();
            item.name = {};
            return item;
        }
        item.values.push_back(value);
    }
    item.kind = SceneItemKind::control;
    return item;
}

SceneItem headerItem(std::string_view line)
{
    SceneItem item;
    const std::string_view tag = line.substr(1, 4);
    if (tag == "MIX:")
        item.kind = SceneItemKind::mixer;
    else if (tag == "DST:")
        item.kind = SceneItemKind::destination;
    else if (tag == "SRC:")
        item.kind = SceneItemKind::source;
    else
    {
        item.kind = SceneItemKind::other;
        return item;
    }
    // The name starts after the bracket, four tag characters and one separator. Without a closing
    // bracket it runs to the line's end.
    const std::string_view afterTag = line.size() > 6 ? line.substr(6) : std::string_view{};
    item.name = afterTag.substr(0, afterTag.find(']'));
    return item;
}

std::string withValues(std::string line, const std::vector<uint32_t>& values)
{
    // Words are written signed, so 0xFFFFFFFF becomes -1, which parseValue turns back into the
    // same word.
    for (const uint32_t value : values)
        line += " " + std::to_string(static_cast<int32_t>(value));
    return line + "\r\n";
}
} // namespace

size_t SkipWhitespace(std::string_view text, size_t position)
{
    while (position < text.size() && isWhitespace(text[position]))
        ++position;
    return position;
}

// The position must not lie beyond the text, or substr throws. Leading whitespace includes line
// ends, so blank lines are swallowed together with the next line.
SceneItem ParseLine(std::string_view text, size_t& position)
{
    const size_t start = SkipWhitespace(text, position);
    const size_t lineEnd = text.find('\n', start);
    position = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
    std::string_view line =
        text.substr(start, (lineEnd == std::string_view::npos ? text.size() : lineEnd) - start);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.empty())
        return {};
    return line.front() == '[' ? headerItem(line) : controlItem(line);
}

std::string mixerHeader(std::string_view productName)
{
    return "[MIX: " + std::string(productName) + "]\r\n";
}

std::string destinationHeader(std::string_view shortName)
{
    return "\r\n[DST: " + std::string(shortName) + "]\r\n";
}

std::string sourceHeader(std::string_view shortName)
{
    return "\r\n[SRC: " + std::string(shortName) + "]\r\n";
}

std::string controlLine(std::string_view shortName, const std::vector<uint32_t>& values)
{
    return withValues(std::string(shortName) + ":", values);
}

} // namespace orva::legacy::scenes
