/*
 * Checks how the registration records are stored in the registry and read back. Each test gets a
 * registry of its own in a scratch folder, so nothing on the real machine is touched. The tests
 * follow the life of the store: a first run with no key, where defaults come from the user's other
 * settings, then a save, after which the stored values alone count, and last a store that cannot
 * be written. Being registered is a mark separate from the saved records.
 */
#include "orva/register/RegistrationStore.h"

#include "ScratchRegistry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using namespace orva::registration;
using orva::platform::FileRegistry;
using orva::platform::RegistryRoot;
using orva::platform::RegistryValue;
using orva::platform::testing::ScratchRegistry;
namespace fs = std::filesystem;

class RegistrationStoreTest : public ::testing::Test
{
protected:
    // Sets 3 December 2026, since tm_mon counts from 0 and tm_year from 1900. The day below 10
    // shows the padding in "12/03/2026".
    void SetUp() override
    {
        today.tm_year = 126;
        today.tm_mon = 11;
        today.tm_mday = 3;
    }

    // The account is found in two steps: "Default Mail Account" holds the name of a subkey under
    // Accounts, and the address is stored in that subkey. The two must match, or no address is
    // found.
    void giveMailAccount()
    {
        const std::string manager = "Software\\Microsoft\\Internet Account Manager";
        registry->set(RegistryRoot::CurrentUser, manager, "Default Mail Account",
                      RegistryValue::ofString("00000001"));
        registry->set(RegistryRoot::CurrentUser, manager + "\\Accounts\\00000001", "SMTP Email Address",
                      RegistryValue::ofString("pat@example.org"));
    }

    // Must stay ahead of root and registry, which refer into it: members are initialised in the
    // order of their declaration.
    ScratchRegistry scratch{"registration"};
    const fs::path& root = scratch.root;
    FileRegistry* const registry = &scratch.registry;
    std::tm today{};
};

TEST_F(RegistrationStoreTest, FirstRunTakesTheUsersDefaultsAndToday)
{
    const std::string userInfo = "Software\\Microsoft\\MS Setup (ACME)\\User Info";
    registry->set(RegistryRoot::CurrentUser, userInfo, "DefName", RegistryValue::ofString("Pat Doe"));
    registry->set(RegistryRoot::CurrentUser, userInfo, "DefCompany", RegistryValue::ofString("Doe Sound"));
    giveMailAccount();
    RegistrationRecords records;
    loadRecords(*registry, records, today);
    EXPECT_EQ(records.textField("Name")->value, "Pat Doe");
    EXPECT_EQ(records.textField("Company")->value, "Doe Sound");
    EXPECT_EQ(records.textField("EMail")->value, "pat@example.org");
    EXPECT_EQ(records.textField("PurchaseDate")->value, "12/03/2026");
}

// The purchase date depends on the mail account as well: without one it stays empty, even though
// today is passed in and the name is taken over.
TEST_F(RegistrationStoreTest, WithoutAMailAccountTheAddressAndDateStayEmpty)
{
    registry->set(RegistryRoot::CurrentUser, "Software\\Microsoft\\MS Setup (ACME)\\User Info", "DefName",
                  RegistryValue::ofString("Pat"));
    RegistrationRecords records;
    loadRecords(*registry, records, today);
    EXPECT_EQ(records.textField("Name")->value, "Pat");
    EXPECT_EQ(records.textField("EMail")->value, "");
    EXPECT_EQ(records.textField("PurchaseDate")->value, "");
}

// The mail account is there to tempt the loader: once the key exists, an empty stored address must
// stay empty and not be replaced by the default.
TEST_F(RegistrationStoreTest, SavedRecordsComeBackWholeAndTheDefaultsNoLongerApply)
{
    giveMailAccount();
    RegistrationRecords records;
    // userTyped is saved as false to show that the flag does not survive; it loads as true.
    records.serials[0] = {2005, "SN1", "Serial Number 1:", 2806330456u, false};
    // Longer than the store keeps: 200 characters come back as 127.
    records.textField("Name")->value = std::string(200, 'n');
    records.textField("City")->value = "K\xc3\xb6ln";
    records.checkBoxes[34].checked = true;
    records.comments = "fine";
    ASSERT_TRUE(saveRecords(*registry, records));
    EXPECT_EQ(registry->getDword(RegistryRoot::LocalMachine, registrationKey, "SN1"), 2806330456u);
    EXPECT_EQ(registry->getDword(RegistryRoot::LocalMachine, registrationKey, "NASIO"), 1u);
    // Unchecked boxes are written as 0, not left out.
    EXPECT_EQ(registry->getDword(RegistryRoot::LocalMachine, registrationKey, "HFriend"), 0u);

    RegistrationRecords loaded;
    loadRecords(*registry, loaded, today);
    EXPECT_EQ(loaded.serials[0].value, 2806330456u);
    EXPECT_TRUE(loaded.serials[0].userTyped); // every stored serial is the user's until a card says otherwise
    EXPECT_EQ(loaded.textField("Name")->value, std::string(127, 'n'));
    EXPECT_EQ(loaded.textField("City")->value, "K\xc3\xb6ln");
    EXPECT_EQ(loaded.textField("EMail")->value, ""); // not the account's: the key exists
    EXPECT_TRUE(loaded.checkBoxes[34].checked);
    EXPECT_EQ(loaded.comments, "fine");
    // Saving alone does not count as registering; that takes markRegistered.
    EXPECT_FALSE(wasRegistered(*registry));
    ASSERT_TRUE(markRegistered(*registry));
    EXPECT_TRUE(wasRegistered(*registry));
}

TEST_F(RegistrationStoreTest, AStoreThatCannotBeWrittenSavesNothing)
{
    // The machine hive's folder is a file: nothing can be created under it.
    fs::create_directories(root);
    // The folder is created first so that the file can be written into it. The stream is a
    // temporary, closed at the end of its statement, so the file is in place before the first save
    // is tried.
    FileRegistry blocked(root / "user", root / "machine-file");
    std::ofstream(root / "machine-file") << "x";
    EXPECT_FALSE(saveRecords(blocked, RegistrationRecords()));
    EXPECT_FALSE(markRegistered(blocked));
    // A store that cannot be read counts as not registered.
    EXPECT_FALSE(wasRegistered(blocked));
}

} // namespace
