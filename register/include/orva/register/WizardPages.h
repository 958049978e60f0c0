#pragma once

// What the four pages do with the records, apart from drawing them: the texts a serial field shows
// and reads, the comments filter, the checks made when the user goes forward, and the way from page
// to page.

#include "orva/register/RegistrationRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orva::registration
{

inline constexpr int pageCount = 4;

// The buttons that end a page, by id.
inline constexpr int buttonRegister = 1;
inline constexpr int buttonClose = 2;
inline constexpr int buttonNext = 10;
inline constexpr int buttonPrevious = 11;

inline constexpr int serialOneControl = 2005;

const char* pageCaption(int page);

// "%04lu" of the value, empty for 0.
std::string serialFieldText(uint32_t value);
// The number at the start of the text; 0 when there is none or it does not fit 32 bits.
uint32_t serialFieldValue(const std::string& text);

// The bytes of the UTF-8 character at `from` (1 for a stray byte), and the characters of a text.
size_t utf8Length(const std::string& text, size_t from);
size_t characterCount(const std::string& text);

// Line breaks, control characters and every character outside ASCII become one blank each; at
// most 2047 characters kept.
std::string filteredComments(const std::string& text);

struct PageProblem
{
    std::string message;
    int control; // where the focus goes
};

// Whether the text can stand between the angle brackets of a mail command: exactly one "@" with
// text on both sides, and no blank, angle bracket or control character anywhere.
bool isMailAddress(const std::string& text);

// The first reason the page may not be left forward, in the order the user is told. A serial
// number read from a card is never missing.
std::optional<PageProblem> forwardProblem(int page, const RegistrationRecords& records);

// The serial number a card's word stands for, or none (0xFFFFFFFF: the card has none). Cards with
// product id 1 number their units after 1142; every other card prints its word, and one whose
// print has a hex letter is its word itself.
std::optional<uint32_t> cardSerialNumber(uint32_t word, uint16_t productId);

enum class WizardStep
{
    ShowPage, // show the (new) current page
    Close,    // save and end
    Register  // save and send
};

// Where a page's result leads; page stays within 1..4.
WizardStep afterPage(int& page, int result);

} // namespace orva::registration
