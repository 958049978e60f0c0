/*
 * Checks the registry wrapper against the real registry of Windows or Wine. Values written through
 * the wrapper are read back through it, and where the stored form matters the tests use the Win32
 * calls on one side and the wrapper on the other. The fixture only makes up a key name; each test
 * creates what it needs below it, and the teardown deletes that subtree from both hives.
 */
#include "orva/platform/Registry.h"

#include <windows.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace orva::platform;

// Each test works under its own key of both hives and removes it afterwards, so that tests sharing
// one Wine prefix stay apart.
class Win32RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Names the key but does not create it: the test for missing keys depends on finding
        // nothing there.
        key = "Software\\Orva Tests\\" + std::to_string(GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    void TearDown() override
    {
        // Deletes the key with everything below it, including subkeys with accented names. A test
        // that wrote to one hive only leaves nothing to delete in the other, and that result is
        // ignored.
        RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    }

    Registry& registry = systemRegistry();
    std::string key;
};

TEST_F(Win32RegistryTest, ValuesOfEveryTypeRoundTripInBothHives)
{
    // Zeros at both ends and bytes that are not valid UTF-8 would be lost or changed if the data
    // were handled as text.
    const std::vector<uint8_t> bytes{0, 1, 0xFE, 0xFF, 0};
    for (const RegistryRoot root : {RegistryRoot::CurrentUser, RegistryRoot::LocalMachine})
    {
        SCOPED_TRACE(root == RegistryRoot::CurrentUser ? "current user" : "local machine");
        // The largest value a DWORD holds, so that any use of it as an error mark or a signed
        // number would show.
        ASSERT_TRUE(registry.set(root, key + "\\Settings", "Count", RegistryValue::ofDword(0xFFFFFFFF)));
        ASSERT_TRUE(registry.set(root, key + "\\Settings", "Name", RegistryValue::ofString("Zeile 1")));
        // Empty text and empty binary data are values in their own right and must come back as
        // present, not as absent.
        ASSERT_TRUE(registry.set(root, key + "\\Settings", "Empty", RegistryValue::ofString("")));
        ASSERT_TRUE(registry.set(root, key + "\\Settings", "Set 1", RegistryValue::ofBinary(bytes)));
        ASSERT_TRUE(registry.set(root, key + "\\Settings", "No bytes", RegistryValue::ofBinary({})));

        EXPECT_EQ(registry.getDword(root, key + "\\Settings", "Count"), 0xFFFFFFFFu);
        EXPECT_EQ(registry.getString(root, key + "\\Settings", "Name"), "Zeile 1");
        EXPECT_EQ(registry.getString(root, key + "\\Settings", "Empty"), "");
        EXPECT_EQ(registry.getBinary(root, key + "\\Settings", "Set 1"), bytes);
        EXPECT_EQ(registry.getBinary(root, key + "\\Settings", "No bytes"), std::vector<uint8_t>{});
        // A value read as another type is absent.
        EXPECT_FALSE(registry.getString(root, key + "\\Settings", "Count"));
        // Seven letters are not turned into a number: the stored type decides, not the content.
        EXPECT_FALSE(registry.getDword(root, key + "\\Settings", "Name"));
    }
}

TEST_F(Win32RegistryTest, KeysAndNamesIgnoreCaseAndListAsStored)
{
    ASSERT_TRUE(registry.set(RegistryRoot::CurrentUser, key + "\\Orva Mixer\\Settings", "Zoom",
                             RegistryValue::ofDword(2)));
    // Creating the deeper key also creates "Second" on the way, which the listing below relies on.
    ASSERT_TRUE(registry.createKey(RegistryRoot::CurrentUser, key + "\\Second\\Deeper"));
    EXPECT_EQ(registry.getDword(RegistryRoot::CurrentUser, key + "\\ORVA MIXER\\settings", "ZOOM"), 2u);
    EXPECT_TRUE(registry.keyExists(RegistryRoot::CurrentUser, key + "\\second\\deeper"));
    // The same name in the other hive stays missing, so the hives are not mixed up.
    EXPECT_FALSE(registry.keyExists(RegistryRoot::LocalMachine, key + "\\Second"));

    auto subkeys = registry.subkeys(RegistryRoot::CurrentUser, key);
    // The order of enumeration is not part of what is tested.
    std::sort(subkeys.begin(), subkeys.end());
    // Only direct children are listed, in the spelling they were created with; "Settings" and
    // "Deeper" lie one level too deep.
    EXPECT_EQ(subkeys, (std::vector<std::string>{"Orva Mixer", "Second"}));
    EXPECT_EQ(registry.valueNames(RegistryRoot::CurrentUser, key + "\\Orva Mixer\\Settings"),
              std::vector<std::string>{"Zoom"});

    EXPECT_TRUE(registry.remove(RegistryRoot::CurrentUser, key + "\\Orva Mixer\\Settings", "zoom"));
    EXPECT_FALSE(registry.get(RegistryRoot::CurrentUser, key + "\\Orva Mixer\\Settings", "Zoom"));
    // The value is already gone, so a second removal reports that there was nothing to remove.
    EXPECT_FALSE(registry.remove(RegistryRoot::CurrentUser, key + "\\Orva Mixer\\Settings", "Zoom"));
}

