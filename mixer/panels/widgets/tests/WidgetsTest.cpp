/*
 * Renders the widgets into images without a window and checks single pixels, so the expected
 * values depend on the exact bounds given to each widget. The meter tests also record which areas
 * are asked to be repainted, and compare painting through a clip with painting the whole. Others
 * check decoded image sizes, colours that follow a state, and that setting a slider from code
 * stays silent. A change to a widget's geometry or colours has to be matched by the coordinates
 * and values here.
 */
#include "orva/panels/widgets/CustomMenuComponent.h"
#include "orva/panels/widgets/Indicator.h"
#include "orva/panels/widgets/LevelMeter.h"
#include "orva/panels/widgets/OrvaButton.h"
#include "orva/panels/widgets/OrvaColourIds.h"
#include "orva/panels/widgets/PanelImages.h"
#include "orva/panels/widgets/PannerSliderBitmap.h"
#include "orva/panels/widgets/SliderFaderBitmap.h"
#include "orva/panels/widgets/StripWidgets.h"

#include <gtest/gtest.h>

namespace orva
{
namespace
{

class WidgetsTest : public ::testing::Test
{
protected:
    // JUCE's GUI side has to be running before a component is made and until the last one is gone.
    // As a fixture member this is built before the test body and outlives the body's locals.
    juce::ScopedJuceInitialiser_GUI juce;

    static juce::Image render(juce::Component& c)
    {
        // At scale 1 an image pixel is a component pixel, so tests can use component coordinates
        // directly.
        return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    }
};

TEST_F(WidgetsTest, ImagesDecodeAtTheirSizes)
{
    struct Case
    {
        juce::Image image;
        int w, h;
    };
    const Case cases[] = {{panel_images::panScale(), 33, 36},   {panel_images::panKnob(), 33, 33},
                          {panel_images::linkOff(), 23, 18},    {panel_images::linkOn(), 23, 18},
                          {panel_images::faderThumb(), 24, 45}, {panel_images::menuLogo(), 150, 24}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(c.image.isValid());
        EXPECT_EQ(c.image.getWidth(), c.w);
        EXPECT_EQ(c.image.getHeight(), c.h);
        EXPECT_TRUE(c.image.hasAlphaChannel());
    }
    // The menu header takes its ideal size from the logo, 150 by 24.
    CustomMenuComponent header;
    int w = 0, h = 0;
    header.getIdealSize(w, h);
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 24);
}

// Segment 0 is at the top and a segment takes two rows, the first coloured and the second a black
// gap, so segment s is read at margin + 2 * s. Segments 59 and 65 are the two ends of the lit run,
// and 58 is the first dark one above it.
TEST_F(WidgetsTest, MeterLightsSegmentsFromTheBottom)
{
    LevelMeter meter(false);
    meter.setBounds(0, 0, 14, 136);
    ASSERT_EQ(meter.law().segmentCount(), 66);
    meter.setLevel(1000); // 7 segments lit: 59 to 65
    const juce::Image image = render(meter);
    const int margin = meter.margin();
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 65), juce::Colour(0xff00ff00));
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 59), juce::Colour(0xff00ff00));
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 58), juce::Colour(0xff008000));
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 3), juce::Colour(0xff705000)); // the loud fifth, dark
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 59 + 1), juce::Colours::black);
}

// The box takes its room from the extra height: 152 pixels with a box hold the same 66 segments as
// 136 without one.
TEST_F(WidgetsTest, OverloadBoxShowsItsCount)
{
    LevelMeter meter(true);
    meter.setBounds(0, 0, 14, 152);
    EXPECT_EQ(meter.law().segmentCount(), 66);
    const juce::Colour dark = render(meter).getPixelAt(7, 3); // the unlit box's grey gradient
    EXPECT_GE(dark.getRed(), 0x20);
    EXPECT_LE(dark.getRed(), 0x2f);
    for (int poll = 0; poll < 5; ++poll)
        meter.setOverload(true);
    EXPECT_EQ(meter.overloadCount(), 5);
    const juce::Colour box = render(meter).getPixelAt(2, 3);
    EXPECT_GT(box.getRed(), 200);
    EXPECT_EQ(box.getGreen(), 0);
}

