/*
 * Decides what the wizard's pages show and accept, apart from any window: captions, the two
 * conversions between a serial number and its field, the comments filter, the check before leaving
 * a page and the page a button leads to. The functions keep no state; the page number and the
 * records are the caller's. Zero stands for no serial number in both conversions, and
 * forwardProblem relies on that for a typed one.
 */
#include "orva/register/WizardPages.h"

#include "orva/card/SerialNumber.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace orva::registration
{

const char* pageCaption(int page)
{
    switch (page)
    {
    case 1:
        return "(1/4) Orva Registration - User Information";
    case 2:
        return "(2/4) Orva Registration - Dealer Information";
    case 3:
        return "(3/4) Orva Registration - Survey Page 1";
    default:
        return "(4/4) Orva Registration - Survey Page 2";
    }
}

// Pads to at least four digits, 12 giving "0012"; longer numbers are written in full.
std::string serialFieldText(uint32_t value)
{
    if (value == 0)
        return {};
    char text[16];
    std::snprintf(text, sizeof(text), "%04lu", static_cast<unsigned long>(value));
    return text;
}

// Reads the digits after leading blanks and stops at the first other character, so "42x7" is 42
// and "abc" is 0.
uint32_t serialFieldValue(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        // The limit is checked after every digit, so the 64-bit sum stays far from overflowing
        // itself.
        value = value * 10 + uint64_t(text[i] - '0');
        // Wrapped, a number too large would pass for another card's.
        if (value > UINT32_MAX)
            return 0;
    }
    return static_cast<uint32_t>(value);
}

// The lead byte announces a length, but only continuation bytes that are really there count. A
// cut-off sequence or stray byte still gives at least 1, which keeps the loops that advance by
// this result moving. The index must lie inside the text.
size_t utf8Length(const std::string& text, size_t from)
{
    const auto lead = static_cast<unsigned char>(text[from]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t n = 1;
    while (n < length && from + n < text.size() &&
           (static_cast<unsigned char>(text[from + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

size_t characterCount(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += utf8Length(text, i))
        ++count;
    return count;
}

// One byte goes out per character read, so the limit on out counts characters of the input, too.
std::string filteredComments(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < maxCommentsLength; i += utf8Length(text, i))
    {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c >= 0x80 ? ' ' : char(c);
    }
    return out;
}

// Blanks, control characters and angle brackets are refused because they could end the address
// within <...> and start something else.
bool isMailAddress(const std::string& text)
{
    const size_t at = text.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == text.size() ||
        text.find('@', at + 1) != std::string::npos)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](char c)
                        {
                            const auto u = static_cast<unsigned char>(c);
                            return u <= 0x20 || u == 0x7f || c == '<' || c == '>';
                        });
}

std::optional<PageProblem> forwardProblem(int page, const RegistrationRecords& records)
{
    // A card's number is the card's, whatever it reads as; only a typed one can be missing.
    if (page == 2 && records.serials[0].userTyped && records.serials[0].value == 0)
        return PageProblem{"Serial Number must be completed", serialOneControl};
    for (const TextFieldRecord& field : records.textFields)
    {
        if (field.page != page)
            continue;
        if (characterCount(field.value) < field.minimumLength)
            return PageProblem{std::string(field.name) + " must be completed.", field.control};
        // The address goes into the MAIL FROM command as it is.
        if (std::string_view(field.name) == "EMail" && !isMailAddress(field.value))
            return PageProblem{"EMail must be a valid address.", field.control};
    }
    return std::nullopt;
}

std::optional<uint32_t> cardSerialNumber(uint32_t word, uint16_t productId)
{
    // Tested before the word for a missing number, so these cards always get one. Unit 1234 gives
    // 11421234 and unit 12345 gives 114212345: the digits 1142 followed by the unit.
    if (productId == 1)
    {
        const uint32_t unit = word & 0xFFFF;
        return unit <= 9999 ? 11420000 + unit : 114200000 + unit;
    }
    if (word == card::noSerialNumber)
        return std::nullopt;
    const std::string text = card::serialNumberText(word, true);
    // A model byte above 9 prints a hex letter, which no serial field can hold: such a card
    // goes by its word, which is as unique as its text.
    if (text.find_first_not_of("0123456789") != std::string::npos)
        return word;
    return serialFieldValue(text);
}

// Next on the last page and Previous on the first show the same page again, as does an unknown
// result.
WizardStep afterPage(int& page, int result)
{
    switch (result)
    {
    case buttonNext:
        page = std::min(page + 1, pageCount);
        return WizardStep::ShowPage;
    case buttonPrevious:
        page = std::max(page - 1, 1);
        return WizardStep::ShowPage;
    case buttonClose:
        return WizardStep::Close;
    case buttonRegister:
        return WizardStep::Register;
    default:
        return WizardStep::ShowPage;
    }
}

} // namespace orva::registration
