#ifdef _WIN32

#include "orva/platform/DesktopSignals.h"

#include <windows.h>

namespace orva::platform
{

void soundWarningBeep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

bool isNumLockOn()
{
    return (GetKeyState(VK_NUMLOCK) & 1) != 0; // the low bit is the key's toggle state
}

} // namespace orva::platform

#endif