// Records the areas a component asks to repaint, in place of its cached image.
class RepaintRecorder : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        // An empty rectangle stands for a repaint of the whole component, so it still counts as
        // one request.
        areas.push_back({});
        // True tells JUCE to pass the repaint on as usual; the recorder only listens.
        return true;
    }
    bool invalidate(const juce::Rectangle<int>& area) override
    {
        areas.push_back(area);
        return true;
    }
    void releaseResources() override {}

    std::vector<juce::Rectangle<int>> areas;
};

// The band covers 8 segments, 16 pixels. Standing, it starts at row 2 + 2 * 58 = 118 and ends at
// the last segment. Lying, the quiet end is on the left, so the same band starts at column 2.
TEST_F(WidgetsTest, AMeterRepaintsOnlyTheBandThatChanged)
{
    // 66 segments of 2 pixels; a level of 1000 lights segments 59 to 65 and puts the peak marker on
    // 58: the band 58..66.
    const struct
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> repainted;
    } cases[] = {
        {{0, 0, 14, 136}, {1, 2 + 2 * 58, 12, 2 * 8}}, // standing: rows of the band
        {{0, 0, 136, 14}, {2, 1, 2 * 8 + 1, 12}},      // lying: columns from the left end
    };
    for (const auto& c : cases)
    {
        LevelMeter meter(false);
        meter.setBounds(c.bounds);
        // JUCE drops repaint requests of an invisible component before they reach the recorder.
        meter.setVisible(true);
        auto* recorder = new RepaintRecorder;
        // The meter takes ownership of the recorder, so the pointer is good only while the meter
        // lives and must not be deleted here.
        meter.setCachedComponentImage(recorder);
        // Installing the recorder itself asks for a repaint, which must not be counted.
        recorder->areas.clear();
        meter.setLevel(1000);
        ASSERT_EQ(recorder->areas.size(), 1u) << c.bounds.toString();
        EXPECT_EQ(recorder->areas[0], c.repainted) << c.bounds.toString();
    }
}

// One request comes from the first level. After it has been painted, the same level and a clear
// overload, repeated 20 times, must add none.
TEST_F(WidgetsTest, AnUnchangedMeterAsksForNoRepaint)
{
    LevelMeter meter(true);
    meter.setBounds(0, 0, 14, 152);
    meter.setVisible(true);
    auto* recorder = new RepaintRecorder;
    meter.setCachedComponentImage(recorder);
    recorder->areas.clear();
    meter.setLevel(100000); // lit from segment 15, the marker on it
    ASSERT_EQ(recorder->areas.size(), 1u);
    render(meter);
    for (int tick = 0; tick < 20; ++tick)
    {
        meter.setLevel(100000);
        meter.setOverload(false);
        render(meter);
    }
    EXPECT_EQ(recorder->areas.size(), 1u);
}

// Painting through a clip must give the same pixels as painting everything, or partial repaints
// would leave visible seams on screen. The overload count is set so that the lit box and its
// digits are compared too.
TEST_F(WidgetsTest, APartOfAMeterPaintsAsTheWholeMeterDoes)
{
    LevelMeter meter(true);
    meter.setBounds(0, 0, 14, 152);
    meter.setLevel(100000);
    for (int poll = 0; poll < 3; ++poll)
        meter.setOverload(true);
    const juce::Image whole = render(meter);
    // A band of segments, the box, the frame's top and its bottom.
    const juce::Rectangle<int> parts[] = {{1, 60, 12, 9}, {0, 0, 14, 20}, {0, 15, 14, 5}, {0, 145, 14, 7}};
    for (const juce::Rectangle<int>& part : parts)
    {
        // Starts fully transparent, so a pixel that the clipped paint misses inside the part shows
        // up as a difference.
        juce::Image image(juce::Image::ARGB, 14, 152, true);
        {
            // The inner scope ends the drawing before pixels are read.
            juce::Graphics g(image);
            g.reduceClipRegion(part);
            meter.paint(g);
        }
        for (int y = part.getY(); y < part.getBottom(); ++y)
            for (int x = part.getX(); x < part.getRight(); ++x)
                ASSERT_EQ(image.getPixelAt(x, y), whole.getPixelAt(x, y))
                    << part.toString() << " at " << x << ", " << y;
    }
}

