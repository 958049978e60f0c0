/*
 * Checks the widget plans made for single controls, then the source menus and the steps that fill
 * sources in sequence. The widget tests describe a control with fact(), plan it at a given left
 * and top, and compare the kinds, rectangles and ranges, and where the next control would go on.
 * The menu tests work on literal item lists, line ids and commands. Every test builds its own
 * input, so none depends on another having run.
 */
#include "orva/legacy/lines/ControlWidgets.h"

#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/lines/SourceMenu.h"
#include "orva/platform/MultimediaMixer.h"

#include <gtest/gtest.h>

namespace orva::legacy::lines
{
namespace
{

// A control with just enough filled in to be planned. shifted is on by default, so a test of the
// unshifted layout must clear it; the card and the item texts keep their defaults.
ControlFacts fact(uint32_t type, uint16_t id, LineKind kind, int channels = 1)
{
    ControlFacts c;
    c.controlType = type;
    c.controlId = id;
    c.name = "Name";
    c.shortName = "Short";
    c.lineKind = kind;
    c.channels = channels;
    c.shifted = true;
    return c;
}

// Keeps the plan's order, so comparing the result also checks the order of the widgets.
std::vector<WidgetKind> kindsOf(const ControlPlan& plan)
{
    std::vector<WidgetKind> kinds;
    for (const PlannedWidget& w : plan.widgets)
        kinds.push_back(w.kind);
    return kinds;
}

// The same peak meter control becomes one to three widgets, or none, depending on the line's kind
// and channel count.
TEST(ControlWidgets, MetersFollowTheLineAndItsChannels)
{
    using K = WidgetKind;
    struct Case
    {
        LineKind kind;
        int channels;
        std::vector<K> widgets;
        // The first widget's expected x when planned at 0; not looked at when no widgets are
        // expected.
        int firstX;
    } cases[] = {
        {LineKind::record, 1, {K::vuMeter}, 12},
        {LineKind::record, 2, {K::vuMeter, K::vuValue, K::vuMeter}, 12},
        {LineKind::output, 1, {K::vuMeter, K::vuValue}, 19},
        {LineKind::play, 2, {}, 0},
    };
    for (const Case& c : cases)
    {
        const ControlPlan plan =
            planControl(fact(MIXERCONTROL_CONTROLTYPE_PEAKMETER, 5, c.kind, c.channels), 0, 10);
        EXPECT_EQ(kindsOf(plan), c.widgets) << static_cast<int>(c.kind) << " " << c.channels;
        // A meter that plans no widgets must not ask to be registered either.
        EXPECT_EQ(plan.registers, !c.widgets.empty());
        if (!c.widgets.empty())
        {
            EXPECT_EQ(plan.widgets[0].bounds, (WidgetRect{c.firstX, 10, 13, 143}));
            // The next control starts 2 px below the meter's 143 px.
            EXPECT_EQ(plan.bottom, 10 + 143 + 2);
        }
    }
    // Without bit 16 the output's fader stands right of its meter, the scale left of it.
    ControlFacts plain = fact(MIXERCONTROL_CONTROLTYPE_PEAKMETER, 5, LineKind::output);
    plain.shifted = false;
    const ControlPlan unshifted = planControl(plain, 0, 0);
    // The shifted output meter in the table above stands at 19, so clearing the flag moves it 4 px
    // left.
    EXPECT_EQ(unshifted.widgets[0].bounds.x, 15);
    EXPECT_EQ(unshifted.widgets[1].bounds.x, 0);
    // Only the type and id change, so the fader is planned for the same unshifted strip.
    plain.controlType = orva::card::levelFaderControlType;
    plain.controlId = 6;
    // 145 is where a meter planned at 0 ends: 143 px and the gap of 2.
    EXPECT_EQ(planControl(plain, 0, 145).widgets[1].bounds.x, 30);

    // The second meter of a record strip shows channel 1.
    const ControlPlan stereo =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_PEAKMETER, 5, LineKind::record, 2), 0, 0);
    EXPECT_EQ(stereo.widgets[2].channel, 1);
    // The first meter's x and width, a gap, the 17 px scale between the meters and another gap:
    // 52.
    EXPECT_EQ(stereo.widgets[2].bounds.x, 12 + 13 + 5 + 17 + 5);
}

