/*
 * Registers system-wide hot keys and reports each press to a handler. Registration ties a key to a
 * hidden window; the system posts WM_HOTKEY to that window, and the window procedure finds the
 * object again through the window's user data. The creating thread must run a message loop, and
 * must also register keys and destroy the object, because the window belongs to it.
 */
#include "orva/platform/GlobalHotKeys.h"

#include <set>
#include <windows.h>

namespace orva::platform
{
namespace
{

// Hot keys belong to a message-only window of the calling thread; WM_HOTKEY reaches it through the
// thread's own message loop.
class Win32GlobalHotKeys final : public GlobalHotKeys
{
public:
    explicit Win32GlobalHotKeys(PressHandler onPress) : onPress(std::move(onPress))
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Win32GlobalHotKeys::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvaGlobalHotKeys";
        // With a second object the class already exists; this call then fails harmlessly and the
        // window uses the existing class.
        RegisterClassW(&windowClass);
        window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        // The window holds a bare pointer, so the object must stay at this address until the
        // window is destroyed.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }

    ~Win32GlobalHotKeys() override
    {
        for (const int id : ids)
            UnregisterHotKey(window, id);
        DestroyWindow(window);
    }

    bool registerHotKey(int id, uint32_t modifiers, uint32_t virtualKey) override
    {
        // An id in use is replaced. If the new registration fails, the old key is gone as well.
        unregisterHotKey(id);
        if (!RegisterHotKey(window, id, modifiers, virtualKey))
            return false;
        ids.insert(id);
        return true;
    }

    // False for an id that is not registered here.
    bool unregisterHotKey(int id) override
    {
        if (ids.erase(id) == 0)
            return false;
        return UnregisterHotKey(window, id) != 0;
    }

    // There is no descriptor to wait on: the thread's message loop brings the presses, so
    // dispatchEvents has nothing to do.
    int eventDescriptor() const override { return -1; }
    void dispatchEvents() override {}

private:
    // Static because Windows calls it through a plain function pointer without an object.
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_HOTKEY)
            if (auto* self = reinterpret_cast<Win32GlobalHotKeys*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            {
                self->onPress(static_cast<int>(wParam));
                return 0;
            }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    PressHandler onPress;
    HWND window = nullptr;
    std::set<int> ids;
};

} // namespace

std::unique_ptr<GlobalHotKeys> createGlobalHotKeys(GlobalHotKeys::PressHandler onPress)
{
    return std::make_unique<Win32GlobalHotKeys>(std::move(onPress));
}

} // namespace orva::platform