// Guards the clip test inside paintSectionFrame: a line skipped by mistake would be absent from
// the clipped image. The width of 8 * 48 + 4 leaves room for the closing line at x = 386.
TEST_F(WidgetsTest, ASectionFramePaintsInPartsAsWhole)
{
    const auto paint = [](const juce::RectangleList<int>& clip)
    {
        juce::Image image(juce::Image::ARGB, 8 * 48 + 4, 300, true);
        juce::Graphics g(image);
        g.reduceClipRegion(clip);
        paintSectionFrame(g, 8, 300);
        return image;
    };
    const juce::Image whole = paint(juce::Rectangle<int>(0, 0, 8 * 48 + 4, 300));
    // Meter bands that touch no line, a pair's dividers, the top and bottom edges, the right end.
    juce::RectangleList<int> parts;
    // The part at x = 94 spans the divider at 96 to 98, and the one at 380 spans the last divider
    // at 384 to 386.
    for (const juce::Rectangle<int>& part :
         {juce::Rectangle<int>(7, 150, 12, 20), juce::Rectangle<int>(94, 100, 6, 10),
          juce::Rectangle<int>(40, 0, 30, 3), juce::Rectangle<int>(200, 296, 50, 4),
          juce::Rectangle<int>(380, 50, 8, 8)})
        parts.addWithoutMerging(part);
    // One paint with all parts in its clip, as when several meters ask for a repaint together.
    const juce::Image inParts = paint(parts);
    for (const juce::Rectangle<int>& part : parts)
        for (int y = part.getY(); y < part.getBottom(); ++y)
            for (int x = part.getX(); x < part.getRight(); ++x)
                ASSERT_EQ(inParts.getPixelAt(x, y), whole.getPixelAt(x, y)) << x << ", " << y;
}

// The level falls 2 segments per update, so 30 updates darken the upper 60 segments. That is short
// of the 63 updates for which the peak is held, so its marker must still be on segment 0.
TEST_F(WidgetsTest, PeakMarkerStaysLitAboveAFallingLevel)
{
    LevelMeter meter(false);
    meter.setBounds(0, 0, 14, 136);
    meter.setLevel(501187); // full scale: every segment lit
    render(meter);
    for (int update = 0; update < 30; ++update) // the fall limit lets it down a little per paint
    {
        meter.setLevel(0);
        // Painting belongs to the sequence, because the meter handles its peak marker while it
        // paints.
        render(meter);
    }
    const juce::Image image = render(meter);
    const int margin = meter.margin();
    const int peak = meter.law().peak();
    ASSERT_GE(peak, 0);
    // The held peak is lit (loud yellow at the top); below it the level has fallen dark.
    EXPECT_EQ(peak, 0);
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * peak), juce::Colour(0xffffff00));
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 1), juce::Colour(0xff705000));
    EXPECT_EQ(image.getPixelAt(5, margin + 2 * 30), juce::Colour(0xff008000));
}

