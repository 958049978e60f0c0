#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace orva::platform
{

// Modifier flags of a hot key (the values of MOD_ALT, MOD_CONTROL and MOD_SHIFT).
inline constexpr uint32_t hotKeyAlt = 1;
inline constexpr uint32_t hotKeyControl = 2;
inline constexpr uint32_t hotKeyShift = 4;

// Keys that act whichever window has the focus. A key is a Windows virtual-key code with modifier
// flags; it fires only with exactly those modifiers held (Num Lock and Caps Lock do not count).
// Presses reach the handler on the thread that made the object, from within its event loop.
class GlobalHotKeys
{
public:
    using PressHandler = std::function<void(int id)>;

    virtual ~GlobalHotKeys() = default;

    // False when the key cannot be had: another program holds it, this object holds it under
    // another id, or the code names no key. Registering an id again replaces its key.
    virtual bool registerHotKey(int id, uint32_t modifiers, uint32_t virtualKey) = 0;
    virtual bool unregisterHotKey(int id) = 0;

    // Where the presses come from: a descriptor the event loop watches for reading, then calls
    // dispatchEvents(); -1 where they arrive through the thread's own message queue.
    virtual int eventDescriptor() const = 0;
    virtual void dispatchEvents() = 0;
};

// Null when there is no display to take keys from.
std::unique_ptr<GlobalHotKeys> createGlobalHotKeys(GlobalHotKeys::PressHandler onPress);

} // namespace orva::platform
