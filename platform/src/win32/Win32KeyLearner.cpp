/*
 * Reports key presses to a handler, along with the Alt, Control and Shift state at that moment,
 * through a low-level keyboard hook. A hook procedure gets no pointer to its owner, so it finds
 * the learner through a static pointer that the constructor sets and the destructor clears; one
 * learner at a time can therefore receive keys. The factory hands out a learner whose hook was
 * installed, or null.
 */
#include "orva/platform/GlobalHotKeys.h"
#include "orva/platform/KeyLearner.h"

#include <windows.h>

namespace orva::platform
{
namespace
{

// A low-level keyboard hook: it runs on the thread that set it, from its message loop, and passes
// every key on.
class Win32KeyLearner final : public KeyLearner
{
public:
    explicit Win32KeyLearner(KeyHandler onKey) : onKey(std::move(onKey))
    {
        // Set before the hook goes in, so that the procedure finds its object from the first key
        // on.
        current = this;
        hook = SetWindowsHookExW(WH_KEYBOARD_LL, &Win32KeyLearner::procedure, GetModuleHandleW(nullptr), 0);
    }

    ~Win32KeyLearner() override
    {
        if (hook != nullptr)
            UnhookWindowsHookEx(hook);
        current = nullptr;
    }

    bool hooked() const { return hook != nullptr; }
    int eventDescriptor() const override { return -1; }
    void dispatchEvents() override {}

private:
    static LRESULT CALLBACK procedure(int code, WPARAM wParam, LPARAM lParam)
    {
        // With Alt held, keys arrive as WM_SYSKEYDOWN, so without that message Alt combinations
        // would be missed.
        if (code == HC_ACTION && current != nullptr && (wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN))
        {
            const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
            switch (key->vkCode)
            {
            // A modifier pressed by itself is not reported; it shows up in the flags of the key
            // that follows.
            case VK_SHIFT:
            case VK_LSHIFT:
            case VK_RSHIFT:
            case VK_CONTROL:
            case VK_LCONTROL:
            case VK_RCONTROL:
            case VK_MENU:
            case VK_LMENU:
            case VK_RMENU:
                break;
            default:
            {
                // The high bit means the key is down now: F5 with Control and Shift held yields
                // VK_F5 and hotKeyControl | hotKeyShift.
                const uint32_t modifiers = ((GetAsyncKeyState(VK_MENU) & 0x8000) ? hotKeyAlt : 0u) |
                                           ((GetAsyncKeyState(VK_CONTROL) & 0x8000) ? hotKeyControl : 0u) |
                                           ((GetAsyncKeyState(VK_SHIFT) & 0x8000) ? hotKeyShift : 0u);
                current->onKey(key->vkCode, modifiers);
            }
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline Win32KeyLearner* current = nullptr;
    KeyHandler onKey;
    HHOOK hook = nullptr;
};

} // namespace

std::unique_ptr<KeyLearner> createKeyLearner(KeyLearner::KeyHandler onKey)
{
    auto learner = std::make_unique<Win32KeyLearner>(std::move(onKey));
    if (!learner->hooked())
        return nullptr;
    return learner;
}

} // namespace orva::platform
