/*
 * Implements the child windows and the area that holds them. A press on a frame calls onActivate,
 * which the area binds to its own activate; that raises the frame and takes the active caption
 * from the previous one. When a frame is minimised or restored, it changes its own bounds first
 * and then asks the parent area to line up the minimised frames. The area listens to its frames
 * and reports their moves and size changes through onFramesMoved, including those its own
 * arranging causes.
 */
#include "orva/legacy/framework/ChildFrame.h"

#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{
namespace
{

} // namespace

// A caption box with a raised edge, which looks pressed when the light and dark sides swap. The
// flag chooses between the cross and the window symbol.
class ChildFrame::CaptionButton : public juce::Button
{
public:
    CaptionButton(const juce::String& name, bool isCloseBox) : juce::Button(name), closeBox(isCloseBox)
    {
        setWantsKeyboardFocus(false);
    }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override
    {
        auto area = getLocalBounds();
        g.setColour(juce::Colour(palette::frameFace).brighter(highlighted ? 0.1f : 0.0f));
        g.fillRect(area);
        g.setColour(juce::Colour(down ? palette::darkShadow : palette::buttonHighlight));
        g.fillRect(area.getX(), area.getY(), area.getWidth(), 1);
        g.fillRect(area.getX(), area.getY(), 1, area.getHeight());
        g.setColour(juce::Colour(down ? palette::buttonHighlight : palette::darkShadow));
        g.fillRect(area.getX(), area.getBottom() - 1, area.getWidth(), 1);
        g.fillRect(area.getRight() - 1, area.getY(), 1, area.getHeight());
        g.setColour(juce::Colour(palette::text));
        const auto inner = area.reduced(4).toFloat();
        if (closeBox)
        {
            g.drawLine(inner.getX(), inner.getY(), inner.getRight(), inner.getBottom(), 1.6f);
            g.drawLine(inner.getRight(), inner.getY(), inner.getX(), inner.getBottom(), 1.6f);
        }
        else
        {
            // The system-menu box: a small window symbol.
            g.drawRect(inner, 1.0f);
            // The filled strip, two pixels high, stands for the symbol's title bar.
            g.fillRect(inner.withHeight(2.0f));
        }
    }

private:
    bool closeBox;
};

// The content may be null; the other methods test for that before they touch it.
ChildFrame::ChildFrame(const juce::String& title_, std::unique_ptr<juce::Component> content_)
    : title(title_), content(std::move(content_))
{
    setName(title);
    systemBox = std::make_unique<CaptionButton>("System menu", false);
    closeBox = std::make_unique<CaptionButton>("Close", true);
    systemBox->onClick = [this] { showSystemMenu(); };
    closeBox->onClick = [this] { toggleMinimised(); };
    addAndMakeVisible(*systemBox);
    addAndMakeVisible(*closeBox);
    if (content != nullptr)
        addAndMakeVisible(*content);
    // The smallest size by dragging equals the minimised size, 160 by 26.
    constrainer.setMinimumSize(minimisedWidth, captionHeight + 2 * borderWidth);
    border = std::make_unique<juce::ResizableBorderComponent>(this, &constrainer);
    border->setBorderThickness(juce::BorderSize<int>(borderWidth));
    // It spans the whole frame behind the rest and draws only its edges; clipped, every repaint
    // inside the frame would clip its outline against the caption boxes first.
    border->setPaintingIsUnclipped(true);
    addAndMakeVisible(*border);
    border->toBack();
}

// Defined here because the header only declares CaptionButton, and destroying the unique pointers
// needs the complete type.
ChildFrame::~ChildFrame() = default;

// The standard limits come first and the owner's rule has the last word, so its result is not
// checked again. Putting the old y back moves the rectangle without changing its height: if the
// top of a frame at y 50, 200 high, is dragged up to 40, the rule receives y 50 and height 210,
// and the growth appears at the bottom.
void ChildFrame::RuleConstrainer::checkBounds(juce::Rectangle<int>& bounds,
                                              const juce::Rectangle<int>& previous,
                                              const juce::Rectangle<int>& limits, bool top, bool left,
                                              bool bottom, bool right)
{
    juce::ComponentBoundsConstrainer::checkBounds(bounds, previous, limits, top, left, bottom, right);
    if (rule)
        bounds = rule(bounds.withY(previous.getY()));
}

