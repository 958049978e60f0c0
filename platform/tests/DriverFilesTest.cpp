/*
 * Checks how the driver library's version is found: from the text after ".so." in a file name, and
 * in a folder by following the library's links to the real file. Scratch folders hold the made-up
 * libraries, so no installed driver is needed for the search.
 */
#include "orva/platform/DriverFiles.h"

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

TEST(DriverFiles, VersionIsTheSuffixOfTheSharedObject)
{
    EXPECT_EQ(sharedLibraryVersion("libOrvaWDM.so.1.2.3"), "1.2.3");
    EXPECT_EQ(sharedLibraryVersion("libOrvaWDM.so.2"), "2");
    // Without a suffix, or with an empty one after the last dot, there is no version rather than
    // an empty string.
    EXPECT_EQ(sharedLibraryVersion("libOrvaWDM.so"), std::nullopt);
    EXPECT_EQ(sharedLibraryVersion("libOrvaWDM.so."), std::nullopt);
}

TEST(DriverFiles, FindsTheLibraryThroughItsLink)
{
    const testing::ScratchFolder scratch("driverfiles");
    const auto& root = scratch.path();
    const auto empty = root / "empty";
    const auto lib = root / "lib";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(lib);

    // A failed search still gives the library's name, so a caller can say what is missing.
    DriverFile missing = driverLibraryIn({empty});
    EXPECT_EQ(missing.name, "libOrvaWDM.so");
    EXPECT_EQ(missing.version, std::nullopt);

    std::ofstream(lib / "libOrvaWDM.so.1.4.0") << "x";
    // Two links in a row: the version must be the 1.4.0 of the last file, not the 1 of the link
    // between. The empty folder searched first is passed over.
    std::filesystem::create_symlink("libOrvaWDM.so.1.4.0", lib / "libOrvaWDM.so.1");
    std::filesystem::create_symlink("libOrvaWDM.so.1", lib / "libOrvaWDM.so");
    EXPECT_EQ(driverLibraryIn({empty, lib}).version, "1.4.0");
}

TEST(DriverFiles, DriverFileNamesTheSimulatedDriver)
{
    EXPECT_EQ(driverFile().name, "orva-simdriver");
}

} // namespace
} // namespace orva::platform
