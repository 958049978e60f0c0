/*
 * Moves the records to and from the registry, one value per record under the record's own name.
 * Whether the key exists decides where loading reads from, so once a save has created it the
 * first-run defaults are no longer used. The success flag lies under the same key but is written
 * on its own. A loaded serial counts as typed, so numbers read from cards have to be applied after
 * loading.
 */
#include "orva/register/RegistrationStore.h"

#include <cstdio>

namespace orva::registration
{
namespace
{

using platform::Registry;
using platform::RegistryRoot;
using platform::RegistryValue;

constexpr const char* userInfoKey = "Software\\Microsoft\\MS Setup (ACME)\\User Info";
constexpr const char* accountManagerKey = "Software\\Microsoft\\Internet Account Manager";

// Counts bytes: a text of 130 becomes 127 under the text field limit.
std::string clipped(std::string text, size_t length)
{
    if (text.size() > length)
        text.resize(length);
    return text;
}

// A missing value leaves its field as it was. Name and company come first because the lack of a
// mail account ends the function early.
void loadFirstRunDefaults(const Registry& registry, RegistrationRecords& records, const std::tm& today)
{
    if (auto name = registry.getString(RegistryRoot::CurrentUser, userInfoKey, "DefName"))
        records.textField("Name")->value = clipped(*name, maxTextFieldLength);
    if (auto company = registry.getString(RegistryRoot::CurrentUser, userInfoKey, "DefCompany"))
        records.textField("Company")->value = clipped(*company, maxTextFieldLength);

    // Without the account manager or the account, the mail address and the date stay empty.
    if (!registry.keyExists(RegistryRoot::CurrentUser, accountManagerKey))
        return;
    const auto account =
        registry.getString(RegistryRoot::CurrentUser, accountManagerKey, "Default Mail Account");
    // value_or keeps this line valid when no account is named; the check below then returns before
    // the path is used.
    const std::string accountKey = std::string(accountManagerKey) + "\\Accounts\\" + account.value_or("");
    if (!account || !registry.keyExists(RegistryRoot::CurrentUser, accountKey))
        return;
    if (auto address = registry.getString(RegistryRoot::CurrentUser, accountKey, "SMTP Email Address"))
        records.textField("EMail")->value = clipped(*address, maxTextFieldLength);
    char date[40];
    // tm_mon counts from 0 and tm_year from 1900, so 11, 21 and 126 give "12/21/2026".
    std::snprintf(date, sizeof(date), "%02d/%02d/%04d", today.tm_mon + 1, today.tm_mday,
                  today.tm_year + 1900);
    records.textField("PurchaseDate")->value = date;
}

} // namespace

bool wasRegistered(const Registry& registry)
{
    return registry.getDword(RegistryRoot::LocalMachine, registrationKey, successValue).value_or(0) != 0;
}

bool markRegistered(Registry& registry)
{
    return registry.set(RegistryRoot::LocalMachine, registrationKey, successValue, RegistryValue::ofDword(1));
}

void loadRecords(const Registry& registry, RegistrationRecords& records, const std::tm& today)
{
    if (!registry.keyExists(RegistryRoot::LocalMachine, registrationKey))
    {
        loadFirstRunDefaults(registry, records, today);
        return;
    }
    // A number not found in the registry leaves the record's value alone. Where a serial came from
    // is not stored, so the flag is set again here.
    for (SerialRecord& serial : records.serials)
    {
        serial.userTyped = true;
        if (auto value = registry.getDword(RegistryRoot::LocalMachine, registrationKey, serial.name))
            serial.value = *value;
    }
    for (TextFieldRecord& field : records.textFields)
        if (auto value = registry.getString(RegistryRoot::LocalMachine, registrationKey, field.name))
            field.value = clipped(*value, maxTextFieldLength);
    for (CheckBoxRecord& box : records.checkBoxes)
        if (auto value = registry.getDword(RegistryRoot::LocalMachine, registrationKey, box.name))
            box.checked = *value != 0;
    if (auto comments = registry.getString(RegistryRoot::LocalMachine, registrationKey, commentsName))
        records.comments = clipped(*comments, maxCommentsLength);
}

bool saveRecords(Registry& registry, const RegistrationRecords& records)
{
    if (!registry.createKey(RegistryRoot::LocalMachine, registrationKey))
        return false;
    // Empty and zero values are written too; otherwise a field the user cleared would come back
    // with its old content at the next load.
    std::vector<std::pair<std::string, RegistryValue>> values;
    for (const SerialRecord& serial : records.serials)
        values.emplace_back(serial.name, RegistryValue::ofDword(serial.value));
    for (const TextFieldRecord& field : records.textFields)
        values.emplace_back(field.name, RegistryValue::ofString(field.value));
    for (const CheckBoxRecord& box : records.checkBoxes)
        values.emplace_back(box.name, RegistryValue::ofDword(box.checked ? 1 : 0));
    values.emplace_back(commentsName, RegistryValue::ofString(records.comments));
    return registry.setValues(RegistryRoot::LocalMachine, registrationKey, values);
}

} // namespace orva::registration