// Content of 400 by 300 at the origin gives a frame of 408 by 326 at (-4, -22). contentBounds
// reverses the sizes, with the content at (4, 22) inside the frame.
juce::Rectangle<int> ChildFrame::frameForContent(juce::Rectangle<int> client)
{
    return {client.getX() - borderWidth, client.getY() - borderWidth - captionHeight,
            client.getWidth() + 2 * borderWidth, client.getHeight() + 2 * borderWidth + captionHeight};
}

juce::Rectangle<int> ChildFrame::contentBounds() const
{
    return getLocalBounds().reduced(borderWidth).withTrimmedTop(captionHeight);
}

void ChildFrame::setMinimisedFrame(bool shouldBeMinimised)
{
    // Without this return, minimising twice would overwrite the restored bounds with the minimised
    // ones.
    if (shouldBeMinimised == minimised)
        return;
    if (shouldBeMinimised)
    {
        normalBounds = getBounds();
        // The flag changes before the size in both directions, because resized() runs within the
        // size change and reads it: the content keeps its layout while minimised and is laid out
        // again on restoring.
        minimised = true;
        setSize(minimisedWidth, captionHeight + 2 * borderWidth);
    }
    else
    {
        minimised = false;
        setBounds(normalBounds);
    }
    if (content != nullptr)
        content->setVisible(!minimised);
    border->setVisible(!minimised);
    // Needed in both directions: a minimised frame has to move into the row, and a restored one
    // leaves a gap to close.
    if (auto* area = dynamic_cast<MdiArea*>(getParentComponent()))
        area->arrangeMinimised();
    if (onMinimiseChanged)
        onMinimiseChanged(*this);
}

void ChildFrame::setActive(bool isActive)
{
    if (active == isActive)
        return;
    active = isActive;
    // Only the caption's colours depend on the active state, so the content need not be redrawn.
    repaint(0, 0, getWidth(), captionHeight + borderWidth);
}

void ChildFrame::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::frameFace));
    g.setColour(juce::Colour(palette::buttonHighlight));
    g.fillRect(0, 0, getWidth(), 1);
    g.fillRect(0, 0, 1, getHeight());
    g.setColour(juce::Colour(palette::darkShadow));
    g.fillRect(0, getHeight() - 1, getWidth(), 1);
    g.fillRect(getWidth() - 1, 0, 1, getHeight());
    const auto caption =
        juce::Rectangle<int>(borderWidth, borderWidth, getWidth() - 2 * borderWidth, captionHeight);
    g.setGradientFill(
        juce::ColourGradient(juce::Colour(active ? palette::activeCaption : palette::inactiveCaption),
                             caption.toFloat().getTopLeft(),
                             juce::Colour(active ? palette::activeCaptionEnd : palette::inactiveCaptionEnd),
                             caption.toFloat().getTopRight(), false));
    g.fillRect(caption);
    // Dark text on the grey of an inactive caption: light grey on it could not be read.
    g.setColour(juce::Colour(active ? palette::brightText : palette::text));
    g.setFont(juce::Font(12.0f, juce::Font::bold));
    // A minimised frame is narrow: its title is narrowed a little before it is cut short.
    g.drawFittedText(title, caption.withTrimmedLeft(captionHeight + 2).withTrimmedRight(captionHeight + 2),
                     juce::Justification::centredLeft, 1, 0.7f);
}

void ChildFrame::resized()
{
    const int box = captionHeight - 4;
    // At the minimised width of 160 the boxes cover 6 to 20 and 140 to 154, and the title drawn in
    // paint() gets 24 to 136 between them.
    systemBox->setBounds(borderWidth + 2, borderWidth + 2, box, box);
    closeBox->setBounds(getWidth() - borderWidth - 2 - box, borderWidth + 2, box, box);
    border->setBounds(getLocalBounds());
    if (content != nullptr && !minimised)
        content->setBounds(contentBounds());
}

void ChildFrame::mouseDown(const juce::MouseEvent& event)
{
    if (onActivate)
        onActivate(*this);
    // A minimised frame can be activated but not dragged, since arrangeMinimised decides its
    // place.
    if (!minimised)
        dragger.startDraggingComponent(this, event);
}

void ChildFrame::mouseDrag(const juce::MouseEvent& event)
{
    // With no constrainer the sizing rule does not apply to moves, and a frame may go past the
    // area's edges.
    if (!minimised)
        dragger.dragComponent(this, event, nullptr);
}

