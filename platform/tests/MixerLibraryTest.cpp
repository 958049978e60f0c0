/*
 * Checks the loading of shared libraries and the list of places where the two mixer libraries are
 * sought. The loader tests use a small library built for them, whose path comes in as a macro. The
 * candidate tests compare the ordered list of names for a scratch registry and an environment
 * variable, and the last test goes through the real loader from variable to loaded library.
 */
#include "orva/platform/MixerLibrary.h"

#include "ScratchRegistry.h"
#include "orva/platform/LibraryLoader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace
{

using namespace orva::platform;
using orva::platform::testing::ScratchRegistry;
namespace fs = std::filesystem;

TEST(LibraryLoaderTest, ResolvesWhatTheLibraryExportsAndNothingElse)
{
    const auto library = loadLibrary(ORVA_PLATFORM_TEST_LIBRARY);
    ASSERT_NE(library, nullptr);
    // The symbol arrives as a plain address; the cast must match the function's real signature,
    // since nothing checks it.
    const auto answer = reinterpret_cast<int (*)()>(library->resolve("orvaTestLibraryAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->resolve("orvaTestLibraryQuestion"), nullptr);
}

TEST(LibraryLoaderTest, AMissingLibraryIsNoLibrary)
{
    // A bare name goes through the loader's search and a path is opened directly; both report
    // failure as null.
    EXPECT_EQ(loadLibrary("libOrvaNoSuchLibrary.so"), nullptr);
    EXPECT_EQ(loadLibrary("/nonexistent/folder/libOrvaWDM.so"), nullptr);
    // A file that is no library at all.
    EXPECT_EQ(loadLibrary("/proc/self/status"), nullptr);
}

class MixerLibraryCandidatesTest : public ::testing::Test
{
protected:
    // A variable set in the tester's own environment would take precedence over the registry and
    // spoil the rows, so it is removed on both sides of a test.
    void SetUp() override { ::unsetenv(systemMixerLibraryVariable); }
    void TearDown() override { ::unsetenv(systemMixerLibraryVariable); }

    // Declared first because the two members below refer into it, and members are initialised in
    // this order.
    ScratchRegistry scratch{"mixerlib"};
    const fs::path& root = scratch.root;
    FileRegistry* const registry = &scratch.registry;
};

TEST_F(MixerLibraryCandidatesTest, DriverLibraryByTheLoadersSearchThenBesideTheProgram)
{
    // The expected paths are derived from where this test program really lies. For /b/tests/t they
    // are the bare name, then /b/tests/libOrvaWDM.so, then /b/lib/libOrvaWDM.so.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(
        mixerLibraryCandidates(MixerLibrary::Driver, *registry),
        (std::vector<std::string>{"libOrvaWDM.so", (program.parent_path() / "libOrvaWDM.so").string(),
                                  (program.parent_path().parent_path() / "lib" / "libOrvaWDM.so").string()}));
}

TEST_F(MixerLibraryCandidatesTest, SystemLibraryFromTheVariableElseTheMachinesValue)
{
    struct Case
    {
        const char* variable; // null: unset
        std::optional<std::string> machineValue;
        std::vector<std::string> expected;
    };
    // The variable replaces the machine's value and is not merely tried before it. An empty
    // variable counts as unset, and an empty machine value gives no candidate, not an empty name.
    const Case cases[] = {
        {nullptr, std::nullopt, {}},
        {nullptr, "libmixer.so.2", {"libmixer.so.2"}},
        {"/opt/mixer/libmixer.so", "libmixer.so.2", {"/opt/mixer/libmixer.so"}},
        {"", "libmixer.so.2", {"libmixer.so.2"}},
        {nullptr, "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("variable ") + (c.variable ? c.variable : "(unset)") + ", value " +
                     c.machineValue.value_or("(none)"));
        if (c.variable)
            ::setenv(systemMixerLibraryVariable, c.variable, 1);
        else
            ::unsetenv(systemMixerLibraryVariable);
        // The registry outlives a row, so the value of the row before must go. The result is
        // ignored because in the first row there is nothing to remove.
        registry->remove(RegistryRoot::LocalMachine, systemMixerLibraryKey, systemMixerLibraryValue);
        if (c.machineValue)
        {
            ASSERT_TRUE(registry->set(RegistryRoot::LocalMachine, systemMixerLibraryKey,
                                      systemMixerLibraryValue, RegistryValue::ofString(*c.machineValue)));
        }
        EXPECT_EQ(mixerLibraryCandidates(MixerLibrary::System, *registry), c.expected);
    }
}

TEST_F(MixerLibraryCandidatesTest, TheSystemLoaderLoadsTheNamedLibraryOrNone)
{
    ::setenv(systemMixerLibraryVariable, ORVA_PLATFORM_TEST_LIBRARY, 1);
    // This loader is given no registry, so the test steers it through the variable alone.
    const auto library = systemMixerLibraryLoader().load(MixerLibrary::System);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->resolve("orvaTestLibraryAnswer"), nullptr);

    ::setenv(systemMixerLibraryVariable, (root / "libmissing.so").c_str(), 1);
    // A named library that does not load gives null.
    EXPECT_EQ(systemMixerLibraryLoader().load(MixerLibrary::System), nullptr);
}

} // namespace
