/*
 * Builds the view with its default part makers instead of fakes and checks that the real sections
 * work together. Selecting a pair in the output section must move the inputs and plays to the same
 * line, and link masks must travel between a scene element and the sections through the view.
 */
#include "SectionFixture.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"
#include "orva/panels/view/MonitorSource.h"

namespace orva
{
namespace
{

class ViewPartsTest : public SectionFixture
{
};

TEST_F(ViewPartsTest, TheViewsOutputSectionSteersItsSiblings)
{
    card(card::device_ids::tesselE, 8);
    MonitorSource view(api, 0, nullptr);
    // The view hands out the base type, so the casts also prove which classes the default makers
    // create.
    auto* inputs = dynamic_cast<MonitorSourceInputs*>(view.inputs());
    auto* plays = dynamic_cast<MonitorSourcePlay*>(view.plays());
    auto* outputs = dynamic_cast<MonitorSourceOutputs*>(view.outputs());
    ASSERT_NE(inputs, nullptr);
    ASSERT_NE(plays, nullptr);
    ASSERT_NE(outputs, nullptr);
    EXPECT_EQ(view.getHeight(), 306 + 285 + 248);
    EXPECT_EQ(outputs->getY(), 306 + 285);

    // Pair 3 counts from zero and covers outputs 7 and 8; the siblings store the line of its left
    // half.
    outputs->selectOutputPair(3);
    EXPECT_EQ(inputs->selectedOutputLine(), card::LINE_OUT_7);
    EXPECT_EQ(plays->selectedOutputLine(), card::LINE_OUT_7);

    // Scene links go through the view to every section.
    juce::XmlElement scene("Adapter");
    // The scene names the plays mask alone, so the inputs and outputs must keep theirs: 15, which
    // is four set bits.
    scene.setAttribute("PlaysLinkState", 0);
    view.restoreScene(scene);
    EXPECT_TRUE(inputs->isLinked(0));
    EXPECT_FALSE(plays->isLinked(3));
    juce::XmlElement saved("Adapter");
    view.saveScene(saved);
    EXPECT_EQ(saved.getStringAttribute("InputsLinkState"), "15");
    EXPECT_EQ(saved.getStringAttribute("PlaysLinkState"), "0");
    EXPECT_EQ(saved.getStringAttribute("OutputsLinkState"), "15");
}

} // namespace
} // namespace orva