// One volume control turns into a fader, a track bar or nothing, depending on the line's kind.
TEST(ControlWidgets, FadersAndTrackBarsCarryTheirRanges)
{
    const ControlPlan volume =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_VOLUME, 6, LineKind::output), 0, 200);
    ASSERT_EQ(volume.widgets.size(), 2u);
    EXPECT_EQ(volume.widgets[0].kind, WidgetKind::faderValue);
    EXPECT_EQ(volume.widgets[0].subIndex, 1);
    // Planned at 200 but placed at 41: the value goes up beside what stands above it.
    EXPECT_EQ(volume.widgets[0].bounds, (WidgetRect{0, 41, 17, 14}));
    EXPECT_EQ(volume.widgets[1].kind, WidgetKind::fader);
    // The range follows the control type: 139 for a volume control, 100 for the level fader type
    // below, on the same line.
    EXPECT_EQ(volume.widgets[1].maximum, 139);
    // The fader stands beside the meters: it does not push the next control down.
    EXPECT_EQ(volume.bottom, 200);

    const ControlPlan level =
        planControl(fact(orva::card::levelFaderControlType, 6, LineKind::output), 0, 200);
    EXPECT_EQ(level.widgets[1].maximum, 100);
    EXPECT_EQ(level.widgets[1].ticks, (std::vector<int>{24, 48, 72}));

    const ControlPlan bar =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_VOLUME, 6, LineKind::playMixSource), 10, 20);
    ASSERT_EQ(bar.widgets.size(), 1u);
    EXPECT_EQ(bar.widgets[0].kind, WidgetKind::trackBar);
    EXPECT_EQ(bar.widgets[0].subIndex, 1);
    // The track bar is set 2 px right of and 2 px above the planned position of 10, 20.
    EXPECT_EQ(bar.widgets[0].bounds, (WidgetRect{12, 18, 51, 18}));
    EXPECT_EQ(planControl(fact(orva::card::levelFaderControlType, 6, LineKind::playMixSource), 0, 0)
                  .widgets[0]
                  .maximum,
              100);
    EXPECT_TRUE(planControl(fact(MIXERCONTROL_CONTROLTYPE_VOLUME, 6, LineKind::play), 0, 0).widgets.empty());

    const ControlPlan monitor =
        planControl(fact(orva::card::levelFaderControlType, 6, LineKind::monitorSource, 2), 0, 0);
    ASSERT_EQ(monitor.widgets.size(), 2u);
    // One field per channel: the second starts 25 px on, leaving 1 px between the 24 px fields,
    // and its sub-index is the channel.
    EXPECT_EQ(monitor.widgets[1].bounds, (WidgetRect{25, 0, 24, 14}));
    EXPECT_EQ(monitor.widgets[1].subIndex, 1);
}

// The control id counts as well as the type: on record and output lines the Boolean control 8 gets
// buttons and control 10 gets none.
TEST(ControlWidgets, ButtonsByLineKind)
{
    struct Case
    {
        uint32_t type;
        uint16_t id;
        LineKind kind;
        int channels;
        // The expected bounds in plan order. Two channels give two 36 px buttons with 4 px between
        // them, so the second starts at 40; an empty list means no widgets at all.
        std::vector<WidgetRect> buttons;
    } cases[] = {
        {MIXERCONTROL_CONTROLTYPE_MUTE, 7, LineKind::record, 2, {{0, 0, 36, 17}, {40, 0, 36, 17}}},
        {MIXERCONTROL_CONTROLTYPE_MUTE, 7, LineKind::output, 1, {{0, 0, 47, 17}}},
        {MIXERCONTROL_CONTROLTYPE_MUTE, 7, LineKind::play, 2, {}},
        {MIXERCONTROL_CONTROLTYPE_MUTE, 7, LineKind::monitorSource, 2, {}},
        {MIXERCONTROL_CONTROLTYPE_MUTE, 7, LineKind::adapter, 1, {{0, 0, 44, 19}}},
        {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 8, LineKind::record, 2, {{0, 0, 36, 17}, {40, 0, 36, 17}}},
        {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 10, LineKind::record, 2, {}},
        {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 10, LineKind::output, 1, {}},
        {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 8, LineKind::output, 1, {{0, 0, 47, 17}}},
        {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 8, LineKind::playMixSource, 1, {}},
    };
    for (const Case& c : cases)
    {
        const ControlPlan plan = planControl(fact(c.type, c.id, c.kind, c.channels), 0, 0);
        // Only the rectangles are compared here, not the widget kinds.
        std::vector<WidgetRect> buttons;
        for (const PlannedWidget& w : plan.widgets)
            buttons.push_back(w.bounds);
        EXPECT_EQ(buttons, c.buttons) << c.id << " on kind " << static_cast<int>(c.kind);
    }
}

