#include "ScratchFolder.h"
#include "TestFiles.h"
#include "orva/platform/LibraryLoader.h"
#include "orva/platform/MixerLibrary.h"

#include <windows.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace
{

using namespace orva::platform;
namespace fs = std::filesystem;

// This test program's folder holds a driver library built by the tree ("OrvaWDM.Dll", exporting one
// function); the system library is the one Wine provides.
TEST(Win32MixerLibraryTest, TheDriverLibraryIsFoundBesideTheProgram)
{
    const auto library = systemMixerLibraryLoader().load(MixerLibrary::Driver);
    ASSERT_NE(library, nullptr);
    // The cast must match the C function's signature, int with no parameters; the pointer is valid
    // only while the library stays loaded.
    const auto answer = reinterpret_cast<int (*)()>(library->resolve("orvaTestLibraryAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->resolve("orvaTestLibraryQuestion"), nullptr);
}

TEST(Win32MixerLibraryTest, TheSystemLibraryExportsTheSystemNamesOnly)
{
    const auto library = systemMixerLibraryLoader().load(MixerLibrary::System);
    ASSERT_NE(library, nullptr);
    for (const char* name :
         {"mixerGetNumDevs", "mixerOpen", "mixerGetLineControlsA", "mixerSetControlDetails"})
        EXPECT_NE(library->resolve(name), nullptr) << name;
    EXPECT_EQ(library->resolve("OmixerGetNumDevs"), nullptr);
}

TEST(Win32LibraryLoaderTest, WhatIsNoLoadableLibraryIsNoLibrary)
{
    const orva::platform::testing::ScratchFolder scratch("loader");
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "Text.dll") << "no library";
    for (const fs::path& name :
         {fs::path("OrvaNoSuchLibrary.dll"), dir / "Missing.dll", dir / "Text.dll", dir})
        EXPECT_EQ(loadLibrary(name.string()), nullptr) << name.string();
}

TEST(Win32LibraryLoaderTest, ALibraryInAFolderWithAnAccentedNameLoads)
{
    // The file name comes as UTF-8 and reaches the loader unchanged.
    const fs::path dir = fs::temp_directory_path() / fs::path(u8"orva-Bibliothek-\u00e4\u00f6\u00fc");
    fs::create_directories(dir);
    const fs::path copy = dir / "Copy.dll";
    // Overwrites, because the folder's name is fixed and a stopped run may have left its copy.
    fs::copy_file(besideTestProgram("OrvaWDM.Dll"), copy, fs::copy_options::overwrite_existing);
    // u8string() yields char8_t, so the bytes are copied one by one into the std::string the
    // loader takes.
    const std::u8string name = copy.u8string();
    {
        const auto library = loadLibrary(std::string(name.begin(), name.end()));
        ASSERT_NE(library, nullptr);
        EXPECT_NE(library->resolve("orvaTestLibraryAnswer"), nullptr);
    }
    // Windows does not delete a loaded library, so the block above must release it first.
    fs::remove_all(dir);
}

} // namespace
