#pragma once

// The programs' texts are UTF-8; the Win32 interfaces that take or give text are used in their
// UTF-16 form, so that what one program stores reads the same in every other.

#include <string>
#include <string_view>

namespace orva::platform
{

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

} // namespace orva::platform
