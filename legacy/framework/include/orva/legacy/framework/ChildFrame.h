#pragma once

// A child window of the multiple-document area: caption with a system-menu box and a close box,
// a sizing border, no minimise or maximise boxes. The close box (and the system menu's Close)
// minimises the frame to its caption, or restores it when it is minimised; the user never closes
// one. The owner decides the size limits (constrainer) and is told of activation.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy
{

class MdiArea;

class ChildFrame : public juce::Component
{
public:
    static constexpr int captionHeight = 18;
    static constexpr int borderWidth = 4;
    static constexpr int minimisedWidth = 160;

    ChildFrame(const juce::String& title, std::unique_ptr<juce::Component> content);
    ~ChildFrame() override;

    juce::Component* getContent() const { return content.get(); }
    const juce::String& getTitle() const { return title; }

    bool isMinimisedFrame() const { return minimised; }
    void setMinimisedFrame(bool shouldBeMinimised);
    void toggleMinimised() { setMinimisedFrame(!minimised); }

    // Frame size for a client (content) size, and back.
    static juce::Rectangle<int> frameForContent(juce::Rectangle<int> content);
    juce::Rectangle<int> contentBounds() const;

    // The owner's sizing rule while restored: given the rectangle the user drags the border to,
    // the rectangle the frame takes (the top edge stays where it is).
    using SizingRule = std::function<juce::Rectangle<int>(juce::Rectangle<int> proposed)>;
    void setSizingRule(SizingRule rule) { constrainer.rule = std::move(rule); }

    void setActive(bool isActive);
    bool isActive() const { return active; }

    std::function<void(ChildFrame&)> onActivate;
    std::function<void(ChildFrame&)> onMinimiseChanged;

    // The restored bounds, whatever the frame shows now.
    juce::Rectangle<int> restoredBounds() const { return minimised ? normalBounds : getBounds(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

private:
    class CaptionButton;
    struct RuleConstrainer : juce::ComponentBoundsConstrainer
    {
        SizingRule rule;
        void checkBounds(juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previous,
                         const juce::Rectangle<int>& limits, bool top, bool left, bool bottom,
                         bool right) override;
    };
    void showSystemMenu();

    juce::String title;
    std::unique_ptr<juce::Component> content;
    std::unique_ptr<CaptionButton> systemBox;
    std::unique_ptr<CaptionButton> closeBox;
    RuleConstrainer constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> border;
    juce::ComponentDragger dragger;
    juce::Rectangle<int> normalBounds;
    bool minimised = false;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ChildFrame)
};

// The client area of the main frame that holds the child frames; minimised frames line up along
// its bottom edge. Activating a frame brings it to the front.
class MdiArea : public juce::Component, private juce::ComponentListener
{
public:
    MdiArea();

    // Takes ownership; the frame keeps the bounds it was given (or a cascade position).
    ChildFrame& addFrame(std::unique_ptr<ChildFrame> frame);
    void activate(ChildFrame& frame);
    ChildFrame* activeFrame() const { return active; }
    const std::vector<std::unique_ptr<ChildFrame>>& frames() const { return childFrames; }
    void arrangeMinimised();
    // The rectangle from the area's origin to the far edges of its frames.
    juce::Rectangle<int> framesExtent() const;

    std::function<void(ChildFrame&)> onActivate;
    // A frame moved or changed its size.
    std::function<void()> onFramesMoved;

    void paint(juce::Graphics& g) override;
    void resized() override { arrangeMinimised(); }

private:
    void componentMovedOrResized(juce::Component&, bool, bool) override;

    std::vector<std::unique_ptr<ChildFrame>> childFrames;
    ChildFrame* active = nullptr;
    int cascade = 0;
};

} // namespace orva::legacy
