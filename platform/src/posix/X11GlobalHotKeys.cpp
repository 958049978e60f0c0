#include "orva/platform/GlobalHotKeys.h"
#include "orva/platform/KeySymbols.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <array>
#include <map>

namespace orva::platform
{
namespace
{

// Errors of grabs made on our own connection are caught here instead of ending the program (Xlib's
// default); errors of other connections go to whatever handler was there before.
Display* trappedDisplay = nullptr;
bool trappedError = false;
XErrorHandler previousHandler = nullptr;

int trapError(Display* display, XErrorEvent* event)
{
    if (display == trappedDisplay)
    {
        trappedError = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

class X11GlobalHotKeys final : public GlobalHotKeys
{
public:
    X11GlobalHotKeys(Display* display, PressHandler onPress)
        : display(display), root(DefaultRootWindow(display)), onPress(std::move(onPress))
    {
        numLockMask = modifierMaskOf(XK_Num_Lock);
    }

    ~X11GlobalHotKeys() override
    {
        for (const auto& [id, key] : keys)
            ungrab(key);
        XCloseDisplay(display);
    }

    bool registerHotKey(int id, uint32_t modifiers, uint32_t virtualKey) override
    {
        unregisterHotKey(id);
        const unsigned long symbol = keySymFromVirtualKey(virtualKey);
        const KeyCode code = symbol != 0 ? XKeysymToKeycode(display, symbol) : 0;
        if (code == 0)
            return false;
        const Grab grab{code, modifierState(modifiers)};
        for (const auto& [other, key] : keys)
            if (key.code == grab.code && key.state == grab.state)
                return false;
        if (!grabAll(grab))
            return false;
        keys[id] = grab;
        return true;
    }

    bool unregisterHotKey(int id) override
    {
        const auto found = keys.find(id);
        if (found == keys.end())
            return false;
        ungrab(found->second);
        keys.erase(found);
        XFlush(display);
        return true;
    }

    int eventDescriptor() const override { return ConnectionNumber(display); }

    void dispatchEvents() override
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != KeyPress)
                continue;
            const unsigned int state = event.xkey.state & (ShiftMask | ControlMask | Mod1Mask);
            for (const auto& [id, key] : keys)
                if (key.code == event.xkey.keycode && key.state == state)
                {
                    onPress(id);
                    break;
                }
        }
    }

private:
    struct Grab
    {
        KeyCode code;
        unsigned int state;
    };

    static unsigned int modifierState(uint32_t modifiers)
    {
        return ((modifiers & hotKeyAlt) ? Mod1Mask : 0u) | ((modifiers & hotKeyControl) ? ControlMask : 0u) |
               ((modifiers & hotKeyShift) ? ShiftMask : 0u);
    }

    unsigned int modifierMaskOf(KeySym symbol) const
    {
        const KeyCode code = XKeysymToKeycode(display, symbol);
        XModifierKeymap* map = XGetModifierMapping(display);
        unsigned int mask = 0;
        for (int modifier = 0; map != nullptr && modifier < 8; ++modifier)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (code != 0 && map->modifiermap[modifier * map->max_keypermod + k] == code)
                    mask |= 1u << modifier;
        if (map != nullptr)
            XFreeModifiermap(map);
        return mask;
    }

    // The key with Num Lock and Caps Lock on and off, so that neither stops it from acting.
    std::array<unsigned int, 4> lockVariants(unsigned int state) const
    {
        return {state, state | LockMask, state | numLockMask, state | LockMask | numLockMask};
    }

    bool grabAll(const Grab& grab)
    {
        XSync(display, False);
        trappedDisplay = display;
        trappedError = false;
        previousHandler = XSetErrorHandler(trapError);
        for (const unsigned int state : lockVariants(grab.state))
            XGrabKey(display, grab.code, state, root, False, GrabModeAsync, GrabModeAsync);
        XSync(display, False);
        const bool refused = trappedError;
        if (refused)
            for (const unsigned int state : lockVariants(grab.state))
                XUngrabKey(display, grab.code, state, root);
        XSync(display, False);
        XSetErrorHandler(previousHandler);
        trappedDisplay = nullptr;
        return !refused;
    }

    void ungrab(const Grab& grab)
    {
        for (const unsigned int state : lockVariants(grab.state))
            XUngrabKey(display, grab.code, state, root);
    }

    Display* display;
    Window root;
    PressHandler onPress;
    unsigned int numLockMask = 0;
    std::map<int, Grab> keys;
};

} // namespace

std::unique_ptr<GlobalHotKeys> createGlobalHotKeys(GlobalHotKeys::PressHandler onPress)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    return std::make_unique<X11GlobalHotKeys>(display, std::move(onPress));
}

} // namespace orva::platform