TEST_F(Win32RegistryTest, MissingKeysAndValuesAreAbsentAndNothingIsCreatedByReading)
{
    EXPECT_FALSE(registry.get(RegistryRoot::CurrentUser, key, "Anything"));
    EXPECT_TRUE(registry.subkeys(RegistryRoot::CurrentUser, key).empty());
    EXPECT_TRUE(registry.valueNames(RegistryRoot::CurrentUser, key).empty());
    EXPECT_FALSE(registry.remove(RegistryRoot::CurrentUser, key, "Anything"));
    // Comes last, to show that none of the calls above created the key they were asked about.
    EXPECT_FALSE(registry.keyExists(RegistryRoot::CurrentUser, key));
}

// Writes with the Win32 calls what the wrapper's own setters would not produce: text without its
// end mark, and numbers whose size or type does not fit a DWORD.
TEST_F(Win32RegistryTest, ValuesOtherProgramsStoredAreReadByTheirType)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                              nullptr),
              ERROR_SUCCESS);
    // Three bytes and no closing zero. The registry stores them as given, so the reader must go by
    // the size and not search for an end.
    const char unterminated[] = {'a', 'b', 'c'};
    const char expandable[] = "%TEMP%\\x";
    const uint16_t shortWord = 7;
    const uint64_t wide = 1;
    RegSetValueExA(handle, "Unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated),
                   sizeof unterminated);
    RegSetValueExA(handle, "Expandable", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable),
                   sizeof expandable);
    RegSetValueExA(handle, "Short word", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&shortWord),
                   sizeof shortWord);
    RegSetValueExA(handle, "Wide", 0, REG_QWORD, reinterpret_cast<const BYTE*>(&wide), sizeof wide);
    RegCloseKey(handle);

    EXPECT_EQ(registry.getString(RegistryRoot::CurrentUser, key, "Unterminated"), "abc");
    // Kept as stored: expanding is the reader's business.
    EXPECT_EQ(registry.getString(RegistryRoot::CurrentUser, key, "Expandable"), "%TEMP%\\x");
    // Marked as a DWORD but two bytes long: the value counts as absent rather than being filled up
    // to 7.
    EXPECT_FALSE(registry.get(RegistryRoot::CurrentUser, key, "Short word"));
    // The number 1 would fit into a DWORD, but a value of eight bytes is not narrowed.
    EXPECT_FALSE(registry.get(RegistryRoot::CurrentUser, key, "Wide"));
}

TEST_F(Win32RegistryTest, TextsReadTheSameInEveryProgram)
{
    // The programs' UTF-8 is stored as the registry's own text, so that a program using the wide
    // calls reads the same name, and what such a program stored comes back as UTF-8.
    const std::string subkey = key + "\\Gr\u00f6\u00dfe";
    // Key, value name and text all hold characters beyond ASCII. The text is 14 bytes in UTF-8 but
    // 10 wide characters, since the accented letters take two bytes and the euro sign three.
    ASSERT_TRUE(registry.set(RegistryRoot::CurrentUser, subkey, "Stra\u00dfe",
                             RegistryValue::ofString("M\u00fcller \u00c1 \u20ac")));
    HKEY handle = nullptr;
    // Widening char by char is right only for ASCII, which the fixture's key is; the accented part
    // is therefore added as a wide literal.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            (std::wstring(key.begin(), key.end()) + L"\\Gr\u00f6\u00dfe").c_str(), 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, &handle),
              ERROR_SUCCESS);
    wchar_t text[64] = {};
    // Counted in bytes, not characters; the call replaces it with the size of the data.
    DWORD size = sizeof text;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(handle, L"Stra\u00dfe", nullptr, &type, reinterpret_cast<BYTE*>(text), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(std::wstring(text), L"M\u00fcller \u00c1 \u20ac");

    // The array's size includes the closing zero, which must not appear in the text read back.
    const wchar_t stored[] = L"\u00c4rger";
    ASSERT_EQ(
        RegSetValueExW(handle, L"\u00dc", 0, REG_SZ, reinterpret_cast<const BYTE*>(stored), sizeof stored),
        ERROR_SUCCESS);
    RegCloseKey(handle);
    EXPECT_EQ(registry.getString(RegistryRoot::CurrentUser, subkey, "\u00dc"), "\u00c4rger");
    auto names = registry.valueNames(RegistryRoot::CurrentUser, subkey);
    // Sorting goes by the UTF-8 bytes: "S" is 0x53 and the first byte of the other name is 0xC3,
    // so "S" comes first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Stra\u00dfe", "\u00dc"}));
    EXPECT_EQ(registry.subkeys(RegistryRoot::CurrentUser, key), std::vector<std::string>{"Gr\u00f6\u00dfe"});
}

} // namespace
