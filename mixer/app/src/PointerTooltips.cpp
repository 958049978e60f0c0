/*
 * Shows tooltips in a pane inside the window under the pointer. Mouse, focus, timer and frame
 * events are passed to timing, which answers with an action; apply carries it out on the pane and
 * arms the timer for the next delay. The component under the pointer is kept in target, which can
 * become null at any event if that component is deleted. Top-level windows are found by scanning
 * the desktop, since each needs this object as a mouse listener.
 */
#include "orva/app/PointerTooltips.h"

namespace orva::app
{
namespace
{

// Where a tip of `component` is drawn: the content of its window (a window's own children are its
// frame's), or the window itself when it has no content.
juce::Component& hostFor(juce::Component& component)
{
    juce::Component* window = component.getTopLevelComponent();
    if (auto* resizable = dynamic_cast<juce::ResizableWindow*>(window))
        if (juce::Component* content = resizable->getContentComponent())
            return *content;
    return *window;
}

} // namespace

PointerTooltips::PointerTooltips() : frames(&pane, [this] { followShownTip(); })
{
    juce::Desktop::getInstance().addFocusChangeListener(this);
    watchNewWindows();
}

PointerTooltips::~PointerTooltips()
{
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener(this);
    // Windows destroyed in the meantime read as null and need no removal.
    for (const juce::Component::SafePointer<juce::Component>& window : watched)
        if (window != nullptr)
            window->removeMouseListener(this);
}

void PointerTooltips::watch(juce::Component& window)
{
    // Registering a window once is enough, and this check lets watchNewWindows scan the whole
    // desktop repeatedly.
    for (const juce::Component::SafePointer<juce::Component>& known : watched)
        if (known == &window)
            return;
    // The true also delivers events from all nested children, so one listener per window suffices.
    window.addMouseListener(this, true);
    watched.emplace_back(&window);
}

void PointerTooltips::watchNewWindows()
{
    std::erase_if(watched, [](const juce::Component::SafePointer<juce::Component>& window)
                  { return window == nullptr; });
    const juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (juce::Component* window = desktop.getComponent(i))
            watch(*window);
}

juce::String PointerTooltips::tipFor(juce::Component& component)
{
    // An empty tip stands for nothing to show: in the background, with a button held, or behind a
    // modal dialog.
    if (!juce::Process::isForegroundProcess() ||
        juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() ||
        component.isCurrentlyBlockedByAnotherModalComponent())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*>(&component))
        return client->getTooltip();
    return {};
}

void PointerTooltips::over(const juce::MouseEvent& e)
{
    target = e.eventComponent;
    apply(timing.pointerOver(e.eventComponent, target != nullptr ? tipFor(*target) : juce::String(),
                             e.getScreenPosition(), now()));
}

void PointerTooltips::mouseExit(const juce::MouseEvent& e)
{
    target = nullptr;
    apply(timing.pointerOver(nullptr, {}, e.getScreenPosition(), now()));
    // The pointer may be on its way into a window that opened since the last look.
    watchNewWindows();
}

void PointerTooltips::mouseDown(const juce::MouseEvent&)
{
    apply(timing.pressed(now()));
}

void PointerTooltips::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    apply(timing.pressed(now()));
}

void PointerTooltips::globalFocusChanged(juce::Component*)
{
    watchNewWindows();
    // A dialog that took the focus may block what the pointer rests on, or the program came to the
    // front under a resting pointer.
    if (target != nullptr)
        apply(timing.pointerOver(target.getComponent(), tipFor(*target), timing.position(), now()));
}

void PointerTooltips::timerCallback()
{
    // JUCE timers repeat, so this one is stopped here; apply starts it again if another delay is
    // pending.
    stopTimer();
    apply(timing.delayEnded(now()));
}

void PointerTooltips::followShownTip()
{
    if (!timing.showing())
        return;
    // The text is asked for again while the tip is visible, so a changed value updates it without
    // the pointer moving, and a deleted target yields an empty tip.
    const juce::String tip = target != nullptr ? tipFor(*target) : juce::String();
    if (tip != timing.tip())
        apply(timing.pointerOver(target.getComponent(), tip, timing.position(), now()));
}

void PointerTooltips::apply(TooltipTiming::Action action)
{
    if (action == TooltipTiming::Action::show)
    {
        // If the target vanished during the delay, timing is told that the pointer is over
        // nothing, and its new answer is what the hide check below sees.
        if (target != nullptr)
            pane.show(hostFor(*target), timing.tip(), timing.position());
        else
            action = timing.pointerOver(nullptr, {}, timing.position(), now());
    }
    if (action == TooltipTiming::Action::hide)
        pane.hide();
    armDelay();
}

void PointerTooltips::armDelay()
{
    // A delay already due becomes 1 ms, so it still runs through timerCallback and not inside this
    // call.
    if (const std::optional<uint32_t> due = timing.msUntilDue(now()))
        startTimer(static_cast<int>(std::max<uint32_t>(*due, 1)));
    else
        stopTimer();
}

} // namespace orva::app
