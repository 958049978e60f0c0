/*
 * Checks that a meter asks for a repaint only when some of its changed area can be seen, and that
 * a level taken while covered still shows later. Each test builds a small desktop of overlapping
 * components whose root counts the repaint requests that reach it. No real window is opened, so
 * the count is the evidence.
 */
#include "orva/legacy/controls/HiddenArea.h"

#include "orva/legacy/controls/MeterScale.h"
#include "orva/legacy/controls/VUMeter.h"
#include "orva/legacy/palette/Palette.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

// Records each area a descendant asks to repaint once it reaches the top component.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder(int& count_) : count(count_) {}
    void paint(juce::Graphics&) override {}
    // The comma operator counts the request and then returns false, which tells JUCE not to pass
    // the repaint on any further.
    bool invalidateAll() override { return ++count, false; }
    bool invalidate(const juce::Rectangle<int>&) override { return ++count, false; }
    void releaseResources() override {}

private:
    int& count;
};

// Two overlapping windows on a desktop: a meter in the back one, a frame with a content area in
// the front one, as the mixer's document windows stand.
struct Desktop
{
    // The children are only linked, not owned, by their parents; all of them live as members here.
    juce::Component root, back, front, content;
    VUMeter meter;
    int repaints = 0;

    Desktop()
    {
        root.setBounds(0, 0, 400, 300);
        root.setVisible(true);
        back.setBounds(10, 10, 200, 200);
        meter.setBounds(20, 20, 13, VUMeter::naturalHeight);
        back.addAndMakeVisible(meter);
        root.addAndMakeVisible(back);
        // The front window is added after the back one, which places it above in the drawing
        // order.
        root.addAndMakeVisible(front);
        front.addAndMakeVisible(content);
        content.setOpaque(true);
        // The root takes ownership of the recorder.
        root.setCachedComponentImage(new RepaintRecorder(repaints));
    }
    // Members die in reverse order, so the counter goes before the components. Detaching the
    // recorder first keeps late repaints from touching a dead counter.
    ~Desktop() { root.setCachedComponentImage(nullptr); }
};

class HiddenAreaTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
    // The scale is process-wide, so it is set before each test and put back to 114 afterwards.
    void SetUp() override { VUSetScale(70); }
    void TearDown() override { VUSetScale(114); }
};

TEST_F(HiddenAreaTest, AMeterRepaintsOnlyWhereItCanBeSeen)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> front, content;
        bool frontVisible, contentOpaque;
        juce::Point<int> meterAt;
        bool repaints;
    };
    const juce::Rectangle<int> clear{300, 0, 90, 90}, overMeter{0, 0, 120, 250}, whole{0, 0, 120, 250};
    // With the back window at (10, 10), a meter at (20, 20) covers desktop columns 30 to 42.
    // Content ending at 36 therefore hides only part of it, and content ending at 20 misses it
    // entirely. In the last case y = 260 lies below the back window's height of 200, so the parent
    // clips the meter away.
    const Case cases[] = {
        {"nothing in front", clear, whole, true, true, {20, 20}, true},
        {"under the front window's opaque content", overMeter, whole, true, true, {20, 20}, false},
        {"front window's content covers only half of it", {0, 0, 36, 250}, whole, true, true, {20, 20}, true},
        {"front window hidden", overMeter, whole, false, true, {20, 20}, true},
        {"front window's content not opaque", overMeter, whole, true, false, {20, 20}, true},
        {"front content smaller than its frame, meter beside it", overMeter, {0, 0, 20, 250}, true, true,
         {20, 20}, true},
        {"scrolled out of its window", clear, whole, true, true, {20, 260}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Desktop desktop;
        desktop.front.setBounds(c.front);
        desktop.front.setVisible(c.frontVisible);
        desktop.content.setBounds(c.content);
        desktop.content.setOpaque(c.contentOpaque);
        desktop.meter.setTopLeftPosition(c.meterAt);
        // Moving and showing components also causes repaints, so the count restarts just before
        // the level changes.
        desktop.repaints = 0;
        desktop.meter.setLevel(65536);
        // Only whether a repaint was requested matters, not how many requests arrived.
        EXPECT_EQ(desktop.repaints > 0, c.repaints);
    }
}

TEST_F(HiddenAreaTest, AMeterUncoveredShowsTheLevelItTookWhileCovered)
{
    Desktop desktop;
    desktop.front.setBounds(0, 0, 120, 250);
    desktop.content.setBounds(0, 0, 120, 250);
    desktop.repaints = 0;
    desktop.meter.setLevel(65536); // segments 18 and below lit
    EXPECT_EQ(desktop.repaints, 0);
    desktop.front.setVisible(false);
    // The snapshot paints the meter directly, so it shows the level the meter stored rather than
    // anything left from an earlier repaint.
    const juce::Image image = desktop.meter.createComponentSnapshot(desktop.meter.getLocalBounds(), false);
    EXPECT_EQ(image.getPixelAt(6, 2 * 18 + 2).getARGB(), palette::segmentGreenOn);
    EXPECT_EQ(image.getPixelAt(6, 2 * 17 + 2).getARGB(), palette::segmentGreenOff);
}

} // namespace
} // namespace orva::legacy
