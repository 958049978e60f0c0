/*
 * Turns command-line words into numbers within each argument's limits and gives an empty optional
 * for a word it refuses. Nothing is printed here, so the caller words the message. Lines and
 * controls go through parseId, which tries the vocabulary before parseInteger; the other parsers
 * call parseInteger directly and apply their own limits.
 */
#include "Arguments.h"

#include "orva/card/ControlVocabulary.h"

#include <cerrno>
#include <cstdlib>

namespace orvactl
{
namespace
{

std::optional<long long> parseInteger(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    char* end = nullptr;
    // The strto functions report overflow through errno and never clear it, so a stale value would
    // make a good number fail.
    errno = 0;
    const long long v = hex ? static_cast<long long>(std::strtoull(text.c_str() + 2, &end, 16))
                            : std::strtoll(text.c_str(), &end, 10);
    // A bare 0x is too short for the hex branch: the decimal parse stops at the x and the word is
    // refused here.
    if (errno != 0 || end == nullptr || *end != '\0' || (hex && text.size() == 2))
        return std::nullopt;
    return v;
}

std::optional<uint16_t> parseId(const std::string& text, int count, int (*lookup)(std::string_view))
{
    if (const int id = lookup(text); id >= 0)
        return static_cast<uint16_t>(id);
    const auto v = parseInteger(text);
    // The count is exclusive: the highest id accepted is count - 1.
    if (!v || *v < 0 || *v >= count)
        return std::nullopt;
    return static_cast<uint16_t>(*v);
}

} // namespace

std::optional<uint16_t> parseLine(const std::string& text)
{
    return parseId(text, orva::card::lineCount, orva::card::lineId);
}

std::optional<uint16_t> parseControl(const std::string& text)
{
    return parseId(text, orva::card::controlCount, orva::card::controlId);
}

std::optional<int> parseAdapter(const std::string& text)
{
    const auto v = parseInteger(text);
    if (!v || *v < 0 || *v > 7)
        return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<uint32_t> parseValue(const std::string& text)
{
    const auto v = parseInteger(text);
    if (!v || *v < INT32_MIN || *v > UINT32_MAX)
        return std::nullopt;
    // Both -1 and 0xFFFFFFFF end up as the bits 0xffffffff.
    return static_cast<uint32_t>(*v);
}

std::optional<uint32_t> parseUnsigned(const std::string& text, uint32_t maximum)
{
    const auto v = parseInteger(text);
    if (!v || *v < 0 || *v > maximum)
        return std::nullopt;
    return static_cast<uint32_t>(*v);
}

} // namespace orvactl