void ChildFrame::mouseDoubleClick(const juce::MouseEvent& event)
{
    // Only the caption strip of a minimised frame reacts; a double click never minimises a
    // restored one.
    if (minimised && event.y < captionHeight + borderWidth)
        setMinimisedFrame(false);
}

void ChildFrame::showSystemMenu()
{
    if (onActivate)
        onActivate(*this);
    juce::PopupMenu menu;
    menu.addItem(1, "&Restore", minimised);
    menu.addItem(2, "&Close", true);
    // The menu returns at once and its answer comes later, when the frame may already be gone; the
    // safe pointer is then null. Dismissing the menu gives 0, which matches neither choice.
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(systemBox.get()),
                       [safe = juce::Component::SafePointer<ChildFrame>(this)](int chosen)
                       {
                           if (safe == nullptr)
                               return;
                           if (chosen == 1)
                               safe->setMinimisedFrame(false);
                           else if (chosen == 2)
                               safe->toggleMinimised();
                       });
}

MdiArea::MdiArea()
{
    setOpaque(true);
}

ChildFrame& MdiArea::addFrame(std::unique_ptr<ChildFrame> frame)
{
    ChildFrame& added = *frame;
    // A corner at (0, 0) counts as no position given, so a frame meant for exactly that spot is
    // cascaded too. The steps run 0, 24, up to 216 and then start again at 0.
    if (added.getX() == 0 && added.getY() == 0)
    {
        added.setTopLeftPosition(cascade, cascade);
        cascade = (cascade + 24) % 240;
    }
    // This replaces any handler set on the frame earlier; the area's own onActivate is the one to
    // listen to.
    added.onActivate = [this](ChildFrame& which) { activate(which); };
    added.addComponentListener(this);
    addAndMakeVisible(added);
    childFrames.push_back(std::move(frame));
    // The position was set before the listener was attached, so the new frame is reported by hand,
    // and only once it is in the list that framesExtent reads.
    componentMovedOrResized(added, true, true);
    return added;
}

void MdiArea::activate(ChildFrame& frame)
{
    if (active != &frame)
    {
        if (active != nullptr)
            active->setActive(false);
        active = &frame;
        frame.setActive(true);
    }
    // Runs for the frame that is already active as well, as it may lie behind another. Raising
    // changes the drawing order but not childFrames, so minimised frames keep their places in the
    // row.
    frame.toFront(false);
    if (onActivate)
        onActivate(frame);
}

// Places minimised frames from left to right in the order they were added. In a view 500 wide and
// 400 high, three frames of 160 by 26 fit at y 374, and the fourth starts the next row at y 348.
void MdiArea::arrangeMinimised()
{
    // Rows fill the visible part from its bottom up and wrap at its width: one long row would call
    // for a scroll bar, and the bar would cover the captions.
    const auto* view = getParentComponent();
    const int width = view != nullptr ? view->getWidth() : getWidth();
    int x = 0, bottom = view != nullptr ? view->getHeight() : getHeight();
    for (const auto& frame : childFrames)
    {
        if (!frame->isMinimisedFrame())
            continue;
        // The test for x above 0 keeps a frame wider than the view in the current row instead of
        // leaving an empty row below it.
        if (x > 0 && x + frame->getWidth() > width)
        {
            x = 0;
            bottom -= frame->getHeight();
        }
        // A move made here reaches onFramesMoved through the listener. A frame already in place
        // sends nothing, so arranging again can come to rest.
        frame->setTopLeftPosition(x, bottom - frame->getHeight());
        x += frame->getWidth();
    }
}

juce::Rectangle<int> MdiArea::framesExtent() const
{
    // Starting from zero gives an empty rectangle when there are no frames and ignores parts left
    // of or above the origin. Frames ending at (300, 200) and (250, 400) give 300 by 400.
    int right = 0, bottom = 0;
    for (const auto& frame : childFrames)
    {
        right = std::max(right, frame->getRight());
        bottom = std::max(bottom, frame->getBottom());
    }
    return {0, 0, right, bottom};
}

void MdiArea::componentMovedOrResized(juce::Component&, bool, bool)
{
    if (onFramesMoved)
        onFramesMoved();
}

void MdiArea::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::workspace));
}

} // namespace orva::legacy
