/*
 * Turns the facts about one driver control into a list of placed widgets and the extent from which
 * the next control continues. planControl first tries the control as a further field of the row
 * before it, and otherwise picks a handler by control type; the handlers choose by control id and
 * line kind and add widgets through a shared Builder. Layout is chained: the right and bottom of
 * one plan and its row feed the next call, so controls have to be planned in strip order. Nothing
 * here creates a window or talks to the driver.
 */
#include "orva/legacy/lines/ControlWidgets.h"

#include "CardRules.h"
#include "orva/platform/MultimediaMixer.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy::lines
{
namespace
{

constexpr uint32_t levelFaderType = 0x50040000;
// Meters and faders share this height so that they line up. The 159 in faderGroup contains it (14
// + 143 + 2) and has to change with it.
constexpr int meterHeight = 143;

// The pattern must hold exactly one int conversion. Longer results are cut to 63 characters.
std::string formatted(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Places widgets from the control's starting point and keeps their extent.
class Builder
{
public:
    // Keeps a reference to the facts, which must outlive the builder. The extent starts empty at
    // the starting point, so a handler that adds nothing leaves the cursor where it was.
    Builder(const ControlFacts& control_, int left_, int top_, const WidgetRect& previous_)
        : control(control_), left(left_), top(top_), previous(previous_)
    {
        right = left;
        bottom = top;
        rowTop = top;
    }

    // The returned reference points into the plan's vector and the next add may invalidate it, so
    // set its fields before adding another widget. With `counts` false the widget is planned but
    // leaves the extent alone, which is how widgets are placed beside or above the running
    // position without moving the next control. The tooltip starts as the control's name and
    // callers replace it where needed.
    PlannedWidget& add(WidgetKind kind, int subIndex, WidgetRect bounds, std::string text = {},
                       bool counts = true)
    {
        PlannedWidget planned;
        planned.kind = kind;
        planned.subIndex = subIndex;
        planned.bounds = bounds;
        planned.text = std::move(text);
        planned.tooltip = control.name;
        plan.widgets.push_back(std::move(planned));
        if (counts)
        {
            counted = true;
            right = std::max(right, bounds.right());
            bottom = std::max(bottom, bounds.bottom());
        }
        return plan.widgets.back();
    }

    // A caption of the given width, then a sunken value; an empty caption means none.
    PlannedWidget& titledValue(const std::string& title, int titleWidth, int valueWidth, int x, int y,
                               bool counts = true)
    {
        int valueX = x;
        if (!title.empty())
        {
            add(WidgetKind::title, -1, {x, y, titleWidth, 16}, title, counts);
            valueX += titleWidth;
        }
        return add(WidgetKind::value, 0, {valueX, y, valueWidth, 16}, {}, counts);
    }
    PlannedWidget& titledValue(const std::string& title, int titleWidth, int valueWidth)
    {
        return titledValue(title, titleWidth, valueWidth, left, top);
    }

    PlannedWidget& titledCombo(const std::string& title, int titleWidth, int comboWidth)
    {
        // The 16 px caption sits 4 px lower to line up with the middle of the 23 px list.
        add(WidgetKind::title, -1, {left, top + 4, titleWidth, 16}, title);
        return add(WidgetKind::combo, 0, {left + titleWidth, top, comboWidth, 23});
    }

    PlannedWidget& titledEdit(const std::string& title, int titleWidth, int editWidth)
    {
        add(WidgetKind::title, -1, {left, top + 4, titleWidth, 16}, title);
        return add(WidgetKind::edit, 0, {left + titleWidth, top, editWidth, 23});
    }

    void valueWithName(int titleWidth, int valueWidth) { titledValue(control.name, titleWidth, valueWidth); }

    // The extent of the widgets that count for the layout, where a row's next field goes.
    WidgetRect rowOf() const
    {
        // Without widgets the row is zero wide, but keeps any height a handler reserved by moving
        // `bottom`.
        if (plan.widgets.empty())
            return {left, top, 0, bottom - top};
        return {left, rowTop, right - left, bottom - rowTop};
    }
    // Top of the row that following fields align to. It differs from `top` where captions stand
    // above the row or where the control joins the row before it.
    int rowTop = 0;
    bool counted = false;

    // Moves the plan out, so the builder is spent afterwards. The 2 px gap is added just when a
    // widget counted: a value with a 75 px caption and a 75 px box at (4, 100) ends at 154 and
    // 116, giving right 156 and bottom 118.
    ControlPlan finish(int extraBelow = 0)
    {
        const bool any = counted;
        plan.right = any ? right + 2 : left;
        plan.bottom = (any ? bottom + 2 : bottom) + extraBelow;
        plan.row = rowOf();
        return std::move(plan);
    }

    const ControlFacts& control;
    int left, top, right, bottom;
    WidgetRect previous;
    ControlPlan plan;
};

bool onRecord(const ControlFacts& c)
{
    return c.lineKind == LineKind::record;
}
bool onOutput(const ControlFacts& c)
{
    return c.lineKind == LineKind::output;
}
bool onPlay(const ControlFacts& c)
{
    return c.lineKind == LineKind::play;
}

// Meters and scales go side by side from a running x. On a shifted output strip with left 4 and
// two channels the first meter is at 23, its scale at 36, the second scale at 51 and the second
// meter at 68. On a record strip the first meter is at 16, the scale at 34 and the second meter at
// 56.
void peakMeter(Builder& b)
{
    const ControlFacts& c = b.control;
    if (onPlay(c))
        return;
    int x = b.left;
    if (onRecord(c))
        x += 12;
    else if (onOutput(c))
        x += c.shifted ? 19 : 15;
    b.add(WidgetKind::vuMeter, 0, {x, b.top, 13, meterHeight}).channel = 0;
    x += 13;
    if (onOutput(c))
    {
        // Without bit 16 the fader stands right of the meter: the scale goes on the left then.
        b.add(WidgetKind::vuValue, 2, {c.shifted ? x : b.left, b.top, 15, meterHeight});
        if (c.shifted)
            x += 15;
    }
    if (c.channels >= 2)
    {
        // The gap is applied on both sides of the middle scale, once when placing it and once for
        // the second meter.
        const int gap = onRecord(c) ? 5 : 0;
        b.add(WidgetKind::vuValue, 3, {x + gap, b.top, 17, meterHeight});
        x += gap + 17;
        b.add(WidgetKind::vuMeter, 1, {x + gap, b.top, 13, meterHeight}).channel = 1;
    }
    b.plan.registers = true;
}

// A vertical fader with its value box above, one per channel; the box sits beside the control
// before it (the meters), 159 px above the running top.
void faderGroup(Builder& b, int minimum, int maximum, std::vector<int> ticks)
{
    const ControlFacts& c = b.control;
    const int x = b.left + (c.shifted ? 0 : 30);
    // Undoes the height of the meter before it. A meter at 100 ends at 243 and the next control
    // starts at 245, so the value box lands at 86 and the fader, 14 px lower, at 100, level with
    // the meter.
    const int y = b.top - 159;
    const int channels = std::max(1, std::min(c.channels, 2));
    for (int channel = 0; channel < channels; ++channel)
    {
        const int cx = x + channel * 20;
        // Faders take the even sub-indices and their value boxes the odd ones: channel 1 has fader
        // 2 and box 3. None of them counts, so the cursor stays below the meters.
        PlannedWidget& value = b.add(WidgetKind::faderValue, 2 * channel + 1, {cx, y, 17, 14}, {}, false);
        value.channel = channel;
        PlannedWidget& fader =
            b.add(WidgetKind::fader, 2 * channel, {cx, y + 14, 17, meterHeight}, {}, false);
        fader.channel = channel;
        fader.minimum = minimum;
        fader.maximum = maximum;
        fader.ticks = ticks;
    }
}

// Sub-index 1 here, unlike the plain fader's 0. The 2 px lift makes the 18 px bar end 16 px below
// the starting top.
void playMixTrackBar(Builder& b, int maximum)
{
    PlannedWidget& bar = b.add(WidgetKind::trackBar, 1, {b.left + 2, b.top - 2, 51, 18});
    bar.maximum = maximum;
}

// The first matching id wins, and an id that matches nothing becomes a check box at the end. An id
// that should stay without a widget must therefore be listed before that.
void booleanControl(Builder& b)
{
    const ControlFacts& c = b.control;
    const uint16_t id = c.controlId;
    const int x = b.left, y = b.top;
    // These three depend on the line kind: a record strip shows just 8, one button per channel 40
    // px apart; an output strip shows 8 and 9; play and play-mix lines show none; other strips
    // show a button for each.
    if (isOneOf(id, {8, 9, 10}))
    {
        if (onRecord(c))
        {
            if (id == 8)
                for (int channel = 0; channel < std::max(1, std::min(c.channels, 2)); ++channel)
                    b.add(WidgetKind::pushButton, channel, {x + 40 * channel, y, 36, 17}, c.name).channel =
                        channel;
            return;
        }
        if (onPlay(c) || c.lineKind == LineKind::playMixSource)
            return;
        if (onOutput(c))
        {
            if (id != 10)
                b.add(WidgetKind::pushButton, 0, {x, y, 47, 17}, c.name);
            return;
        }
        b.add(WidgetKind::pushButton, 0, {x, y, 44, 19}, c.name);
        return;
    }
    if (id == 19)
    {
        b.add(WidgetKind::checkBox, 0, {x, y, 90, 16}, c.name).textOnLeft = true;
        return;
    }
    // Menu items only (20, 21, 46, 230 ...) or nothing at all.
    if (isOneOf(id, {20,  21,  46,  58,  123, 124, 160, 161, 228, 229, 244, 246, 247, 259, 260, 262,
                     263, 238, 230, 231, 232, 233, 235, 236, 237, 239, 240, 242, 243, 245, 268}))
        return;
    if (id == 107 || id == 109)
    {
        b.add(WidgetKind::title, -1, {x, y, 75, 16}, c.name);
        b.add(WidgetKind::led, 0, {x + 75, y + 1, 14, 14});
        b.plan.registers = true;
        return;
    }
    if (id == 108)
    {
        b.add(WidgetKind::title, -1, {x, y + 2, 75, 16}, c.name);
        // One control drives two lamps, told apart by sub-index; the text carries the direction.
        b.add(WidgetKind::led, 0, {x + 75, y + 1, 14, 14}).text = "reverse";
        b.add(WidgetKind::led, 1, {x + 95, y + 1, 14, 14}).text = "forward";
        b.plan.registers = true;
        return;
    }
    if (id == 126 || id == 163)
    {
        b.add(WidgetKind::checkBox, 0, {x + 50, y, 100, 16}, c.name);
        return;
    }
    if (id == 227)
    {
        b.add(WidgetKind::pushButton, 0, {x, y, 140, 19}, c.name);
        return;
    }
    b.add(WidgetKind::checkBox, 0, {x, y, 140, 16}, c.name);
}

void muteControl(Builder& b)
{
    const ControlFacts& c = b.control;
    const int x = b.left, y = b.top;
    if (onRecord(c))
    {
        for (int channel = 0; channel < std::max(1, std::min(c.channels, 2)); ++channel)
            b.add(WidgetKind::pushButton, channel, {x + 40 * channel, y, 36, 17}, "Mute").channel = channel;
        return;
    }
    if (onPlay(c) || c.lineKind == LineKind::monitorSource)
        return;
    if (onOutput(c))
    {
        b.add(WidgetKind::pushButton, 0, {x, y, 47, 17}, "Mute");
        return;
    }
    if (c.lineKind == LineKind::playMixSource)
    {
        const std::string letter = c.name.empty() ? std::string("M") : c.name.substr(0, 1);
        // 19 px above the track bar before it, right of the source button.
        const int barTop = b.previous.height > 0 ? b.previous.y : y;
        b.add(WidgetKind::pushButton, 0, {x + 36, barTop - 19, 17, 17}, letter, false);
        return;
    }
    b.add(WidgetKind::pushButton, 0, {x, y, 44, 19}, c.name);
}

// A frequency-counter value: a blank 15-wide caption 55 px right, then the value.
void counterValue(Builder& b, int yOffset = 0, bool counts = true)
{
    // The empty title adds no widget and its width goes unused; the value starts at left + 70, in
    // line with values that have a 70 px caption.
    b.titledValue({}, 15, 68, b.left + 55 + 15, b.top + yOffset, counts);
    b.plan.registers = true;
}

void digitalInStatus(Builder& b)
{
    const int x = b.left, y = b.top;
    b.add(WidgetKind::title, -1, {x, y, 75, 16}, "Digital In Mode");
    b.add(WidgetKind::value, 0, {x + 75, y, 75, 16});
    struct Led
    {
        const char* caption;
        int sub;
    };
    // The table order sets the place on screen and `sub` sets the identity, so moving an entry
    // does not change its lamp's id. Sub-index 0 belongs to the mode value above.
    static constexpr Led leds[] = {{"Lock", 4},      {"Validity", 5}, {"Copyright", 2},  {"Original", 3},
                                   {"Non Audio", 1}, {"Parity", 7},   {"Confidence", 6}, {"Biphase", 8},
                                   {"CS CRC", 9},    {"Q CRC", 10}};
    for (int i = 0; i < 10; ++i)
    {
        // Two columns 84 px apart, five rows of 16 px. Entry 3, "Original", falls in the right
        // column of the second row, at (x + 84, y + 34).
        const int cx = x + (i % 2) * 84;
        const int cy = y + 18 + (i / 2) * 16;
        PlannedWidget& caption = b.add(WidgetKind::title, -1, {cx, cy, 55, 16}, leds[i].caption);
        caption.rightAligned = true;
        b.add(WidgetKind::led, leds[i].sub, {cx + 59, cy + 1, 14, 14});
    }
    b.plan.registers = true;
}

void tesselDigitalInRow(Builder& b)
{
    const ControlFacts& c = b.control;
    // The position in this list gives the row number: 67 is the third, so it becomes "Digital In
    // 3".
    static constexpr uint16_t rowIds[] = {59, 63, 67, 71, 75, 81, 87, 93};
    int number = 1;
    for (int i = 0; i < 8; ++i)
        if (rowIds[i] == c.controlId)
            number = i + 1;
    const int x = b.left;
    // The first row leaves room for the column captions above it; the others follow on.
    const int y = number == 1 ? b.top + 18 : b.top;
    // The fields that follow read this as the top of their row, so it must exclude the column
    // captions.
    b.rowTop = y;
    static constexpr const char* headers[] = {"Lock", "Validity", "Parity", "CS CRC", "Type", "Emphasis"};
    static constexpr int subs[] = {4, 5, 7, 9, 1, 11};
    if (number == 1)
    {
        // Captions of the columns, not of this row: they leave the row's extent alone.
        for (int i = 0; i < 6; ++i)
            b.add(WidgetKind::title, -1, {x + 55 + 50 * i, y - 16, 50, 16}, headers[i], false);
        b.add(WidgetKind::title, -1, {x + 355, y - 16, 60, 16}, "Rate", false);
        // This caption ends at x + 483 while the row itself ends at x + 415. If it counted, the
        // next field would start at 483 instead of below its caption at 415.
        b.add(WidgetKind::title, -1, {x + 415, y - 16, 68, 16}, "Clock Rate", false);
    }
    b.add(WidgetKind::title, -1, {x, y, 55, 16}, formatted("Digital In %d", number));
    for (int i = 0; i < 6; ++i)
        b.add(WidgetKind::value, subs[i], {x + 55 + 50 * i, y, 48, 16});
    b.add(WidgetKind::value, 0, {x + 355, y, 60, 16});
    b.plan.registers = true;
}

// Works as a chain of id tests with the first match deciding. An id that reaches the end gets its
// name and a value box, so ids without a widget have to be named on the way.
void unsignedControl(Builder& b)
{
    const ControlFacts& c = b.control;
    const uint16_t id = c.controlId;
    const int x = b.left, y = b.top;
    const CardTraits& card = c.card;
    if (id == 4)
    {
        // The same offsets as the meter on an output strip, so the lamp stands exactly above or
        // below it.
        b.add(WidgetKind::vuOverload, 0, {x + (c.shifted ? 19 : 15), y, 13, 14});
        b.plan.registers = true;
        return;
    }
    if (id == 12)
    {
        b.titledValue("Dropout", 39, 36);
        b.plan.registers = true;
        return;
    }
    if (isOneOf(id, {13,  39,  40,  118, 119, 121, 132, 138, 144, 150, 155, 156, 158,
                     169, 175, 181, 187, 258, 259, 260, 261, 262, 263, 264, 265, 267}) ||
        (id >= 213 && id <= 217) || (id >= 248 && id <= 255))
        return;
    if (id == 14)
    {
        b.add(WidgetKind::value, 0, {x - 1, y, 77, 16});
        // A hidden caption over the value, with a sub-index of its own so that it gets a widget
        // id. It does not count, as it takes the same place.
        b.add(WidgetKind::title, 1, {x - 1, y, 77, 16}, {}, false).visible = false;
        return;
    }
    if (id == 17)
    {
        b.valueWithName(75, 68);
        b.plan.registers = true;
        return;
    }
    if (id == 18)
    {
        PlannedWidget& combo = b.titledCombo(c.shortName, 75, 68);
        combo.tooltip = "Sample Clock Rate";
        return;
    }
    if (id == 22)
    {
        b.valueWithName(75, 47);
        // Lamps 12 px apart and 11 wide end at x + 122, the right edge of the 47 px value above
        // them.
        for (int led = 1; led <= 4; ++led)
            b.add(WidgetKind::led, led, {x + 75 + 12 * (led - 1), y + 18, 11, 11});
        b.plan.registers = !c.zephraStrip;
        return;
    }
    if (id == 25)
    {
        // No widget, but 14 px of room. As nothing counted, finish adds no gap and the next
        // control starts at y + 14.
        b.bottom = y + 14;
        return;
    }
    if (isOneOf(id, {26, 27, 28, 30, 31}))
    {
        counterValue(b);
        return;
    }
    if (id == 29)
    {
        if (tesselFamily(card))
        {
            // Puts this value below the counters that follow it when the controls come in id
            // order. Each counter takes 18 px: 30 to 33 are four rows (72), with extended routing
            // 30 to 37 are eight (144), and 38 makes nine (162). It does not count, so those
            // counters still start at this control's own top.
            const int down = card.tesselE50 ? 162 : card.extendedRouting ? 144 : 72;
            b.titledValue(c.name, 70, 68, x, y + down, false);
            b.plan.registers = true;
        }
        else
            counterValue(b);
        return;
    }
    if (id == 32)
    {
        if (tesselFamily(card))
            counterValue(b);
        else
        {
            b.valueWithName(70, 68);
            b.plan.registers = true;
        }
        return;
    }
    if (id == 33)
    {
        counterValue(b);
        // Without extended routing this is the last counter, and the 18 px keep the row free that
        // control 29 may have taken below it.
        b.bottom += card.extendedRouting ? 0 : 18;
        return;
    }
    if (id >= 34 && id <= 38)
    {
        if (!card.extendedRouting)
            return;
        counterValue(b);
        // The same spare row after the last counter on extended routing: 37, or 38 on a card that
        // has it.
        if ((id == 37 && !card.tesselE50) || id == 38)
            b.bottom += 18;
        return;
    }
    if (id == 41)
    {
        b.valueWithName(75, 75);
        b.bottom += 2;
        b.plan.registers = true;
        return;
    }
    if (isOneOf(id, {44, 45, 133, 139, 145, 151, 170, 176, 182, 188, 110, 111}))
    {
        b.valueWithName(75, 75);
        b.plan.registers = true;
        return;
    }
    if (isOneOf(id, {47, 134, 140, 146, 152, 171, 177, 183, 189}))
    {
        if (!c.zephraStrip)
            digitalInStatus(b);
        return;
    }
    if (id == 48)
        return;
    if (isOneOf(id, {59, 63, 67, 71, 75, 81, 87, 93}))
    {
        tesselDigitalInRow(b);
        return;
    }
    if (id >= 99 && id <= 106)
    {
        // Ids run in step with the outputs: 99 is output 1 and 106 is output 8.
        const int number = id - 98;
        b.add(WidgetKind::title, -1, {x, y, 60, 16}, formatted("Digital Out %d", number));
        b.add(WidgetKind::checkBox, 0, {x + 60, y, 50, 16}, "Valid");
        b.add(WidgetKind::checkBox, 1, {x + 110, y, 75, 16}, "Non-PCM").tooltip = "Digital Out Non-Audio";
        b.add(WidgetKind::checkBox, 2, {x + 185, y, 75, 16}, "Emphasis").tooltip = "Digital Out Emphasis";
        return;
    }
    if (id == 116)
    {
        b.titledEdit(c.name, 75, 75);
        b.plan.registers = true;
        return;
    }
    if (id == 117 || id == 154)
    {
        if (c.zephraStrip || c.readValue == 0 || c.readValue == 255)
            return;
        b.valueWithName(75, 75);
        b.plan.registers = true;
        return;
    }
    if (isOneOf(id, {125, 162}))
    {
        b.valueWithName(75, 75);
        b.bottom += 2;
        b.plan.registers = true;
        return;
    }
    if (isOneOf(id, {127, 164}))
    {
        b.titledEdit(c.name, 75, 75);
        return;
    }
    if (isOneOf(id, {135, 141, 147, 153, 172, 178, 184, 190}))
    {
        static constexpr const char* texts[] = {"Digital Out Valid", "Digital Out Non-Audio",
                                                "Digital Out Emphasis"};
        // The sub-index is also the row, 18 px apart, so the order of the texts fixes which check
        // box is which.
        for (int i = 0; i < 3; ++i)
            b.add(WidgetKind::checkBox, i, {x, y + 18 * i, 160, 16}, texts[i]);
        return;
    }
    if (id == 256 || id == 266)
        return; // menu items only
    b.valueWithName(75, 75);
}

void sourceButton(Builder& b, int dx, const std::string& tooltip)
{
    b.add(WidgetKind::sourceButton, 0, {b.left + dx, b.top, 32, 17}, b.control.controlId == 3 ? "02" : "01")
        .tooltip = tooltip;
}

void muxControl(Builder& b)
{
    const ControlFacts& c = b.control;
    const uint16_t id = c.controlId;
    const int x = b.left, y = b.top;
    char tip[200];
    switch (id)
    {
    case 1:
        sourceButton(b, 3, c.name);
        return;
    case 2:
        std::snprintf(tip, sizeof tip, "%s - Hold the CTRL key down to set the input sources sequentially.",
                      c.name.c_str());
        sourceButton(b, 2, tip);
        return;
    case 3:
        // The 17 px button of control 2 and the 2 px gap moved the cursor 19 px down, which is
        // taken back here. That button ends at x + 34, so this one leaves 8 px between them.
        std::snprintf(tip, sizeof tip, "%s - Hold CTRL down to set the input sources sequentially.",
                      c.name.c_str());
        // Beside control 2's button, on the same row.
        b.add(WidgetKind::sourceButton, 0, {x + 42, y - 19, 32, 17}, "02").tooltip = tip;
        return;
    case 11:
        b.titledCombo("Depth", 29, 46);
        return;
    case 16:
        if (c.zephraStrip)
            b.titledCombo(c.name, 75, 75);
        else
        {
            b.valueWithName(75, 68);
            b.plan.registers = true;
        }
        return;
    case 24:
    {
        // Counts the buttons actually placed, so a skipped item leaves no hole. On a pico card
        // item 5 lands in row 4, at y + 72, but keeps 5 as its item.
        int row = 0;
        for (size_t item = 0; item < c.itemTexts.size(); ++item)
        {
            if (c.card.pico && item == 4)
                continue;
            // Widget ids have room for sub-indices 0 to 15, so later items share 15 and just
            // `item` tells them apart.
            PlannedWidget& button =
                b.add(WidgetKind::radioButton, static_cast<int>(std::min<size_t>(item, 15)),
                      {x, y + 18 * row, 70, 16}, c.itemTexts[item]);
            button.item = static_cast<int>(item);
            ++row;
        }
        return;
    }
    case 42:
        b.titledCombo(c.name, 75, 95);
        return;
    case 43:
        b.titledCombo(c.name, 75, 95).tooltip = srcModeTooltip;
        return;
    case 49:
    case 113:
    case 115:
    {
        PlannedWidget& combo = b.titledCombo(c.name, 75, 75);
        if (id == 113)
            combo.tooltip = "LTC Out Frame Rate";
        return;
    }
    default:
        break;
    }
    if (isOneOf(id, {130, 136, 142, 148, 167, 173, 179, 185}))
    {
        b.titledCombo(c.name, 75, 95);
        return;
    }
    if (isOneOf(id, {131, 137, 143, 149, 168, 174, 180, 186}))
    {
        // The comma puts both steps under the condition: a caption across the full width, then the
        // top moved down so the list goes below it. `rowTop` keeps the old top, so the row
        // includes the caption.
        if (id == 131)
            b.add(WidgetKind::title, -1, {x, y, 170, 16}, c.name), b.top += 18;
        b.titledCombo(c.name, 75, 95).tooltip = srcModeTooltip;
        return;
    }
    if (id >= 52 && id <= 57)
    {
        b.titledCombo(c.name, 90, 60);
        return;
    }
    if ((id >= 193 && id <= 196) || id == 224 || id == 241)
        return;
    if (id >= 197 && id <= 204)
    {
        b.titledCombo(c.name, 110, 60);
        return;
    }
    b.titledCombo(c.name, 75, 75);
}

// The fields of a digital input's row that follow its status: rate, converter switch and ratio,
// each right of the control before it.
bool rowField(Builder& b)
{
    const ControlFacts& c = b.control;
    const uint16_t id = c.controlId;
    const WidgetRect& p = b.previous;
    const int y = p.y;
    // Type and id must both match, since an id alone does not identify a control here. Returning
    // before the builder is touched leaves it fit for the normal handlers.
    const bool inRow =
        (isOneOf(id, {60, 64, 68, 72, 76, 82, 88, 94, 62, 66, 70, 74, 80, 86, 92, 98, 78, 84, 90, 96}) &&
         c.controlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED) ||
        (isOneOf(id, {61, 65, 69, 73, 79, 85, 91, 97, 77, 83, 89, 95}) &&
         c.controlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN);
    if (!inRow)
        return false;
    // The extent starts as that of the row so far, so the new field extends it and the next one
    // can attach to its right edge.
    b.rowTop = y;
    b.right = p.right();
    b.bottom = p.bottom();
    if (isOneOf(id, {60, 64, 68, 72, 76, 82, 88, 94}) && c.controlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
    {
        b.add(WidgetKind::value, 0, {p.right(), y, 68, 16});
        b.plan.registers = true;
        return true;
    }
    if (isOneOf(id, {61, 65, 69, 73, 79, 85, 91, 97}) && c.controlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN)
    {
        const int x = p.right() + 20;
        // Just the first row of a group (61, 62, 77 and 78) adds the column captions, above the
        // row; later rows stand under them. They are 16 px high in one group and 28 px in the
        // other.
        if (id == 61)
            b.add(WidgetKind::title, -1, {x - 20, y - 16, 55, 16}, "SRC Enable");
        b.add(WidgetKind::checkBox, 0, {x, y + 1, 14, 13}).tooltip = srcEnableTooltip;
        return true;
    }
    if (isOneOf(id, {77, 83, 89, 95}) && c.controlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN)
    {
        const int x = p.right() + 12;
        if (id == 77)
            b.add(WidgetKind::title, -1, {x - 12, y - 28, 37, 28}, c.name);
        b.add(WidgetKind::checkBox, 0, {x, y, 13, 16}).tooltip = srcEnableTooltip;
        return true;
    }
    if (isOneOf(id, {62, 66, 70, 74, 80, 86, 92, 98, 78, 84, 90, 96}) &&
        c.controlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
    {
        const bool spaced = isOneOf(id, {78, 84, 90, 96});
        const int x = p.right() + (spaced ? 2 : 0);
        if (id == 62)
            b.add(WidgetKind::title, -1, {x, y - 16, 68, 16}, c.name);
        if (id == 78)
            b.add(WidgetKind::title, -1, {x, y - 28, 68, 28}, c.name);
        b.add(WidgetKind::value, 0, {x, y, 68, 16});
        b.plan.registers = true;
        return true;
    }
    return false;
}

} // namespace

ControlPlan planControl(const ControlFacts& control, int left, int top, const WidgetRect& previous)
{
    Builder b(control, left, top, previous);
    const uint32_t type = control.controlType;
    // Tried first, because the other handlers do not know these ids and would give them a default
    // value box or check box on a line of their own.
    if (rowField(b))
    {
        ControlPlan plan = b.finish();
        // A field beside the row takes no height of its own. The next control starts 2 px below
        // the row, and never above the top this one was given.
        plan.bottom = std::max(previous.bottom() + 2, top);
        return plan;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_PEAKMETER)
        peakMeter(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_BOOLEAN)
        booleanControl(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_MUTE)
        muteControl(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
        unsignedControl(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_SLIDER)
        b.add(WidgetKind::value, 0, {left, top, 44, 28}, control.name);
    else if (type == MIXERCONTROL_CONTROLTYPE_VOLUME)
    {
        if (control.lineKind == LineKind::playMixSource)
            playMixTrackBar(b, 139);
        else if (!onPlay(control))
            faderGroup(b, 0, 139, {});
    }
    else if (type == levelFaderType)
    {
        if (control.lineKind == LineKind::playMixSource)
            playMixTrackBar(b, 100);
        else if (control.lineKind == LineKind::monitorSource)
            for (int channel = 0; channel < std::max(1, std::min(control.channels, 2)); ++channel)
            {
                PlannedWidget& box =
                    b.add(WidgetKind::faderValue, channel, {left + 25 * channel, top, 24, 14});
                box.channel = channel;
                const bool play = control.lineId > 67;
                const int number = 2 * (static_cast<int>(control.lineId) - (play ? 68 : 52)) + channel + 1;
                char tip[96];
                std::snprintf(tip, sizeof tip, play ? "Play %02d %s" : "Record %02d %s", number,
                              control.name.c_str());
                box.tooltip = tip;
            }
        else if (!onPlay(control))
            faderGroup(b, 0, 100, {24, 48, 72});
    }
    else if (type == MIXERCONTROL_CONTROLTYPE_MUX)
        muxControl(b);
    // A type matched by no branch arrives here with nothing added, so its plan is empty and ends
    // at (left, top).
    return b.finish();
}

} // namespace orva::legacy::lines
