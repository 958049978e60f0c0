/*
 * Converts text between UTF-8 and UTF-16 in two passes, the first to measure and the second to
 * fill. Empty input and a failed measurement both give an empty string.
 */
#include "WideText.h"

#include <windows.h>

namespace orva::platform
{

std::wstring widen(std::string_view utf8)
{
    // The system call treats a zero length as an error, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    // The length is passed explicitly, so no terminating NUL is needed in the input or counted in
    // the size.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string text(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), text.data(), size, nullptr, nullptr);
    return text;
}

} // namespace orva::platform