// A control without widgets must take no room, or it would leave a hole in the adapter strip.
TEST(ControlWidgets, CardSettingsWithoutWidgetsEndWhereTheyBegan)
{
    // The first entry fixes the pair's type for the whole list, so the ids are int and are
    // narrowed when passed to fact().
    for (auto [type, id] : {std::pair{MIXERCONTROL_CONTROLTYPE_BOOLEAN, 20},
                            {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 46},
                            {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 238},
                            {MIXERCONTROL_CONTROLTYPE_BOOLEAN, 230},
                            {MIXERCONTROL_CONTROLTYPE_UNSIGNED, 48},
                            {MIXERCONTROL_CONTROLTYPE_UNSIGNED, 256},
                            {MIXERCONTROL_CONTROLTYPE_UNSIGNED, 266},
                            {MIXERCONTROL_CONTROLTYPE_UNSIGNED, 250},
                            {MIXERCONTROL_CONTROLTYPE_MUX, 224},
                            {MIXERCONTROL_CONTROLTYPE_MUX, 241},
                            {MIXERCONTROL_CONTROLTYPE_MIXER, 9}})
    {
        const ControlPlan plan =
            planControl(fact(type, static_cast<uint16_t>(id), LineKind::adapter), 30, 40);
        EXPECT_TRUE(plan.widgets.empty()) << id;
        EXPECT_EQ(plan.right, 30) << id;
        EXPECT_EQ(plan.bottom, 40) << id;
    }
    // A switch the tables do not name is a check box, even among the Advanced menu's ids.
    const ControlPlan other =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_BOOLEAN, 234, LineKind::adapter), 0, 0);
    ASSERT_EQ(other.widgets.size(), 1u);
    EXPECT_EQ(other.widgets[0].kind, WidgetKind::checkBox);
    EXPECT_EQ(other.widgets[0].bounds, (WidgetRect{0, 0, 140, 16}));
    // Control 25 leaves a 14 px gap instead.
    EXPECT_EQ(planControl(fact(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 25, LineKind::adapter), 0, 40).bottom, 54);
}

// On this card one clock source has no button, yet the buttons after it must still stand for their
// own items.
TEST(ControlWidgets, PreferredClockButtonsSkipTheFifthItemOnPico)
{
    ControlFacts clock = fact(MIXERCONTROL_CONTROLTYPE_MUX, 24, LineKind::adapter);
    clock.itemTexts = {"A", "B", "C", "D", "E", "F"};
    // Without the flag each of the six texts has its button.
    EXPECT_EQ(planControl(clock, 0, 0).widgets.size(), 6u);
    clock.card.pico = true;
    const ControlPlan pico = planControl(clock, 0, 0);
    ASSERT_EQ(pico.widgets.size(), 5u);
    // The item is the index into the texts and not the row: "F" stays item 5 although it is the
    // fifth button.
    EXPECT_EQ(pico.widgets[4].item, 5);
    EXPECT_EQ(pico.widgets[4].text, "F");
    // The rows close up over the skipped item: the fifth button stands at 4 * 18 = 72.
    EXPECT_EQ(pico.widgets[4].bounds, (WidgetRect{0, 72, 70, 16}));
}

TEST(ControlWidgets, SourceButtonsAndTheirTooltips)
{
    // Two channels but a single button: left and right sources are separate controls, 2 and 3.
    ControlFacts left = fact(MIXERCONTROL_CONTROLTYPE_MUX, 2, LineKind::record, 2);
    left.name = "Source Left";
    const ControlPlan plan = planControl(left, 10, 0);
    ASSERT_EQ(plan.widgets.size(), 1u);
    EXPECT_EQ(plan.widgets[0].kind, WidgetKind::sourceButton);
    // The button is set in 2 px from the planned left of 10.
    EXPECT_EQ(plan.widgets[0].bounds, (WidgetRect{12, 0, 32, 17}));
    EXPECT_EQ(plan.widgets[0].tooltip,
              "Source Left - Hold the CTRL key down to set the input sources sequentially.");
}

