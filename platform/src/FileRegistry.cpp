#include "orva/platform/AtomicFile.h"
#include "orva/platform/BoundedFile.h"
#include "orva/platform/FolderCreation.h"
#include "orva/platform/Registry.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

namespace orva::platform
{
namespace
{

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* valuesFileName = ".values.json";
constexpr size_t maxValuesBytes = 4 * 1024 * 1024;

bool sameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) {
                          // tolower() is undefined for negative values, which a plain char above
                          // 127 can be, hence the casts.
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

// Splits "A\\B\\C" into its names; a name that could leave the hive's folder makes the key invalid.
std::optional<std::vector<std::string>> keyNames(const std::string& key)
{
    std::vector<std::string> names;
    std::string current;
    auto finish = [&]()
    {
        if (current.empty() || current == "." || current == ".." || current == valuesFileName)
            return false;
        names.push_back(current);
        current.clear();
        return true;
    };
    for (char c : key)
    {
        if (c == '\\')
        {
            if (!finish())
                return std::nullopt;
        }
        else if (c == '/' || c == '\0')
            return std::nullopt;
        else
            current += c;
    }
    // One trailing backslash is accepted, and an empty key gives no names and so means the hive's
    // own folder. "A\\B\\" gives A and B, while "\\A" and "A\\\\B" are invalid because of their
    // empty name.
    if (!current.empty() && !finish())
        return std::nullopt;
    return names;
}

// The folder of an existing child whose name matches without regard to case, else the name as given.
fs::path childFolder(const fs::path& parent, const std::string& name)
{
    std::error_code ec;
    // When the parent does not exist, the error code keeps the iterator from throwing and the loop
    // does not run, so a path for a key not yet created still comes out.
    for (const auto& entry : fs::directory_iterator(parent, ec))
        if (entry.is_directory(ec) && sameName(entry.path().filename().string(), name))
            return entry.path();
    return parent / name;
}

// A key's values; a file that is no regular one or is larger than any key's values would be reads
// as damaged, as one that does not parse.
json readValues(const fs::path& folder)
{
    std::string bytes;
    if (readRegularFile(folder / valuesFileName, maxValuesBytes, bytes) != FileRead::read)
        return json::object();
    json values = json::parse(bytes, nullptr, false);
    return values.is_object() ? values : json::object();
}

std::string toHex(const std::vector<uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes)
    {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Takes digits of either case, two to a byte: "1e" gives 1 << 4 | 14 = 30. An odd length or any
// other character rejects the whole text; empty text gives an empty value.
std::optional<std::vector<uint8_t>> fromHex(const std::string& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2)
    {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return bytes;
}

std::optional<RegistryValue> decode(const json& stored)
{
    if (!stored.is_object() || !stored.contains("type") || !stored.contains("value"))
        return std::nullopt;
    const json& type = stored["type"];
    const json& value = stored["value"];
    // The parser marks only non-negative integers as unsigned, so -1 and 1.5 are refused here;
    // 4294967296 is refused by the range check instead of being cut to 0.
    if (type == "dword" && value.is_number_unsigned() && value.get<uint64_t>() <= 0xFFFFFFFFu)
        return RegistryValue::ofDword(value.get<uint32_t>());
    if (type == "string" && value.is_string())
        return RegistryValue::ofString(value.get<std::string>());
    if (type == "binary" && value.is_string())
        if (auto bytes = fromHex(value.get<std::string>()))
            return RegistryValue::ofBinary(std::move(*bytes));
    return std::nullopt;
}

json encode(const RegistryValue& value)
{
    switch (value.type)
    {
    case RegistryValue::Type::Dword:
        return {{"type", "dword"}, {"value", value.dword}};
    case RegistryValue::Type::String:
        return {{"type", "string"}, {"value", value.string}};
    case RegistryValue::Type::Binary:
        return {{"type", "binary"}, {"value", toHex(value.binary)}};
    }
    return {};
}

// Finds the spelling under which a value is stored. The pointer leads into the JSON object itself
// and is valid only until that entry is erased.
const std::string* storedName(const json& values, const std::string& name)
{
    for (auto it = values.begin(); it != values.end(); ++it)
        if (sameName(it.key(), name))
            return &it.key();
    return nullptr;
}

// The machine's keys are readable by every user, as the machine hive is on Windows; the user's are
// the user's alone. Neither is ever writable by others, whatever the umask.
unsigned folderMode(RegistryRoot root)
{
    return root == RegistryRoot::LocalMachine ? 0755 : 0700;
}

bool writeValues(const fs::path& folder, const json& values, RegistryRoot root)
{
    std::string error;
    // The machine's values are readable by every user, as the machine hive is on Windows.
    const unsigned mode = root == RegistryRoot::LocalMachine ? 0644 : 0600;
    return writeFileAtomically(folder / valuesFileName, values.dump(1) + "\n", error, mode);
}
} // namespace

FileRegistry::FileRegistry(fs::path currentUserFolder, fs::path localMachineFolder)
    : currentUser(std::move(currentUserFolder)), localMachine(std::move(localMachineFolder))
{
}

// Only works out the path; the folder need not exist. Nothing comes back when the key is
// malformed.
std::optional<fs::path> FileRegistry::keyFolder(RegistryRoot root, const std::string& key) const
{
    const auto names = keyNames(key);
    if (!names)
        return std::nullopt;
    fs::path folder = root == RegistryRoot::CurrentUser ? currentUser : localMachine;
    for (const std::string& name : *names)
        folder = childFolder(folder, name);
    return folder;
}

std::optional<RegistryValue> FileRegistry::get(RegistryRoot root, const std::string& key,
                                               const std::string& name) const
{
    const auto folder = keyFolder(root, key);
    if (!folder)
        return std::nullopt;
    const json values = readValues(*folder);
    const std::string* stored = storedName(values, name);
    return stored != nullptr ? decode(values[*stored]) : std::nullopt;
}

bool FileRegistry::set(RegistryRoot root, const std::string& key, const std::string& name,
                       const RegistryValue& value)
{
    if (!createKey(root, key))
        return false;
    // Dereferenced without a check because createKey() succeeds only for a key that keyFolder()
    // accepts.
    const fs::path folder = *keyFolder(root, key);
    json values = readValues(folder);
    // The old entry goes first because JSON names are case-sensitive: setting "VOLUME" over
    // "Volume" would otherwise leave both. The name is copied since erasing destroys the string
    // that the pointer refers to.
    if (const std::string* stored = storedName(values, name))
        values.erase(std::string(*stored));
    values[name] = encode(value);
    return writeValues(folder, values, root);
}

bool FileRegistry::setValues(RegistryRoot root, const std::string& key,
                             const std::vector<std::pair<std::string, RegistryValue>>& values)
{
    if (!createKey(root, key))
        return false;
    const fs::path folder = *keyFolder(root, key);
    json stored = readValues(folder);
    // All changes are made in memory and written once after the loop. If two names differ only in
    // case, the later pair replaces the earlier.
    for (const auto& [name, value] : values)
    {
        if (const std::string* existing = storedName(stored, name))
            stored.erase(std::string(*existing));
        stored[name] = encode(value);
    }
    return writeValues(folder, stored, root);
}

bool FileRegistry::remove(RegistryRoot root, const std::string& key, const std::string& name)
{
    const auto folder = keyFolder(root, key);
    if (!folder)
        return false;
    json values = readValues(*folder);
    const std::string* stored = storedName(values, name);
    // Removing a value that is not there returns false and leaves the file unwritten.
    if (stored == nullptr)
        return false;
    values.erase(std::string(*stored));
    return writeValues(*folder, values, root);
}

bool FileRegistry::keyExists(RegistryRoot root, const std::string& key) const
{
    const auto folder = keyFolder(root, key);
    std::error_code ec;
    return folder && fs::is_directory(*folder, ec);
}

bool FileRegistry::createKey(RegistryRoot root, const std::string& key)
{
    const auto folder = keyFolder(root, key);
    if (!folder)
        return false;
    return createFolders(*folder, folderMode(root)) && ::access(folder->string().c_str(), W_OK) == 0;
}

std::vector<std::string> FileRegistry::subkeys(RegistryRoot root, const std::string& key) const
{
    std::vector<std::string> names;
    const auto folder = keyFolder(root, key);
    if (!folder)
        return names;
    // A missing key yields an empty list, as a malformed one does. The values file is not a folder
    // and so does not appear among the subkeys.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(*folder, ec))
        if (entry.is_directory(ec))
            names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable. The comparison is by
    // character code, so "Zoom" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> FileRegistry::valueNames(RegistryRoot root, const std::string& key) const
{
    std::vector<std::string> names;
    const auto folder = keyFolder(root, key);
    if (!folder)
        return names;
    // The JSON object keeps its names sorted, so no sort is needed here. Names are listed as
    // spelled in the file, including those whose values decode() would refuse.
    const json values = readValues(*folder);
    for (auto it = values.begin(); it != values.end(); ++it)
        names.push_back(it.key());
    return names;
}

} // namespace orva::platform
