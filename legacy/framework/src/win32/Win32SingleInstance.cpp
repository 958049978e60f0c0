#include "orva/legacy/framework/SingleInstance.h"

#include <windows.h>
#include <cstdlib>
#include <thread>

namespace orva::legacy
{
namespace fs = std::filesystem;

namespace
{

// An auto-reset event named after the folder and name, in the user's session: the first start
// creates it and waits on it; a later start finds it and sets it.
std::wstring eventName(const fs::path& folder, const std::string& name)
{
    std::wstring text = (folder / name).wstring();
    // Backslashes would name a namespace; the name must stay in the session's own.
    for (wchar_t& c : text)
        if (c == L'\\')
            c = L'/';
    return L"Local\\Orva-" + text.substr(0, MAX_PATH - 16);
}

class Win32SingleInstance : public SingleInstance
{
public:
    Win32SingleInstance(HANDLE activateEvent, std::function<void()> onActivate)
        : activate(activateEvent), onActivate(std::move(onActivate))
    {
        stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (activate != nullptr && stop != nullptr)
            thread = std::thread([this] { serve(); });
    }
    ~Win32SingleInstance() override
    {
        if (thread.joinable())
        {
            SetEvent(stop);
            thread.join();
        }
        for (HANDLE h : {activate, stop})
            if (h != nullptr)
                CloseHandle(h);
    }
    Win32SingleInstance(const Win32SingleInstance&) = delete;
    Win32SingleInstance& operator=(const Win32SingleInstance&) = delete;

private:
    void serve()
    {
        const HANDLE watched[2] = {stop, activate};
        while (WaitForMultipleObjects(2, watched, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
            if (onActivate)
                onActivate();
    }

    HANDLE activate;
    HANDLE stop = nullptr;
    std::function<void()> onActivate;
    std::thread thread;
};

} // namespace

fs::path SingleInstance::runtimeFolder()
{
    if (const char* own = std::getenv("ORVA_RUNTIME_DIR"); own != nullptr && *own != '\0')
        return own;
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return ec ? fs::path("orva") : temp / "orva";
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const fs::path& folder, const std::string& name,
                                                      std::function<void()> onActivate)
{
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventName(folder, name).c_str());
    if (event != nullptr && GetLastError() == ERROR_ALREADY_EXISTS)
    {
        // The system lets only the program the user just started take the foreground; this start
        // hands that right on, so the running copy can come to the front.
        AllowSetForegroundWindow(ASFW_ANY);
        SetEvent(event);
        CloseHandle(event);
        return nullptr;
    }
    // Without the event (no name could be made) the program runs without the guard.
    return std::make_unique<Win32SingleInstance>(event, std::move(onActivate));
}

} // namespace orva::legacy