// Only the inside of the box is compared. The second check shows that equal counts give equal
// images, so the difference in the first one comes from the count.
TEST_F(WidgetsTest, OverloadBoxWritesItsCount)
{
    // The count is drawn in the lit box; different counts give different text.
    const auto boxWith = [this](int overloads)
    {
        LevelMeter meter(true);
        meter.setBounds(0, 0, 14, 152);
        for (int poll = 0; poll < overloads; ++poll)
            meter.setOverload(true);
        return render(meter).getClippedImage({2, 2, 10, LevelMeter::boxHeight - 5});
    };
    const auto differs = [](const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(differs(boxWith(1), boxWith(7)));
    EXPECT_FALSE(differs(boxWith(7), boxWith(7)));
}

// The lamp and the button are both read before and after their toggle state changes. Notifications
// are off because only the painted result matters.
TEST_F(WidgetsTest, IndicatorAndButtonColoursFollowTheToggle)
{
    Indicator lamp("Record 01+02", {});
    lamp.setBounds(0, 0, 93, 22);
    const juce::uint8 off = render(lamp).getPixelAt(3, 3).getGreen(); // near the gradient's top
    EXPECT_GE(off, 0x20);
    EXPECT_LE(off, 0x2f);
    lamp.setToggleState(true, juce::dontSendNotification);
    EXPECT_GT(render(lamp).getPixelAt(3, 3).getGreen(), 0xf0);

    // The lamp is still toggled on here; this helper changes the colours and leaves the toggle
    // state alone.
    showStreamFormatColours(lamp, false);
    EXPECT_EQ(lamp.findColour(juce::TextButton::textColourOffId), juce::Colour(0xffaeaeae));
    showStreamFormatColours(lamp, true);
    EXPECT_EQ(lamp.findColour(juce::TextButton::buttonColourId), juce::Colours::lime);
    EXPECT_EQ(lamp.findColour(colour_ids::buttonDarkColourId), juce::Colours::green);
    EXPECT_EQ(lamp.findColour(juce::TextButton::textColourOffId), juce::Colours::black);

    OrvaButton mute("M");
    mute.setButtonText("M");
    mute.setBounds(0, 0, 33, 18);
    EXPECT_EQ(render(mute).getPixelAt(1, 1), juce::Colour(0xff303030));
    // The corner pixel is left transparent, so the parent shows through there.
    EXPECT_EQ(render(mute).getPixelAt(0, 0).getAlpha(), 0);
    mute.setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(render(mute).getPixelAt(10, 1), juce::Colour(0xff397390));
    // Clicking does not toggle: the owner sets the state from the card.
    mute.triggerClick();
    EXPECT_TRUE(mute.getToggleState());
}

TEST_F(WidgetsTest, FaderTicksTurnToTheHighlightColour)
{
    SliderFaderBitmap fader;
    fader.setRange(-60.0, 12.0, 0.5);
    // The bounds must come before the image, since setImage works out the travel from the current
    // height: 177 - 45 = 132.
    fader.setBounds(0, 0, 24, 177);
    fader.setImage(panel_images::faderThumb(), 0);
    EXPECT_DOUBLE_EQ(fader.track().length, 132.0);
    fader.setValue(-60.0, juce::dontSendNotification); // the thumb sits at the bottom, clear of the +12 tick
    const int y = 45 / 2 - 2;                          // the +12 dB tick
    // Column 1 lies within the long ticks only: on a fader 24 wide they start at x = 0, while the
    // short ones start at 12 - 5 = 7.
    EXPECT_EQ(render(fader).getPixelAt(1, y), juce::Colour(0xff676767));
    fader.setHighlighted(true);
    EXPECT_EQ(render(fader).getPixelAt(1, y), juce::Colour(0xff1d1d1d));
    EXPECT_EQ(render(fader).getPixelAt(1, y + 3).getAlpha(), 0); // no tick at +11
}

// The repeated 64 takes the early return, and 1000 goes through the slider's own limiting to 128.
// The listener must stay uncalled in both cases, or a value shown from outside would look like a
// user's move.
TEST_F(WidgetsTest, SetValueQuietlyNeverNotifies)
{
    struct Counter : juce::Slider::Listener
    {
        int calls = 0;
        void sliderValueChanged(juce::Slider*) override { ++calls; }
    } counter;
    PannerSliderBitmap pan;
    pan.setRange(-128, 128, 1);
    pan.addListener(&counter);
    setValueQuietly(pan, 64);
    setValueQuietly(pan, 64);
    setValueQuietly(pan, 1000); // limited to the range
    EXPECT_EQ(pan.getValue(), 128);
    EXPECT_EQ(counter.calls, 0);
    pan.removeListener(&counter);
}

// The knob turns about x = y = 33 / 2 = 16, so column 16 passes through its centre. Unlike the
// fader's, its geometry is worked out while painting, so the images may be set before the bounds.
TEST_F(WidgetsTest, KnobTurnsWithThePan)
{
    PannerSliderBitmap pan;
    pan.setRange(-128, 128, 1);
    pan.setImages(panel_images::panKnob(), panel_images::panScale());
    pan.setBounds(0, 0, 33, 36);
    // The pointer notch is dark at 12 o'clock in the centre and moves away when turned hard right.
    pan.setValue(0, juce::dontSendNotification);
    const juce::Colour centred = render(pan).getPixelAt(16, 9);
    pan.setValue(128, juce::dontSendNotification);
    const juce::Colour turned = render(pan).getPixelAt(16, 9);
    EXPECT_LT(centred.getBrightness(), 0.2f);
    // Only a clear rise in brightness is asked for, which leaves room for smoothing of the rotated
    // image.
    EXPECT_GT(turned.getBrightness(), centred.getBrightness() + 0.2f);
}

} // namespace
} // namespace orva
