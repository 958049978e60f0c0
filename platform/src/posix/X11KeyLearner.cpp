#include "orva/platform/GlobalHotKeys.h"
#include "orva/platform/KeyLearner.h"
#include "orva/platform/KeySymbols.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>
#include <array>

namespace orva::platform
{
namespace
{

// Watches the keyboard through the record extension: it sees every client's key events without
// taking them from anyone. One connection steers the recording, the other carries its data.
class X11KeyLearner final : public KeyLearner
{
public:
    X11KeyLearner(Display* control, Display* data, KeyHandler onKey)
        : control(control), data(data), onKey(std::move(onKey))
    {
    }

    bool start()
    {
        int major = 0;
        int minor = 0;
        if (!XRecordQueryVersion(control, &major, &minor))
            return false;
        XRecordRange* range = XRecordAllocRange();
        if (range == nullptr)
            return false;
        range->device_events.first = KeyPress;
        range->device_events.last = KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
        XFree(range);
        if (context == 0)
            return false;
        XSync(control, False);
        readHeldModifiers();
        if (!XRecordEnableContextAsync(data, context, &X11KeyLearner::intercepted,
                                       reinterpret_cast<XPointer>(this)))
            return false;
        enabled = true;
        return true;
    }

    ~X11KeyLearner() override
    {
        if (enabled)
        {
            XRecordDisableContext(control, context);
            XSync(control, False);
            // The data connection then receives the end of the recording.
            XRecordProcessReplies(data);
        }
        if (context != 0)
            XRecordFreeContext(control, context);
        XCloseDisplay(data);
        XCloseDisplay(control);
    }

    int eventDescriptor() const override { return ConnectionNumber(data); }

    void dispatchEvents() override { XRecordProcessReplies(data); }

private:
    enum Modifier
    {
        alt,
        ctrl,
        shift,
        none
    };

    static Modifier modifierOf(KeySym symbol)
    {
        switch (symbol)
        {
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R:
            return alt;
        case XK_Control_L:
        case XK_Control_R:
            return ctrl;
        case XK_Shift_L:
        case XK_Shift_R:
            return shift;
        default:
            return none;
        }
    }

    // Modifiers already held when learning starts count from the first press.
    void readHeldModifiers()
    {
        char keys[32] = {};
        XQueryKeymap(control, keys);
        for (int code = 8; code < 256; ++code)
            if (keys[code / 8] & (1 << (code % 8)))
                if (const Modifier m =
                        modifierOf(XkbKeycodeToKeysym(control, static_cast<KeyCode>(code), 0, 0));
                    m != none)
                    held[m] = true;
    }

    static void intercepted(XPointer closure, XRecordInterceptData* record)
    {
        auto* self = reinterpret_cast<X11KeyLearner*>(closure);
        if (record->category == XRecordFromServer && record->data_len * 4 >= sizeof(xEvent))
        {
            const auto* event = reinterpret_cast<const xEvent*>(record->data);
            self->keyEvent(event->u.u.type, event->u.u.detail);
        }
        XRecordFreeData(record);
    }

    void keyEvent(int type, KeyCode code)
    {
        const KeySym base = XkbKeycodeToKeysym(control, code, 0, 0);
        if (const Modifier m = modifierOf(base); m != none)
        {
            held[m] = type == KeyPress;
            return;
        }
        if (type != KeyPress)
            return;
        const uint32_t virtualKey = virtualKeyFromKeySym(symbolWithNumLock(code, base));
        const uint32_t modifiers = (held[alt] ? hotKeyAlt : 0u) | (held[ctrl] ? hotKeyControl : 0u) |
                                   (held[shift] ? hotKeyShift : 0u);
        onKey(virtualKey, modifiers);
    }

    // With Num Lock on, the keypad's keys are its digits, as the virtual-key codes tell them.
    KeySym symbolWithNumLock(KeyCode code, KeySym base) const
    {
        const bool keypad = IsKeypadKey(base) || IsPrivateKeypadKey(base);
        if (!keypad)
            return base;
        XkbStateRec state{};
        XkbGetState(control, XkbUseCoreKbd, &state);
        const KeySym numbers = XkbKeycodeToKeysym(control, code, 0, 1);
        const unsigned int numLockMask = XkbKeysymToModifiers(control, XK_Num_Lock);
        return (state.locked_mods & numLockMask) && numbers != NoSymbol ? numbers : base;
    }

    Display* control;
    Display* data;
    KeyHandler onKey;
    XRecordContext context = 0;
    bool enabled = false;
    std::array<bool, 3> held{};
};

} // namespace

std::unique_ptr<KeyLearner> createKeyLearner(KeyLearner::KeyHandler onKey)
{
    Display* control = XOpenDisplay(nullptr);
    if (control == nullptr)
        return nullptr;
    Display* data = XOpenDisplay(nullptr);
    if (data == nullptr)
    {
        XCloseDisplay(control);
        return nullptr;
    }
    auto learner = std::make_unique<X11KeyLearner>(control, data, std::move(onKey));
    if (!learner->start())
        return nullptr;
    return learner;
}

} // namespace orva::platform
