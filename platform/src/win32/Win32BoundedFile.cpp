/*
 * Reads a whole disk file into a string under a size limit and reports how that went as a
 * FileRead. The file is opened first, the handle's type is checked next, and only then is the
 * content read, in growing steps until a read yields nothing. The size the file reports is not
 * consulted. The text gathers in a local buffer and reaches the caller's string only when
 * everything succeeded.
 */
#include "orva/platform/BoundedFile.h"

#include <windows.h>
#include <algorithm>

namespace orva::platform
{

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes)
{
    // Cleared before anything can fail, so an outcome other than read leaves an empty string and
    // not the caller's old text.
    bytes.clear();
    // Opening a pipe's name connects to it: the type is checked before anything is read.
    HANDLE handle = CreateFileW(file.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        // Taken at once: the attribute query below may overwrite the thread's last error.
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND)
            return FileRead::missing;
        // A folder does not open as a file at all.
        const DWORD attributes = GetFileAttributesW(file.wstring().c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                   ? FileRead::notRegular
                   : FileRead::failed;
    }
    FileRead outcome = FileRead::read;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        outcome = FileRead::notRegular;
    std::string text;
    std::size_t length = 0;
    while (outcome == FileRead::read)
    {
        if (length == text.size())
        {
            if (length > maxBytes)
            {
                outcome = FileRead::tooLarge;
                break;
            }
            // The buffer doubles from 4096 but stops one byte past the limit. With a limit of
            // 10000 it grows 4096, 8192, 10001; if that last byte gets filled, the file is too
            // large.
            text.resize(std::min(std::max<std::size_t>(2 * length, 4096), maxBytes + 1));
        }
        DWORD n = 0;
        // ReadFile counts in 32 bits, so a step is held to 1 GiB and the cast loses nothing.
        const DWORD chunk = DWORD(std::min<std::size_t>(text.size() - length, 1u << 30));
        if (!ReadFile(handle, text.data() + length, chunk, &n, nullptr))
            outcome = FileRead::failed;
        else if (n == 0)
            break;
        length += n;
    }
    CloseHandle(handle);
    if (outcome == FileRead::read && length > maxBytes)
        outcome = FileRead::tooLarge;
    if (outcome != FileRead::read)
        return outcome;
    // Cuts off the part of the buffer that no read filled.
    text.resize(length);
    bytes = std::move(text);
    return outcome;
}

} // namespace orva::platform
