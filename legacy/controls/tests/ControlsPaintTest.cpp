/*
 * Checks what the strip controls paint and report by rendering them into images off screen and
 * comparing single pixels, or by reading back texts, key results and positions. The meter scale is
 * shared by the whole process, so the meter test sets the scale it needs before painting and puts
 * 114 back at the end.
 */
#include "orva/legacy/controls/Fader.h"
#include "orva/legacy/controls/FaderValue.h"
#include "orva/legacy/controls/Panner.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/controls/VUMeter.h"
#include "orva/legacy/palette/Palette.h"

#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{

class ControlsPaintTest : public ::testing::Test
{
protected:
    // As a fixture member, this starts JUCE before a test body creates its components and shuts it
    // down after they are gone.
    juce::ScopedJuceInitialiser_GUI gui;

    static juce::Image paint(juce::Component& component)
    {
        return component.createComponentSnapshot(component.getLocalBounds(), false, 1.0f);
    }
};

TEST_F(ControlsPaintTest, ColourReferencesTurnIntoRedGreenBlue)
{
    EXPECT_EQ(palette::colorRef(0x0000FF), 0xffff0000u);
    EXPECT_EQ(palette::colorRef(0x00FF00), 0xff00ff00u);
    EXPECT_EQ(palette::colorRef(0xFFFF00), 0xff00ffffu);
    // The lowest byte is red and the highest is blue, so 0x70 becomes red, 0x50 green and 0x00
    // blue, with full alpha added.
    EXPECT_EQ(palette::colorRef(0x005070), 0xff705000u);
}

TEST_F(ControlsPaintTest, AMeterPaintsLitSegmentsBrightAndTheRestDark)
{
    VUSetScale(70);
    VUMeter meter;
    meter.setSize(13, VUMeter::naturalHeight);
    meter.setLevel(65536); // segments 18 and below lit
    const juce::Image image = paint(meter);
    // Column 6 lies inside the segments, which span columns 2 to 10 of a 13 px wide meter. Segment
    // 69 is read at row 140.
    const auto at = [&](int segment) { return image.getPixelAt(6, 2 * segment + 2).getARGB(); };
    EXPECT_EQ(at(0), palette::segmentRedOff);
    EXPECT_EQ(at(16), palette::segmentYellowOff);
    EXPECT_EQ(at(17), palette::segmentGreenOff);
    EXPECT_EQ(at(18), palette::segmentGreenOn);
    EXPECT_EQ(at(69), palette::segmentGreenOn);
    EXPECT_EQ(image.getPixelAt(6, 2 * 18 + 3).getARGB(), palette::meterGround); // the gap between segments
    VUSetScale(114);
}

TEST_F(ControlsPaintTest, AValueBoxIndicatorFillsItsShareFromTheBottom)
{
    FaderValue value;
    value.setSize(24, 14);
    value.setIndicator(50, juce::Colours::red);
    const juce::Image image = paint(value);
    // The bar is 2 px wide, 2 … 4 px from the right, 10 px high: the lower 5 rows are red.
    EXPECT_EQ(image.getPixelAt(20, 11).getARGB(), 0xffff0000u);
    // The bar covers rows 2 to 11, so half of it is rows 7 to 11, and row 6 is the first dark one
    // above.
    EXPECT_EQ(image.getPixelAt(20, 7).getARGB(), 0xffff0000u);
    EXPECT_EQ(image.getPixelAt(20, 6).getARGB(), palette::darkShadow);
    value.setIndicator(0, juce::Colours::red);
    EXPECT_EQ(paint(value).getPixelAt(20, 11).getARGB(), palette::darkShadow);
}

TEST_F(ControlsPaintTest, APannerShowsItsPositionOnItsBuddy)
{
    Panner panner;
    FaderValue buddy;
    panner.setSize(64, 12);
    panner.setBuddy(&buddy);
    EXPECT_EQ(buddy.getText(), "<C>");
    panner.setPosition(-5);
    EXPECT_EQ(buddy.getText(), "L5");
    const juce::Image image = paint(panner);
    // Column 29 is left of the middle of the 64 px wide panner, in keeping with the negative
    // position.
    EXPECT_EQ(image.getPixelAt(29, 6).getARGB(), palette::faderLine);
}

TEST_F(ControlsPaintTest, AFaderReportsKeysAndKeepsItsKnobWhereTheCardPutsIt)
{
    Fader fader;
    fader.setSize(17, 143);
    fader.setRange(0, 139);
    std::vector<std::pair<int, int>> sent;
    fader.onScroll = [&](int code, int position) { sent.emplace_back(code, position); };
    fader.setPosition(100);
    EXPECT_TRUE(fader.keyPressed(juce::KeyPress(juce::KeyPress::pageUpKey)));
    // A plain letter must be left unhandled and must report nothing, so the single entry expected
    // below comes from the page-up key.
    EXPECT_FALSE(fader.keyPressed(juce::KeyPress('a')));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(scroll::pageUp, 100));
    // Reporting a move does not move the knob; only a position does.
    EXPECT_EQ(fader.getPosition(), 100);
}

} // namespace
} // namespace orva::legacy
