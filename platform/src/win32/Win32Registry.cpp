/*
 * Implements registry access over the wide Windows API, converting key names, value names and text
 * at the boundary. Each operation opens its own key handle and closes it before returning, so
 * nothing is held between calls. Failures come back as an empty optional, false or an empty list,
 * without the Windows error code. One shared object serves the whole program and has no state of
 * its own.
 */
#include "WideText.h"
#include "orva/platform/Registry.h"

#include <windows.h>
#include <cstring>
#include <iterator>

namespace orva::platform
{
namespace
{

// Any root other than CurrentUser lands in the local machine hive.
HKEY hive(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// An open key, closed when it goes.
class OpenKey
{
public:
    OpenKey(RegistryRoot root, const std::string& key, REGSAM access)
    {
        // A failed open leaves a null handle, which the bool conversion reports and the destructor
        // skips.
        if (RegOpenKeyExW(hive(root), widen(key).c_str(), 0, access, &handle) != ERROR_SUCCESS)
            handle = nullptr;
    }
    ~OpenKey()
    {
        if (handle != nullptr)
            RegCloseKey(handle);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    explicit operator bool() const { return handle != nullptr; }
    HKEY get() const { return handle; }

private:
    HKEY handle = nullptr;
};

class Win32Registry final : public Registry
{
public:
    // Asks for the size first and then for the data. If the value grows between the two calls, the
    // second fails and the result is empty.
    std::optional<RegistryValue> get(RegistryRoot root, const std::string& key,
                                     const std::string& name) const override
    {
        OpenKey open(root, key, KEY_QUERY_VALUE);
        if (!open)
            return std::nullopt;
        const std::wstring wideName = widen(name);
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(open.get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<uint8_t> data(size);
        if (RegQueryValueExW(open.get(), wideName.c_str(), nullptr, &type, data.data(), &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        // The second call reports the bytes it really wrote, which may be fewer than first
        // announced.
        data.resize(size);
        switch (type)
        {
        case REG_DWORD:
        {
            if (data.size() != sizeof(uint32_t))
                return std::nullopt;
            uint32_t word = 0;
            std::memcpy(&word, data.data(), sizeof word);
            return RegistryValue::ofDword(word);
        }
        case REG_SZ:
        case REG_EXPAND_SZ:
        {
            // The byte count need not be even; the division drops an odd last byte. "abc" stored
            // with its terminator is 8 bytes, so 4 characters, and 3 after the trimming below.
            std::wstring text(data.size() / sizeof(wchar_t), L'\0');
            std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
            // The stored terminator is not part of the value; a value stored without one is whole.
            while (!text.empty() && text.back() == L'\0')
                text.pop_back();
            return RegistryValue::ofString(narrow(text));
        }
        case REG_BINARY:
            return RegistryValue::ofBinary(std::move(data));
        // Other types, such as REG_QWORD and REG_MULTI_SZ, look to the caller like a missing
        // value.
        default:
            return std::nullopt;
        }
    }

    // Creates the key if it is missing. Strings are written as REG_SZ, so a REG_EXPAND_SZ value
    // read with get() and written back loses its expandable type.
    bool set(RegistryRoot root, const std::string& key, const std::string& name,
             const RegistryValue& value) override
    {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(hive(root), widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
            return false;
        const std::wstring wideName = widen(name);
        LSTATUS status = ERROR_SUCCESS;
        switch (value.type)
        {
        case RegistryValue::Type::Dword:
            status = RegSetValueExW(handle, wideName.c_str(), 0, REG_DWORD,
                                    reinterpret_cast<const BYTE*>(&value.dword), sizeof value.dword);
            break;
        case RegistryValue::Type::String:
        {
            const std::wstring text = widen(value.string);
            // The size is in bytes and includes the terminator: "abc" gives (3 + 1) * 2 = 8.
            status = RegSetValueExW(handle, wideName.c_str(), 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(text.c_str()),
                                    DWORD((text.size() + 1) * sizeof(wchar_t)));
            break;
        }
        case RegistryValue::Type::Binary:
            status = RegSetValueExW(handle, wideName.c_str(), 0, REG_BINARY, value.binary.data(),
                                    DWORD(value.binary.size()));
            break;
        }
        // The cases above break rather than return, so the handle is closed whether or not the
        // write worked.
        RegCloseKey(handle);
        return status == ERROR_SUCCESS;
    }

    // Deletes one value, not the key; a value that does not exist also gives false.
    bool remove(RegistryRoot root, const std::string& key, const std::string& name) override
    {
        OpenKey open(root, key, KEY_SET_VALUE);
        return open && RegDeleteValueW(open.get(), widen(name).c_str()) == ERROR_SUCCESS;
    }

    bool keyExists(RegistryRoot root, const std::string& key) const override
    {
        // The temporary closes the key at the end of the statement. A key that exists but may not
        // be read counts as missing.
        return bool(OpenKey(root, key, KEY_READ));
    }

    // Succeeds for a key that already exists as well, leaving its contents alone.
    bool createKey(RegistryRoot root, const std::string& key) override
    {
        HKEY handle = nullptr;
        if (RegCreateKeyExW(hive(root), widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                            nullptr, &handle, nullptr) != ERROR_SUCCESS)
            return false;
        RegCloseKey(handle);
        return true;
    }

    std::vector<std::string> subkeys(RegistryRoot root, const std::string& key) const override
    {
        std::vector<std::string> names;
        OpenKey open(root, key, KEY_ENUMERATE_SUB_KEYS);
        if (!open)
            return names;
        wchar_t name[256]; // the longest key name the registry allows, and its terminator
        for (DWORD index = 0;; ++index)
        {
            // Goes in as the buffer's capacity and comes back as the name's length without the
            // terminator, so it must be reset in each round.
            DWORD length = std::size(name);
            // Any error ends the loop, not just the end of the list; the names gathered so far are
            // returned.
            if (RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            names.push_back(narrow({name, length}));
        }
        return names;
    }

    std::vector<std::string> valueNames(RegistryRoot root, const std::string& key) const override
    {
        std::vector<std::string> names;
        OpenKey open(root, key, KEY_QUERY_VALUE);
        if (!open)
            return names;
        // 32768 bytes, hence a heap buffer rather than an array on the stack.
        std::vector<wchar_t> name(16384); // the longest value name the registry allows
        for (DWORD index = 0;; ++index)
        {
            // Reset in each round, as in subkeys(). A default value that is set appears with an
            // empty name.
            DWORD length = DWORD(name.size());
            if (RegEnumValueW(open.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            names.push_back(narrow({name.data(), length}));
        }
        return names;
    }
};

} // namespace

Registry& systemRegistry()
{
    // Built on first use, so other static objects can call this during their own construction.
    static Win32Registry registry;
    return registry;
}

} // namespace orva::platform
