#include "ScratchFolder.h"
#include "orva/platform/BoundedFile.h"

#include <windows.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

using namespace orva::platform;
namespace fs = std::filesystem;

TEST(Win32BoundedFileTest, ReadsOnlyDiskFilesUpToTheLimit)
{
    const orva::platform::testing::ScratchFolder scratch{"bounded"};
    const fs::path& dir = scratch.path();
    std::ofstream(dir / "normal", std::ios::binary) << "0x1e7b\n";
    std::ofstream(dir / "full", std::ios::binary) << std::string(64, 'x');
    std::ofstream(dir / "over", std::ios::binary) << std::string(65, 'x');
    fs::create_directory(dir / "folder");
    // A pipe's name opens as a file would: the reader must see it is none.
    const std::wstring pipe = L"\\\\.\\pipe\\orva-bounded-" + std::to_wstring(GetCurrentProcessId());
    HANDLE server = CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096,
                                     4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);

    const struct
    {
        fs::path file;
        FileRead outcome;
        std::string bytes;
    } cases[] = {
        {dir / "normal", FileRead::read, "0x1e7b\n"},
        {dir / "full", FileRead::read, std::string(64, 'x')},
        {dir / "over", FileRead::tooLarge, ""},
        {dir / "folder", FileRead::notRegular, ""},
        {pipe, FileRead::notRegular, ""},
        {dir / "absent", FileRead::missing, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.string());
        std::string bytes = "left over";
        EXPECT_EQ(readRegularFile(c.file, 64, bytes), c.outcome);
        EXPECT_EQ(bytes, c.bytes);
    }
    CloseHandle(server);
}

} // namespace
