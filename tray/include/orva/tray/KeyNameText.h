#pragma once

#include <cstdint>
#include <string>

namespace orva::tray
{

// The text a key code is shown with: "Key 65 'A'", "Key 112 VK_F1", and "Key 16 " (a trailing
// blank) for a code without a name.
std::string keyNameText(uint32_t keyCode);

} // namespace orva::tray
