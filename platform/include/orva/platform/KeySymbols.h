#pragma once

#include <cstdint>

namespace orva::platform
{

#ifndef _WIN32
// Between X11 key symbols and the Windows virtual-key codes that stored key settings hold, so that
// a setting written on one platform means the same key on the other. Letters map from either case,
// the keypad's digits to the numeric-pad codes. 0 both ways means no such key.
uint32_t virtualKeyFromKeySym(unsigned long keySym);
unsigned long keySymFromVirtualKey(uint32_t virtualKey);
#endif

} // namespace orva::platform