// Several controls share one row, so each plan has to be given the bottom and the row returned by
// the plan before it.
TEST(ControlWidgets, DigitalInputRowsSitSideBySide)
{
    ControlFacts status = fact(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 59, LineKind::adapter);
    const ControlPlan row = planControl(status, 0, 100);
    EXPECT_TRUE(row.registers);
    // The captions take the first 18 px below the planned top of 100.
    EXPECT_EQ(row.row.y, 118);
    const ControlPlan rate =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 60, LineKind::adapter), 0, row.bottom, row.row);
    ASSERT_EQ(rate.widgets.size(), 1u);
    // The rate stands under the header row's "Clock Rate", right of the row's last field.
    EXPECT_EQ(rate.widgets[0].bounds, (WidgetRect{415, 118, 68, 16}));
    // The rate joins a row that is already there, so it does not move the bottom.
    EXPECT_EQ(rate.bottom, row.bottom);
    // Only the first row has the column captions above it; the next follows on at once.
    const ControlPlan second =
        planControl(fact(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 63, LineKind::adapter), 0, rate.bottom, rate.row);
    // Without captions the new row starts right at the old bottom, and the check below adds only
    // its own 18 px.
    EXPECT_EQ(second.row.y, rate.bottom);
    EXPECT_EQ(second.bottom, rate.bottom + 18);
}

// The field depends on the value read from the control, not only on its type and id.
TEST(ControlWidgets, OLinkModuleFieldOnlyWithAModule)
{
    ControlFacts module = fact(MIXERCONTROL_CONTROLTYPE_UNSIGNED, 117, LineKind::olink);
    // Both values count as no module.
    for (uint32_t value : {0u, 255u})
    {
        module.readValue = value;
        EXPECT_TRUE(planControl(module, 0, 0).widgets.empty()) << value;
    }
    module.readValue = 1;
    EXPECT_FALSE(planControl(module, 0, 0).widgets.empty());
    // The module is still 1 here, so the flag alone removes the field.
    module.zephraStrip = true;
    EXPECT_TRUE(planControl(module, 0, 0).widgets.empty());
}

// Eighteen items split into 16 under Record and 2 under Play, followed by No Source.
TEST(SourceMenu, OutputSourceListsRecordAndPlayAndNoSource)
{
    SourceMenuInput in;
    in.controlId = 1;
    for (int i = 0; i < 18; ++i)
        in.itemTexts.push_back("Item " + std::to_string(i));
    // One destination means two record channels, so only items 0 and 1 can have an input's name
    // added.
    in.card.recordDestinations = 1;
    // The second name is empty, so item 1 must appear without brackets.
    in.recordChannelInputs = {"Analog In 1", ""};
    in.selected = 16;
    const auto menu = buildSourceMenu(in);
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].text, "Record");
    ASSERT_EQ(menu[0].submenu.size(), 16u);
    EXPECT_EQ(menu[0].submenu[0].text, "Item 0 (Analog In 1)");
    EXPECT_EQ(menu[0].submenu[1].text, "Item 1");
    EXPECT_EQ(menu[1].text, "Play");
    // The command counts through the whole list: the first Play entry is item 16, so 800 + 16.
    EXPECT_EQ(menu[1].submenu[0].command, 816);
    EXPECT_TRUE(menu[1].submenu[0].checked);
    EXPECT_EQ(menu[2].command, noSourceCommand);
}

