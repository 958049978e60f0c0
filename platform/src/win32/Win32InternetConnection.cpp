/*
 * Wraps the system's Internet library to query, start and hang up a connection. The opening
 * function loads the library and a session handle, then hands both to an object that releases them
 * at its end. Entry points are resolved when that object is built, and each missing one has a
 * fixed fallback. The connection state is sampled once, before any attempt through the object.
 */
#ifdef _WIN32

#include "orva/platform/InternetConnection.h"

#include <windows.h>

namespace orva::platform
{
namespace
{

// The Internet connection library is loaded by name and each entry point used only when it is
// there, since older systems lack some of them.
using InternetHandle = void*;
using InternetOpenFunction = InternetHandle(WINAPI*)(const char*, DWORD, const char*, const char*, DWORD);
using GetConnectedStateFunction = BOOL(WINAPI*)(DWORD*, DWORD);
using AttemptConnectFunction = DWORD(WINAPI*)(DWORD);
using AutodialHangupFunction = BOOL(WINAPI*)(DWORD);
using CloseHandleFunction = BOOL(WINAPI*)(InternetHandle);

constexpr DWORD directAccess = 1; // INTERNET_OPEN_TYPE_DIRECT

// Gives null when the library lacks the name. The pointer is valid only while the library stays
// loaded.
template <typename Function> Function entryPoint(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

class Win32InternetConnection : public InternetConnection
{
public:
    // Takes ownership of the library and the session handle.
    Win32InternetConnection(HMODULE library, InternetHandle handle)
        : library(library), handle(handle),
          getConnectedState(entryPoint<GetConnectedStateFunction>(library, "InternetGetConnectedState")),
          attempt(entryPoint<AttemptConnectFunction>(library, "InternetAttemptConnect")),
          hangup(entryPoint<AutodialHangupFunction>(library, "InternetAutodialHangup")),
          closeHandle(entryPoint<CloseHandleFunction>(library, "InternetCloseHandle"))
    {
        // The query needs a place for its flags, but only its yes or no is used.
        DWORD flags = 0;
        // Without the query the machine counts as connected, so no hang-up is offered.
        connectedBefore = getConnectedState == nullptr || getConnectedState(&flags, 0) != FALSE;
    }
    ~Win32InternetConnection() override
    {
        // The session is closed first, because the closing function lives in the library that is
        // freed next.
        if (closeHandle != nullptr)
            closeHandle(handle);
        FreeLibrary(library);
    }
    Win32InternetConnection(const Win32InternetConnection&) = delete;
    Win32InternetConnection& operator=(const Win32InternetConnection&) = delete;

    // Tells the state at construction, so a later connect or hang-up does not change it.
    bool wasConnected() const override { return connectedBefore; }
    // Without the entry point the attempt counts as successful, so the caller goes on and finds
    // out by using the network.
    bool attemptConnect() override { return attempt == nullptr || attempt(0) == ERROR_SUCCESS; }
    bool canHangUp() const override { return hangup != nullptr; }
    // Does nothing without the entry point; canHangUp tells beforehand, and a failed hang-up is
    // not reported.
    void hangUp() override
    {
        if (hangup != nullptr)
            hangup(0);
    }

private:
    HMODULE library;
    InternetHandle handle;
    GetConnectedStateFunction getConnectedState;
    AttemptConnectFunction attempt;
    AutodialHangupFunction hangup;
    CloseHandleFunction closeHandle;
    bool connectedBefore = true;
};

} // namespace

// Null means that the library, its open function or a session could not be had.
std::unique_ptr<InternetConnection> openInternetConnection(const std::string& agent)
{
    // A missing library is an answer, not a reason for the system's "cannot find" box.
    const UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS);
    const HMODULE library = LoadLibraryW(L"WININET.DLL");
    // The error mode applies to the whole process, so the earlier one is put back straight after
    // the load, whether it worked or not.
    SetErrorMode(previousMode);
    if (library == nullptr)
        return nullptr;
    const auto open = entryPoint<InternetOpenFunction>(library, "InternetOpenA");
    const InternetHandle handle =
        open != nullptr ? open(agent.c_str(), directAccess, nullptr, nullptr, 0) : nullptr;
    if (handle == nullptr)
    {
        // No object owns the library yet, so it has to be freed here.
        FreeLibrary(library);
        return nullptr;
    }
    return std::make_unique<Win32InternetConnection>(library, handle);
}

} // namespace orva::platform

#endif
