/*
 * Checks readRegularFile against real files, links, a pipe, a device and a folder, and against
 * kernel files whose reported size is of no use. The first test runs a table of paths under a
 * limit of 64 bytes and compares both the outcome and the text handed back. The second reads the
 * process's own status file, once with ample room and once with too little.
 */
#include "orva/platform/BoundedFile.h"

#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

using namespace orva::platform;
namespace fs = std::filesystem;

TEST(BoundedFileTest, ReadsOnlyRegularFilesUpToTheLimit)
{
    orva::platform::testing::ScratchFolder scratch{"bounded"};
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "normal") << "0x1e7b\n";
    std::ofstream(dir / "full") << std::string(64, 'x');
    std::ofstream(dir / "over") << std::string(65, 'x');
    // Opening the stream is enough to create the file, which stays at zero bytes.
    std::ofstream(dir / "empty");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.oms");
    fs::create_symlink(dir / "fifo", dir / "fifo.oms");
    fs::create_symlink(dir / "normal", dir / "normal.oms");
    fs::create_directory(dir / "folder");

    // Links count as what they point to: the one to a normal file is read, those to the pipe and
    // the device are refused. A path that runs through a file, as normal/below does, counts as
    // missing and not as failed.
    const struct
    {
        fs::path file;
        FileRead outcome;
        std::string bytes;
    } cases[] = {
        {dir / "normal", FileRead::read, "0x1e7b\n"},
        {dir / "normal.oms", FileRead::read, "0x1e7b\n"},
        {dir / "empty", FileRead::read, ""},
        {dir / "full", FileRead::read, std::string(64, 'x')},
        {dir / "over", FileRead::tooLarge, ""},
        {dir / "fifo", FileRead::notRegular, ""}, // no writer: a blocking open would never return
        {dir / "fifo.oms", FileRead::notRegular, ""},
        {"/dev/zero", FileRead::notRegular, ""}, // endless, and reports a size of 0
        {dir / "zero.oms", FileRead::notRegular, ""},
        {dir / "folder", FileRead::notRegular, ""},
        {dir / "absent", FileRead::missing, ""},
        {dir / "normal" / "below", FileRead::missing, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // Filled beforehand, so the rows that expect an empty string prove that the call clears
        // it.
        std::string bytes = "left over";
        EXPECT_EQ(readRegularFile(c.file, 64, bytes), c.outcome);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(BoundedFileTest, AGeneratedFileThatReportsNoSizeIsReadWhole)
{
    // The kernel's own files report a size of 0 and hold more.
    std::string bytes;
    ASSERT_EQ(readRegularFile("/proc/self/status", 1 << 20, bytes), FileRead::read);
    EXPECT_NE(bytes.find("Name:"), std::string::npos);
    // The limit also holds where the reported size of 0 would have passed it.
    EXPECT_EQ(readRegularFile("/proc/self/status", 8, bytes), FileRead::tooLarge);
}

} // namespace