// The same forty items are built twice, first as a menu with two ports and then as the tessel
// menu.
TEST(SourceMenu, OLinkItemsAreNamedByTheModule)
{
    SourceMenuInput in;
    in.controlId = 2;
    for (int i = 0; i < 40; ++i)
        in.itemTexts.push_back("In " + std::to_string(i));
    in.card.olinkModule[0] = 1; // OL-ADAT on port 0
    in.card.olinkModule[1] = 2; // OL-AES on port 1
    const auto menu = buildSourceMenu(in);
    // Eight plain items and the two port groups.
    ASSERT_EQ(menu.size(), 10u);
    EXPECT_EQ(menu[8].text, "OLink 1");
    // Entry 9 of the first port is item 17: 9 / 8 + 1 is input 2, and 9 % 8 + 1 is channel 2.
    EXPECT_EQ(menu[8].submenu[9].text, "OL-ADAT In 2 Channel 2");
    EXPECT_EQ(menu[9].text, "OLink 2");
    // OL-AES has four inputs: items past them are left out.
    ASSERT_EQ(menu[9].submenu.size(), 8u);
    // Entry 3 is the second channel of the second pair, hence input 2 Right.
    EXPECT_EQ(menu[9].submenu[3].text, "OL-AES Digital In 2 Right");

    // The modules stay set; the flag alone switches to the other menu shape.
    in.card.tessel = true;
    const auto tessel = buildSourceMenu(in);
    // Items past the OLink inputs stay in the menu itself on a card without AES50.
    ASSERT_EQ(tessel.size(), 25u);
    // Sixteen entries stand before the OLink group and eight after it, which makes the 25.
    EXPECT_EQ(tessel[16].text, "OLink");
    // This menu keeps the ninth channel as "Undefined", where the two-port menu above dropped it.
    EXPECT_EQ(tessel[16].submenu[8].text, "Undefined");
}

// Commands 800 to 899 are accepted; 799 and 900 are the nearest ones on either side.
TEST(SourceMenu, CommandsStandForItems)
{
    int item = 0;
    EXPECT_TRUE(sourceItemOfCommand(803, item));
    EXPECT_EQ(item, 3);
    // The top command is not item 99 but No Source.
    EXPECT_TRUE(sourceItemOfCommand(899, item));
    EXPECT_EQ(item, -1);
    EXPECT_FALSE(sourceItemOfCommand(799, item));
    EXPECT_FALSE(sourceItemOfCommand(900, item));
}

// The fill includes the control it starts from, unlike the one for output sources below.
TEST(SourceMenu, CtrlFillsRecordSourcesOnwardsWhileTheListLasts)
{
    // Input 3 on record line 32's left source: 3 there, then 4, 5, ... on the following channels.
    const auto steps = recordSourceFill(32, 2, 3, 32, false, 16);
    ASSERT_EQ(steps.size(), 13u); // items 3..15: the list ends before the eighth line does
    EXPECT_EQ(steps[0].lineId, 32u);
    EXPECT_EQ(steps[0].controlId, 2);
    // The right source of the same line comes before the next line.
    EXPECT_EQ(steps[1].controlId, 3);
    EXPECT_EQ(steps[1].item, 4);
    EXPECT_EQ(steps[2].lineId, 33u);
    EXPECT_EQ(steps[2].controlId, 2);
    EXPECT_EQ(steps[12].lineId, 38u);
    EXPECT_EQ(steps[12].item, 15);

    // From the right source of the last line only that one; 16 lines under extended routing.
    EXPECT_EQ(recordSourceFill(39, 3, 0, 32, false, 64).size(), 1u);
    // Sixteen lines with two sources each; the 64 items would last longer.
    EXPECT_EQ(recordSourceFill(32, 2, 0, 32, true, 64).size(), 32u);
    // No Source is not carried on to the following record channels.
    EXPECT_TRUE(recordSourceFill(32, 2, -1, 32, false, 16).empty());
}

// Here the fill starts one stride after the given line and with the item after the given one.
TEST(SourceMenu, CtrlFillsOutputSourcesByStride)
{
    const auto steps = outputSourceFill(0, 5, 0, 4, 32);
    ASSERT_EQ(steps.size(), 15u); // 4, 8, ... 60
    EXPECT_EQ(steps[0].lineId, 4u);
    EXPECT_EQ(steps[0].item, 6);
    EXPECT_TRUE(steps[0].unmute);
    EXPECT_EQ(steps[14].lineId, 60u);
    const auto none = outputSourceFill(0, -1, 0, 4, 32);
    ASSERT_FALSE(none.empty());
    // No Source is repeated as it is, and without an unmute.
    EXPECT_EQ(none[0].item, -1);
    EXPECT_FALSE(none[0].unmute);
    // Item 31 is the last of 32, so nothing is left for the next line.
    EXPECT_TRUE(outputSourceFill(0, 31, 0, 4, 32).empty());
}

} // namespace
} // namespace orva::legacy::lines
