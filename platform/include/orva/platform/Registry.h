#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orva::platform
{

// The two hives the programs use: the current user's settings (HKEY_CURRENT_USER) and the machine's
// (HKEY_LOCAL_MACHINE), which only an administrator may write.
enum class RegistryRoot
{
    CurrentUser,
    LocalMachine
};

// A typed registry value: a 32-bit word (REG_DWORD), a string (REG_SZ) or bytes (REG_BINARY).
struct RegistryValue
{
    enum class Type
    {
        Dword,
        String,
        Binary
    };
    Type type = Type::Dword;
    uint32_t dword = 0;
    std::string string;
    std::vector<uint8_t> binary;

    static RegistryValue ofDword(uint32_t v) { return {Type::Dword, v, {}, {}}; }
    static RegistryValue ofString(std::string v) { return {Type::String, 0, std::move(v), {}}; }
    static RegistryValue ofBinary(std::vector<uint8_t> v) { return {Type::Binary, 0, {}, std::move(v)}; }
    bool operator==(const RegistryValue&) const = default;
};

// Keys are paths with backslashes, as on Windows: "Software\\Orva\\Orva Mixer". Names of keys and
// values compare without regard to case, as the Windows registry does. Every write reaches the
// store before the call returns; a failed write changes nothing and returns false.
class Registry
{
public:
    virtual ~Registry() = default;

    virtual std::optional<RegistryValue> get(RegistryRoot root, const std::string& key,
                                             const std::string& name) const = 0;
    virtual bool set(RegistryRoot root, const std::string& key, const std::string& name,
                     const RegistryValue& value) = 0;
    virtual bool remove(RegistryRoot root, const std::string& key, const std::string& name) = 0;
    // Several values of one key at once: all written, or (on a failure) as many as the store took.
    virtual bool setValues(RegistryRoot root, const std::string& key,
                           const std::vector<std::pair<std::string, RegistryValue>>& values);
    virtual bool keyExists(RegistryRoot root, const std::string& key) const = 0;
    // Creates the key and its parents; false when the store may not be written.
    virtual bool createKey(RegistryRoot root, const std::string& key) = 0;
    virtual std::vector<std::string> subkeys(RegistryRoot root, const std::string& key) const = 0;
    virtual std::vector<std::string> valueNames(RegistryRoot root, const std::string& key) const = 0;

    std::optional<uint32_t> getDword(RegistryRoot root, const std::string& key,
                                     const std::string& name) const;
    std::optional<std::string> getString(RegistryRoot root, const std::string& key,
                                         const std::string& name) const;
    std::optional<std::vector<uint8_t>> getBinary(RegistryRoot root, const std::string& key,
                                                  const std::string& name) const;
};

// The registry of this machine. On Windows, the real one. Elsewhere a folder per hive, one folder per
// key with its values in a file written atomically: the current user's under ORVA_CONFIG_HOME, else
// $XDG_CONFIG_HOME/orva, else ~/.config/orva; the machine's under ORVA_MACHINE_DIR, else /etc/orva.
Registry& systemRegistry();

// The file-backed registry over two folders of the caller's choice (tests, and systemRegistry() off
// Windows).
class FileRegistry : public Registry
{
public:
    FileRegistry(std::filesystem::path currentUserFolder, std::filesystem::path localMachineFolder);

    std::optional<RegistryValue> get(RegistryRoot root, const std::string& key,
                                     const std::string& name) const override;
    bool set(RegistryRoot root, const std::string& key, const std::string& name,
             const RegistryValue& value) override;
    bool remove(RegistryRoot root, const std::string& key, const std::string& name) override;
    bool setValues(RegistryRoot root, const std::string& key,
                   const std::vector<std::pair<std::string, RegistryValue>>& values) override;
    bool keyExists(RegistryRoot root, const std::string& key) const override;
    bool createKey(RegistryRoot root, const std::string& key) override;
    std::vector<std::string> subkeys(RegistryRoot root, const std::string& key) const override;
    std::vector<std::string> valueNames(RegistryRoot root, const std::string& key) const override;

private:
    std::optional<std::filesystem::path> keyFolder(RegistryRoot root, const std::string& key) const;

    std::filesystem::path currentUser;
    std::filesystem::path localMachine;
};

#ifndef _WIN32
std::filesystem::path currentUserRegistryFolder();
std::filesystem::path localMachineRegistryFolder();
#endif

} // namespace orva::platform
