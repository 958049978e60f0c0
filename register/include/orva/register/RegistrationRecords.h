#pragma once

// The wizard's answers: four serial numbers, 21 text fields, 35 check boxes and the comments, in the
// order in which they are stored, shown and mailed.

#include <array>
#include <cstdint>
#include <string>

namespace orva::registration
{

struct SerialRecord
{
    int control;
    const char* name;
    const char* label;
    uint32_t value = 0;    // 0 = empty
    bool userTyped = true; // false: read from a card, shown disabled
};

struct TextFieldRecord
{
    int control;
    size_t minimumLength; // 0 = optional
    const char* name;
    int page;
    const char* label;
    const char* question; // the group it sits under, or nullptr
    std::string value;
};

struct CheckBoxRecord
{
    int control;
    const char* name;
    const char* label;
    int page;
    const char* question;
    bool checked = false;
};

inline constexpr size_t maxTextFieldLength = 127;
inline constexpr size_t maxCommentsLength = 2047;
inline constexpr int commentsControl = 3049;
inline constexpr const char* commentsName = "Comments";
inline constexpr const char* commentsLabel = "Comments?";

struct RegistrationRecords
{
    RegistrationRecords();

    std::array<SerialRecord, 4> serials;
    std::array<TextFieldRecord, 21> textFields;
    std::array<CheckBoxRecord, 35> checkBoxes;
    std::string comments;

    TextFieldRecord* textField(const std::string& name);
    const TextFieldRecord* textField(const std::string& name) const;
};

// The survey questions, as the pages head their groups.
namespace questions
{
inline constexpr const char* heardAbout = "How did you hear about this Orva product?";
inline constexpr const char* magazines = "What Audio/Music magazines do you read?";
inline constexpr const char* software = "What software do you plan to use with this Orva product?";
inline constexpr const char* use = "Which of the following best describes your use of this product?";
inline constexpr const char* purchase =
    "What feature(s) were most important in purchasing this Orva product?";
inline constexpr const char* future = "What feature(s) would you like to see in future products?";
} // namespace questions

} // namespace orva::registration
