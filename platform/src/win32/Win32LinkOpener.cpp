/*
 * Hands the address to the shell's "open" verb; ShellExecuteW signals success with a value above
 * 32, so 32 fails.
 */
#ifdef _WIN32

#include "WideText.h"
#include "orva/platform/LinkOpener.h"

#include <windows.h>

namespace orva::platform
{

bool openLink(const std::string& url)
{
    const std::wstring wide = widen(url);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

} // namespace orva::platform

#endif
