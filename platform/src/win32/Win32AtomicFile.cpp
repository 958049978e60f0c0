/*
 * Replaces a file in one step: the bytes go to a new temporary file beside the target, are
 * flushed, and are then moved over the old name. Until that move the old contents stay in place.
 * Failures are reported through the error text.
 */
#include "orva/platform/AtomicFile.h"

#include <windows.h>
#include <algorithm>
#include <string>

namespace orva::platform
{
namespace
{

// Trims the sentence ending, so "Access is denied.\r\n" fits inside the caller's parentheses as
// "Access is denied".
std::string systemMessage(DWORD code)
{
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        code, 0, text, sizeof text, nullptr);
    std::string message(text, length);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

} // namespace

// Permission bits have no meaning here: the new file takes the folder's access rights.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         unsigned /*mode*/)
{
    // CREATE_NEW fails on any existing name, so nothing planted under the temporary name is followed.
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt)
    {
        // The same folder keeps the final move on one volume. Process id, tick count and attempt
        // number keep names apart.
        temporary = file.wstring() + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
                    std::to_wstring(GetTickCount64()) + L"." + std::to_wstring(attempt);
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        // Only a taken name is worth another attempt; other errors would recur.
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (handle == INVALID_HANDLE_VALUE)
    {
        error = file.string() + ": cannot be written (" + systemMessage(GetLastError()) + ")";
        return false;
    }
    size_t written = 0;
    // Keeps the first error code, since the later clean-up calls may change the last error.
    DWORD failure = 0;
    while (written < bytes.size())
    {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB.
        const DWORD chunk = DWORD(std::min<size_t>(bytes.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(handle, bytes.data() + written, chunk, &n, nullptr) || n == 0)
        {
            failure = GetLastError();
            break;
        }
        written += n;
    }
    // Flushed before the move, so that the target name does not come to stand for data still
    // waiting in the cache.
    if (failure == 0 && !FlushFileBuffers(handle))
        failure = GetLastError();
    // The handle was opened without sharing, so the move would fail while it is open.
    CloseHandle(handle);
    if (failure == 0 && !MoveFileExW(temporary.c_str(), file.wstring().c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = GetLastError();
    if (failure != 0)
    {
        DeleteFileW(temporary.c_str());
        error = file.string() + ": cannot be written (" + systemMessage(failure) + ")";
        return false;
    }
    return true;
}

} // namespace orva::platform
