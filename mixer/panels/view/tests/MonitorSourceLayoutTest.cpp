/*
 * Feeds fixed part sizes and show flags into layoutMonitorSource and compares the resulting
 * rectangles, visibility and total size. A parameterised test covers combinations of flags with
 * one set of sizes, and two single tests cover a column taller than the adapter panel and parts
 * without size.
 */
#include "orva/panels/view/MonitorSourceLayout.h"

#include <gtest/gtest.h>

namespace orva
{
namespace
{

using R = juce::Rectangle<int>;

// Adapter panel 200 x 900; inputs 300, plays 250, outputs 640 x 280.
constexpr MonitorSourceSizes sizes{200, 900, 300, 250, 640, 280};

// Flags to apply and the layout they must give. A hidden part is expected as R(), the empty
// rectangle.
struct LayoutCase
{
    const char* name;
    ShowFlags flags;
    R adapter, inputs, plays, outputs;
    int width, height;
};

class MonitorSourceLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(MonitorSourceLayoutTest, PlacesPartsAndSizesTheView)
{
    const LayoutCase& c = GetParam();
    const MonitorSourceLayout layout = layoutMonitorSource(sizes, c.flags);
    EXPECT_EQ(layout.adapter, c.adapter);
    EXPECT_EQ(layout.inputs, c.inputs);
    EXPECT_EQ(layout.plays, c.plays);
    EXPECT_EQ(layout.outputs, c.outputs);
    // Visibility has no columns in the table because it must simply repeat the flags.
    EXPECT_EQ(layout.adapterVisible, c.flags.adapter);
    EXPECT_EQ(layout.inputsVisible, c.flags.record);
    EXPECT_EQ(layout.playsVisible, c.flags.play);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
}

// With the panel hidden, x drops from 200 to 0 and the width from 840 to 640. With the inputs
// hidden, the plays start at y 0 and the outputs at 250, giving a height of 250 + 280 = 530. The
// lambda at the end turns the row name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Flags, MonitorSourceLayoutTest,
    ::testing::Values(
        // The sum of the column (830) is below the adapter panel's height.
        LayoutCase{"everything",
                   {true, true, true},
                   R(0, 0, 200, 900),
                   R(200, 0, 640, 300),
                   R(200, 300, 640, 250),
                   R(200, 550, 640, 280),
                   840,
                   900},
        LayoutCase{"noAdapter",
                   {false, true, true},
                   R(),
                   R(0, 0, 640, 300),
                   R(0, 300, 640, 250),
                   R(0, 550, 640, 280),
                   640,
                   830},
        LayoutCase{"outputsOnlyWithAdapter",
                   {true, false, false},
                   R(0, 0, 200, 900),
                   R(),
                   R(),
                   R(200, 0, 640, 280),
                   840,
                   900},
        LayoutCase{"outputsOnly", {false, false, false}, R(), R(), R(), R(0, 0, 640, 280), 640, 280},
        LayoutCase{
            "noInputs", {false, false, true}, R(), R(), R(0, 0, 640, 250), R(0, 250, 640, 280), 640, 530}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonitorSourceLayout, ColumnTallerThanAdapterPanelGivesTheHeight)
{
    const MonitorSourceSizes tall{200, 400, 300, 250, 640, 280};
    // Empty braces for the flags mean the defaults, with every part shown: 300 + 250 + 280 = 830
    // exceeds the panel's 400.
    EXPECT_EQ(layoutMonitorSource(tall, {}).height, 830);
}

// Null parts reach the layout as zero sizes. Even with the flags set to shown, they must add
// nothing to the view.
TEST(MonitorSourceLayout, EmptySlotsTakeNoRoom)
{
    const MonitorSourceLayout layout = layoutMonitorSource({}, {});
    EXPECT_EQ(layout.width, 0);
    EXPECT_EQ(layout.height, 0);
    EXPECT_EQ(layout.outputs, R());
}

} // namespace
} // namespace orva
