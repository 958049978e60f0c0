#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace orva::platform
{

// While it exists, every key press anywhere on the desktop is reported with its Windows
// virtual-key code and the modifier flags held (1 Alt, 2 Ctrl, 4 Shift); the keys still reach the
// window they were meant for. Modifier keys pressed alone are not reported. Reports reach the
// handler on the thread that made the object, from within its event loop.
class KeyLearner
{
public:
    using KeyHandler = std::function<void(uint32_t virtualKey, uint32_t modifiers)>;

    virtual ~KeyLearner() = default;

    // As GlobalHotKeys: a descriptor to watch, or -1 where reports come through the message queue.
    virtual int eventDescriptor() const = 0;
    virtual void dispatchEvents() = 0;
};

// Null when key presses cannot be watched (no display, or it lacks the means).
std::unique_ptr<KeyLearner> createKeyLearner(KeyLearner::KeyHandler onKey);

} // namespace orva::platform
