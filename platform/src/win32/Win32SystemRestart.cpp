#ifdef _WIN32

#include "orva/platform/SystemRestart.h"

#include <windows.h>

namespace orva::platform
{
namespace
{

// Enables or disables the shutdown privilege of this process; true when the change took.
bool setShutdownPrivilege(bool enable)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    bool ok = LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid) != 0;
    if (ok)
    {
        privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
        ok = GetLastError() == ERROR_SUCCESS;
    }
    CloseHandle(token);
    return ok;
}

} // namespace

RestartOutcome restartComputer()
{
    if (!setShutdownPrivilege(true))
        return {false, {}}; // a refused privilege skips the restart silently
    const bool started = InitiateSystemShutdownW(nullptr, nullptr, 0, FALSE, TRUE) != 0;
    setShutdownPrivilege(false);
    if (!started)
        return {false, {}};
    return {true, {}};
}

} // namespace orva::platform

#endif
