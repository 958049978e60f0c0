/*
 * Turns the facts of one driver control into a list of positioned widgets, without creating a
 * window. planControl sets a Builder at the given corner, first tries the fields that continue the
 * previous control's row, then chooses by control type; boolean, unsigned and multiplexer controls
 * go on through a table from control id to layout function. The layouts add widgets to the
 * Builder, which tracks their extent, and finish turns that into the next starting point and the
 * row. Controls have to be planned in display order, since several layouts place themselves
 * against the control before them.
 */
#include "orva/legacy/lines/ControlWidgets.h"

#include "CardRules.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/platform/MultimediaMixer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

namespace orva::legacy::lines
{
namespace
{

using namespace card;

// Shared by the meters, their scales and the faders, so that a fader beside a meter covers the
// same height.
constexpr int meterHeight = 143;

// The pattern must take exactly one int. Text beyond 63 characters is cut, and the result stays
// terminated.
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
    // The extent starts as an empty box at the origin, so a layout that adds nothing ends where it
    // began. The facts are held by reference and must outlive the Builder.
    Builder(const ControlFacts& control_, int left_, int top_, const WidgetRect& previous_)
        : control(control_), left(left_), top(top_), previous(previous_)
    {
        right = left;
        bottom = top;
        rowTop = top;
    }

    // Appends a widget whose tooltip starts as the control's name; callers change further fields
    // through the returned reference. That reference points into the vector, so it holds only
    // until the next add. With counts false the widget is planned but moves neither the extent nor
    // the start of the next control.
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
        // With a caption the value starts where the caption ends: a title width of 75 at x 10 puts
        // the value at 85. Without one it starts at x itself and titleWidth goes unused.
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
        // The caption sits 4 px lower, which roughly centres its 16 px against the 23 px box.
        // Unlike in titledValue, it is added even when the text is empty.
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
        // A layout may move bottom without adding a widget, as firstFrequencyCounter does; the row
        // then has that height and no width.
        if (plan.widgets.empty())
            return {left, top, 0, bottom - top};
        return {left, rowTop, right - left, bottom - rowTop};
    }
    int rowTop = 0;
    // Set by the first widget that counts. A plan whose widgets were all added with counts false,
    // such as the faders, therefore takes no room.
    bool counted = false;

    // Turns the extent into the result and moves the plan out, so it can be called just once per
    // Builder. Counted widgets get 2 px of spacing: a 16 px value at top 100 gives bottom 118, the
    // 18 px row step that other layouts use as well.
    ControlPlan finish(int extraBelow = 0)
    {
        const bool any = counted;
        plan.right = any ? right + 2 : left;
        plan.bottom = (any ? bottom + 2 : bottom) + extraBelow;
        // Has to precede the move, because rowOf looks at plan.widgets.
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

// Walks x rightwards from the first meter. A stereo record line at left 0 gets a meter from 12 to
// 25, a scale from 30 to 47 and the second meter from 52 to 65. Sub-indices 0 and 1 are the meters
// of the two channels, 2 and 3 the scales. A play line gets nothing and is not registered for the
// poll.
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
    // A meter laid at top 100 ends its plan at 245. From there this gives a box at 86 and a fader
    // at 100, level with the meter.
    const int y = b.top - 159;
    // Even a control that reports no channels gets one fader; more than two are cut to two.
    const int channels = std::max(1, std::min(c.channels, 2));
    for (int channel = 0; channel < channels; ++channel)
    {
        const int cx = x + channel * 20;
        // Even sub-indices are faders and odd ones their value boxes: channel 1 gets fader 2 and
        // box 3. Neither counts, since they stand above the running top. The box must be filled in
        // before the fader is added, as that add can move it in memory.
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

void playMixTrackBar(Builder& b, int maximum)
{
    // Starts 2 px above the running top but leaves the row's y at that top, which muteControl
    // relies on when it places its button.
    PlannedWidget& bar = b.add(WidgetKind::trackBar, 1, {b.left + 2, b.top - 2, 51, 18});
    bar.maximum = maximum;
}

// One layout of a control by its id; ids without one take their type's default.
using Layout = void (*)(Builder&);

// Built by chained calls, each returning the table, and only read afterwards. When two calls cover
// the same id the later one wins, so the order of a chain matters.
class LayoutTable
{
public:
    explicit LayoutTable(Layout fallback_) : fallback(fallback_) {}

    LayoutTable& set(std::initializer_list<uint16_t> ids, Layout layout)
    {
        return set(std::span<const uint16_t>(ids.begin(), ids.size()), layout);
    }
    // Indexes without a check, so the ids must be below controlCount; the bounds test in lay
    // covers lookups only.
    LayoutTable& set(std::span<const uint16_t> ids, Layout layout)
    {
        for (uint16_t id : ids)
            byId[id] = layout;
        return *this;
    }
    // Includes last, and with it each id in between, whether or not the call names it.
    LayoutTable& setRange(uint16_t first, uint16_t last, Layout layout)
    {
        for (uint16_t id = first; id <= last; ++id)
            byId[id] = layout;
        return *this;
    }

    void lay(Builder& b) const
    {
        const uint16_t id = b.control.controlId;
        // An id past the table or with an empty slot takes the fallback, so a control without an
        // entry still gets the plain widget of its type.
        const Layout layout = id < byId.size() && byId[id] != nullptr ? byId[id] : fallback;
        layout(b);
    }

private:
    std::array<Layout, controlCount> byId{};
    Layout fallback;
};

// Menu items only, or shown nowhere.
void noWidgets(Builder&) {}

// Without an entry in the table, the fallback would give these ids a check box.
constexpr uint16_t booleanWithoutWidgets[] = {CONTROL_WIDEWIREIN,
                                              CONTROL_WIDEWIREOUT,
                                              CONTROL_DIGITALIN_MUTE_ON_ERROR,
                                              CONTROL_SYNCIN_NTSC,
                                              CONTROL_OL1_ADAT_IN1_LOCK,
                                              CONTROL_OL1_ADAT_IN2_LOCK,
                                              CONTROL_OL2_ADAT_IN1_LOCK,
                                              CONTROL_OL2_ADAT_IN2_LOCK,
                                              CONTROL_AD_RECALIBRATE,
                                              CONTROL_DA_RECALIBRATE,
                                              CONTROL_GPOUT,
                                              CONTROL_MONITOR_OFF_PLAY,
                                              CONTROL_MONITOR_ON_RECORD,
                                              CONTROL_DRV_BOOLEAN_1,
                                              CONTROL_DRV_BOOLEAN_2,
                                              CONTROL_DRV_CARDID,
                                              CONTROL_DRV_PCICTL,
                                              CONTROL_TRUELOCK_ENABLE};

// The fallback for unsigned controls would show these as a name and a value.
constexpr uint16_t unsignedWithoutWidgets[] = {
    CONTROL_SAMPLE_COUNT,         CONTROL_FREQUENCY_COUNTER_15, CONTROL_FREQUENCY_COUNTER_16,
    CONTROL_OL1_PCBREV,           CONTROL_OL1_FIRMWAREREV,      CONTROL_OL1_LTMODE,
    CONTROL_OL1_DI1_RATE,         CONTROL_OL1_DI2_RATE,         CONTROL_OL1_DI3_RATE,
    CONTROL_OL1_DI4_RATE,         CONTROL_OL2_PCBREV,           CONTROL_OL2_FIRMWAREREV,
    CONTROL_OL2_LTMODE,           CONTROL_OL2_DI1_RATE,         CONTROL_OL2_DI2_RATE,
    CONTROL_OL2_DI3_RATE,         CONTROL_OL2_DI4_RATE,         CONTROL_DRV_DEV1_NUMCHANNELS,
    CONTROL_DRV_BOOLEAN_1,        CONTROL_DRV_BOOLEAN_2,        CONTROL_DRV_PCIE_HWBUFFERSIZE,
    CONTROL_DRV_CARDID,           CONTROL_DRV_PCICTL,           CONTROL_FAST_SHARED_CONTROLS,
    CONTROL_SLOW_SHARED_CONTROLS, CONTROL_MIXER_SAVE_SCENE,     CONTROL_DIGITALOUT_STATUS,
    CONTROL_DRV_ASIO_BUFFERSIZE,  CONTROL_MIXER_RESTORE_SCENE};

// Dither, monitor and phase: a button per record channel (dither only), one on an output (not
// phase), none on play lines and play-mix sources.
void lineSwitch(Builder& b)
{
    const ControlFacts& c = b.control;
    const uint16_t id = c.controlId;
    const int x = b.left, y = b.top;
    if (onRecord(c))
    {
        // Two channels give buttons at x and x + 40, each 36 px wide, so 4 px stay free between
        // them.
        if (id == CONTROL_DITHER)
            for (int channel = 0; channel < std::max(1, std::min(c.channels, 2)); ++channel)
                b.add(WidgetKind::pushButton, channel, {x + 40 * channel, y, 36, 17}, c.name).channel =
                    channel;
        return;
    }
    if (onPlay(c) || c.lineKind == LineKind::playMixSource)
        return;
    if (onOutput(c))
    {
        if (id != CONTROL_PHASE)
            b.add(WidgetKind::pushButton, 0, {x, y, 47, 17}, c.name);
        return;
    }
    b.add(WidgetKind::pushButton, 0, {x, y, 44, 19}, c.name);
}

const LayoutTable& booleanLayouts()
{
    // Built on the first call and kept. The chain works on a temporary and returns a reference to
    // it, from which the table is copied before the temporary ends. The lambdas capture nothing,
    // which is what lets them convert to Layout.
    static const LayoutTable table =
        LayoutTable(
            [](Builder& b) {
                b.add(WidgetKind::checkBox, 0, {b.left, b.top, 140, 16}, b.control.name);
            })
            .set({CONTROL_DITHER, CONTROL_MONITOR, CONTROL_PHASE}, lineSwitch)
            .set(
                {CONTROL_CLOCKRATE_LOCK},
                [](Builder& b) {
                    b.add(WidgetKind::checkBox, 0, {b.left, b.top, 90, 16}, b.control.name).textOnLeft = true;
                })
            .set(booleanWithoutWidgets, noWidgets)
            .set(advancedMenuSwitches, noWidgets)
            .set({CONTROL_LTCIN_LOCKED, CONTROL_LTCIN_DROPFRAME},
                 [](Builder& b)
                 {
                     b.add(WidgetKind::title, -1, {b.left, b.top, 75, 16}, b.control.name);
                     b.add(WidgetKind::led, 0, {b.left + 75, b.top + 1, 14, 14});
                     b.plan.registers = true;
                 })
            .set({CONTROL_LTCIN_DIRECTION},
                 [](Builder& b)
                 {
                     const int x = b.left, y = b.top;
                     b.add(WidgetKind::title, -1, {x, y + 2, 75, 16}, b.control.name);
                     // One caption serves both lamps, so each carries its direction in its own
                     // text.
                     b.add(WidgetKind::led, 0, {x + 75, y + 1, 14, 14}).text = "reverse";
                     b.add(WidgetKind::led, 1, {x + 95, y + 1, 14, 14}).text = "forward";
                     b.plan.registers = true;
                 })
            .set({CONTROL_OL1_ADAT_CUEPOINT_ENABLE, CONTROL_OL2_ADAT_CUEPOINT_ENABLE},
                 [](Builder& b) {
                     b.add(WidgetKind::checkBox, 0, {b.left + 50, b.top, 100, 16}, b.control.name);
                 })
            .set({CONTROL_ADDA_RECALIBRATE},
                 [](Builder& b) {
                     b.add(WidgetKind::pushButton, 0, {b.left, b.top, 140, 19}, b.control.name);
                 });
    return table;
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
        // The 17 px button takes just the first character of the name, or M when the name is
        // empty.
        const std::string letter = c.name.empty() ? std::string("M") : c.name.substr(0, 1);
        // 19 px above the track bar before it, right of the source button.
        const int barTop = b.previous.height > 0 ? b.previous.y : y;
        // The button of CONTROL_SOURCE spans left + 3 to left + 35, so this one starts just past
        // it and ends at left + 53, flush with the track bar. It does not count, as it lies above
        // the running top.
        b.add(WidgetKind::pushButton, 0, {x + 36, barTop - 19, 17, 17}, letter, false);
        return;
    }
    b.add(WidgetKind::pushButton, 0, {x, y, 44, 19}, c.name);
}

// A frequency-counter value: a blank 15-wide caption 55 px right, then the value.
void counterValue(Builder& b, int yOffset = 0, bool counts = true)
{
    // The empty title adds no caption and its width is not used, so the value stands at left + 70.
    // That is the column in which polledValue<70, 68> puts its value, which keeps the counters
    // aligned.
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
    // Listed in display order, two per row. The second number is the widget's sub-index and does
    // not follow the position; sub-index 0 is the mode value above the lamps.
    static constexpr Led leds[] = {{"Lock", 4},      {"Validity", 5}, {"Copyright", 2},  {"Original", 3},
                                   {"Non Audio", 1}, {"Parity", 7},   {"Confidence", 6}, {"Biphase", 8},
                                   {"CS CRC", 9},    {"Q CRC", 10}};
    for (int i = 0; i < 10; ++i)
    {
        // Index 5, Parity, falls in the right column of the third lamp row, at x + 84 and y + 50.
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
    static constexpr uint16_t rowIds[] = {CONTROL_DIGITALIN1_STATUS, CONTROL_DIGITALIN2_STATUS,
                                          CONTROL_DIGITALIN3_STATUS, CONTROL_DIGITALIN4_STATUS,
                                          CONTROL_DIGITALIN5_STATUS, CONTROL_DIGITALIN6_STATUS,
                                          CONTROL_DIGITALIN7_STATUS, CONTROL_DIGITALIN8_STATUS};
    int number = 1;
    for (int i = 0; i < 8; ++i)
        if (rowIds[i] == c.controlId)
            number = i + 1;
    const int x = b.left;
    // The first row leaves room for the column captions above it; the others follow on.
    const int y = number == 1 ? b.top + 18 : b.top;
    // The fields that follow take their y from this row, so it must start at the values and not at
    // the captions. With top at 100 the first row starts at 118 and its captions at 102.
    b.rowTop = y;
    static constexpr const char* headers[] = {"Lock", "Validity", "Parity", "CS CRC", "Type", "Emphasis"};
    static constexpr int subs[] = {4, 5, 7, 9, 1, 11};
    if (number == 1)
    {
        // Captions of the columns, not of this row: they leave the row's extent alone.
        for (int i = 0; i < 6; ++i)
            b.add(WidgetKind::title, -1, {x + 55 + 50 * i, y - 16, 50, 16}, headers[i], false);
        // The last caption reaches left + 483. If the captions counted, the rate field, which
        // starts at the row's right edge, would move away from left + 415, where its caption
        // stands.
        b.add(WidgetKind::title, -1, {x + 355, y - 16, 60, 16}, "Rate", false);
        b.add(WidgetKind::title, -1, {x + 415, y - 16, 68, 16}, "Clock Rate", false);
    }
    b.add(WidgetKind::title, -1, {x, y, 55, 16}, formatted("Digital In %d", number));
    for (int i = 0; i < 6; ++i)
        b.add(WidgetKind::value, subs[i], {x + 55 + 50 * i, y, 48, 16});
    // Ends at left + 415 and so sets the right edge from which rateField goes on.
    b.add(WidgetKind::value, 0, {x + 355, y, 60, 16});
    b.plan.registers = true;
}

// A value with the control's name before it, fed by the poll.
template <int titleWidth, int valueWidth> void polledValue(Builder& b)
{
    b.valueWithName(titleWidth, valueWidth);
    b.plan.registers = true;
}

void digitalOutRow(Builder& b)
{
    const int x = b.left, y = b.top;
    // Relies on the status ids being consecutive, as the setRange call that selects this layout
    // does too.
    const int number = b.control.controlId - CONTROL_DIGITALOUT1_STATUS + 1;
    b.add(WidgetKind::title, -1, {x, y, 60, 16}, formatted("Digital Out %d", number));
    b.add(WidgetKind::checkBox, 0, {x + 60, y, 50, 16}, "Valid");
    b.add(WidgetKind::checkBox, 1, {x + 110, y, 75, 16}, "Non-PCM").tooltip = "Digital Out Non-Audio";
    b.add(WidgetKind::checkBox, 2, {x + 185, y, 75, 16}, "Emphasis").tooltip = "Digital Out Emphasis";
}

// The frequency counters below the first: where each goes depends on the card.
void frequencyCounter(Builder& b)
{
    const ControlFacts& c = b.control;
    const CardTraits& card = c.card;
    switch (c.controlId)
    {
    case CONTROL_FREQUENCY_COUNTER_5:
        if (tesselFamily(card))
        {
            // The offsets are 4, 8 or 9 rows of 18 px. The widgets do not count, so the next
            // control still starts at this one's top.
            const int down = card.tesselE50 ? 162 : card.extendedRouting ? 144 : 72;
            b.titledValue(c.name, 70, 68, b.left, b.top + down, false);
            b.plan.registers = true;
        }
        else
            counterValue(b);
        return;
    case CONTROL_FREQUENCY_COUNTER_8:
        if (tesselFamily(card))
            counterValue(b);
        else
            polledValue<70, 68>(b);
        return;
    case CONTROL_FREQUENCY_COUNTER_9:
        counterValue(b);
        // Leaves an empty row after the counters, unless extended routing lets counters 10 to 14
        // follow.
        b.bottom += card.extendedRouting ? 0 : 18;
        return;
    default:
        break;
    }
    // Counters 10 to 14 exist under extended routing only.
    if (!card.extendedRouting)
        return;
    counterValue(b);
    // With extended routing the empty row comes after counter 14, and after counter 13 too unless
    // the card is a tesselE50.
    if ((c.controlId == CONTROL_FREQUENCY_COUNTER_13 && !card.tesselE50) ||
        c.controlId == CONTROL_FREQUENCY_COUNTER_14)
        b.bottom += 18;
}

void overloadLamp(Builder& b)
{
    // The same offsets as for the meter on an output line, 19 or 15, and the same width of 13, so
    // lamp and meter share a column.
    b.add(WidgetKind::vuOverload, 0, {b.left + (b.control.shifted ? 19 : 15), b.top, 13, 14});
    b.plan.registers = true;
}

void dropoutCount(Builder& b)
{
    b.titledValue("Dropout", 39, 36);
    b.plan.registers = true;
}

// The format's value, and a hidden caption of the same place.
void sampleFormat(Builder& b)
{
    b.add(WidgetKind::value, 0, {b.left - 1, b.top, 77, 16});
    // Sub-index 1 gives this caption a widget id of its own, unlike the usual -1. It repeats the
    // value's place, so it does not count.
    b.add(WidgetKind::title, 1, {b.left - 1, b.top, 77, 16}, {}, false).visible = false;
}

void clockRateChoice(Builder& b)
{
    b.titledCombo(b.control.shortName, 75, 68).tooltip = "Sample Clock Rate";
}

// The locking status with its four lamps below (fed by the poll except on the converter strip).
void trueLockStatus(Builder& b)
{
    b.valueWithName(75, 47);
    // Four 11 px lamps at 12 px steps span left + 75 to left + 122, exactly the width of the value
    // above them. They take sub-indices 1 to 4, as the value holds 0.
    for (int led = 1; led <= 4; ++led)
        b.add(WidgetKind::led, led, {b.left + 75 + 12 * (led - 1), b.top + 18, 11, 11});
    b.plan.registers = !b.control.zephraStrip;
}

// The first counter has no field: it only leaves a row.
void firstFrequencyCounter(Builder& b)
{
    // No widget is added, so finish puts no 2 px of spacing after it and the next control starts
    // at top + 14.
    b.bottom = b.top + 14;
}

void plainFrequencyCounter(Builder& b)
{
    counterValue(b);
}

// A polled value with a little more room below it.
void spacedPolledValue(Builder& b)
{
    polledValue<75, 75>(b);
    // Moves the start of the next control from top + 18 to top + 20.
    b.bottom += 2;
}

// The converter strip shows no digital input status.
void digitalInStatusOffConverter(Builder& b)
{
    // On the converter strip nothing is added, so the next control takes this one's place.
    if (!b.control.zephraStrip)
        digitalInStatus(b);
}

void ltcOutPosition(Builder& b)
{
    b.titledEdit(b.control.name, 75, 75);
    b.plan.registers = true;
}

// A module id shows only while the port carries a module.
void olinkModuleId(Builder& b)
{
    const ControlFacts& c = b.control;
    // The value is the one read at creation, so a module id that changes later shows only in a new
    // plan.
    if (!c.zephraStrip && c.readValue != 0 && c.readValue != 255)
        polledValue<75, 75>(b);
}

void olinkCuePoint(Builder& b)
{
    b.titledEdit(b.control.name, 75, 75);
}

void olinkDigitalOutChecks(Builder& b)
{
    static constexpr const char* texts[] = {"Digital Out Valid", "Digital Out Non-Audio",
                                            "Digital Out Emphasis"};
    // Sub-indices 0 to 2 mean valid, non-audio and emphasis, in the same order as in
    // digitalOutRow.
    for (int i = 0; i < 3; ++i)
        b.add(WidgetKind::checkBox, i, {b.left, b.top + 18 * i, 160, 16}, texts[i]);
}

const LayoutTable& unsignedLayouts()
{
    // The fallback shows name and value but leaves registers false, so an id whose value must
    // follow the poll needs an entry of its own. Layouts that pick by strip or card, such as
    // olinkModuleId and frequencyCounter, do so when laid, since this one table serves each strip
    // and card.
    static const LayoutTable table =
        LayoutTable([](Builder& b) { b.valueWithName(75, 75); })
            .set(unsignedWithoutWidgets, noWidgets)
            .setRange(CONTROL_IDENTIFY, CONTROL_SETTINGS_STORE_COUNT, noWidgets)
            .setRange(CONTROL_DEVICEID, CONTROL_DRV_DATE, noWidgets)
            .set({CONTROL_SRC_RATIO, CONTROL_DIGITALIN_RATE, CONTROL_OL1_DI1_SRC_RATIO,
                  CONTROL_OL1_DI2_SRC_RATIO, CONTROL_OL1_DI3_SRC_RATIO, CONTROL_OL1_DI4_SRC_RATIO,
                  CONTROL_OL2_DI1_SRC_RATIO, CONTROL_OL2_DI2_SRC_RATIO, CONTROL_OL2_DI3_SRC_RATIO,
                  CONTROL_OL2_DI4_SRC_RATIO, CONTROL_LTCIN_FRAMERATE, CONTROL_LTCIN_POSITION},
                 polledValue<75, 75>)
            .set({CONTROL_OVERLOAD}, overloadLamp)
            .set({CONTROL_OVERRUN_COUNT}, dropoutCount)
            .set({CONTROL_SAMPLE_FORMAT}, sampleFormat)
            .set({CONTROL_CLOCKRATE}, polledValue<75, 68>)
            .set({CONTROL_CLOCKRATE_SELECT}, clockRateChoice)
            .set({CONTROL_TRUELOCK_STATUS}, trueLockStatus)
            .set({CONTROL_FREQUENCY_COUNTER_1}, firstFrequencyCounter)
            .set({CONTROL_FREQUENCY_COUNTER_2, CONTROL_FREQUENCY_COUNTER_3, CONTROL_FREQUENCY_COUNTER_4,
                  CONTROL_FREQUENCY_COUNTER_6, CONTROL_FREQUENCY_COUNTER_7},
                 plainFrequencyCounter)
            .set({CONTROL_FREQUENCY_COUNTER_5, CONTROL_FREQUENCY_COUNTER_8, CONTROL_FREQUENCY_COUNTER_9},
                 frequencyCounter)
            .setRange(CONTROL_FREQUENCY_COUNTER_10, CONTROL_FREQUENCY_COUNTER_14, frequencyCounter)
            .set({CONTROL_AES50_STATUS, CONTROL_OL1_ADAT_POSITION, CONTROL_OL2_ADAT_POSITION},
                 spacedPolledValue)
            .set({CONTROL_DIGITALIN_STATUS, CONTROL_OL1_DI1_STATUS, CONTROL_OL1_DI2_STATUS,
                  CONTROL_OL1_DI3_STATUS, CONTROL_OL1_DI4_STATUS, CONTROL_OL2_DI1_STATUS,
                  CONTROL_OL2_DI2_STATUS, CONTROL_OL2_DI3_STATUS, CONTROL_OL2_DI4_STATUS},
                 digitalInStatusOffConverter)
            .set({CONTROL_DIGITALIN1_STATUS, CONTROL_DIGITALIN2_STATUS, CONTROL_DIGITALIN3_STATUS,
                  CONTROL_DIGITALIN4_STATUS, CONTROL_DIGITALIN5_STATUS, CONTROL_DIGITALIN6_STATUS,
                  CONTROL_DIGITALIN7_STATUS, CONTROL_DIGITALIN8_STATUS},
                 tesselDigitalInRow)
            .setRange(CONTROL_DIGITALOUT1_STATUS, CONTROL_DIGITALOUT8_STATUS, digitalOutRow)
            .set({CONTROL_LTCOUT_POSITION}, ltcOutPosition)
            .set({CONTROL_OL1_DEVICEID, CONTROL_OL2_DEVICEID}, olinkModuleId)
            .set({CONTROL_OL1_ADAT_CUEPOINT, CONTROL_OL2_ADAT_CUEPOINT}, olinkCuePoint)
            .set({CONTROL_OL1_DO1_STATUS, CONTROL_OL1_DO2_STATUS, CONTROL_OL1_DO3_STATUS,
                  CONTROL_OL1_DO4_STATUS, CONTROL_OL2_DO1_STATUS, CONTROL_OL2_DO2_STATUS,
                  CONTROL_OL2_DO3_STATUS, CONTROL_OL2_DO4_STATUS},
                 olinkDigitalOutChecks);
    return table;
}

void sourceButton(Builder& b, int dx, const std::string& tooltip)
{
    b.add(WidgetKind::sourceButton, 0, {b.left + dx, b.top, 32, 17},
          b.control.controlId == CONTROL_SOURCE_RIGHT ? "02" : "01")
        .tooltip = tooltip;
}

std::string sourceTooltip(const char* pattern, const std::string& name)
{
    // Cuts the text at 199 characters. The pattern must hold exactly one %s, which takes the name.
    char tip[200];
    std::snprintf(tip, sizeof tip, pattern, name.c_str());
    return tip;
}

// The preferred clock source: a push button per item, one below the other (the Pico has no fifth).
void clockSourceButtons(Builder& b)
{
    const ControlFacts& c = b.control;
    // Counted apart from the item, so a skipped item leaves no gap: on a Pico, item 5 lands in row
    // 4, at top + 72.
    int row = 0;
    for (size_t item = 0; item < c.itemTexts.size(); ++item)
    {
        if (c.card.pico && item == 4)
            continue;
        // The sub-index is capped at 15, the highest a widget id has room for.
        PlannedWidget& button = b.add(WidgetKind::radioButton, static_cast<int>(std::min<size_t>(item, 15)),
                                      {b.left, b.top + 18 * row, 70, 16}, c.itemTexts[item]);
        // Keeps the true multiplexer index, which can differ from both the row and the capped
        // sub-index.
        button.item = static_cast<int>(item);
        ++row;
    }
}

template <int titleWidth, int comboWidth> void namedCombo(Builder& b)
{
    b.titledCombo(b.control.name, titleWidth, comboWidth);
}

void rateConverterMode(Builder& b)
{
    b.titledCombo(b.control.name, 75, 95).tooltip = srcModeTooltip;
}

const LayoutTable& muxLayouts()
{
    static const LayoutTable table =
        LayoutTable(namedCombo<75, 75>)
            .set({CONTROL_SOURCE}, [](Builder& b) { sourceButton(b, 3, b.control.name); })
            .set({CONTROL_SOURCE_LEFT},
                 [](Builder& b)
                 {
                     sourceButton(
                         b, 2,
                         sourceTooltip("%s - Hold the CTRL key down to set the input sources sequentially.",
                                       b.control.name));
                 })
            // Beside the left source's button, on the same row.
            .set({CONTROL_SOURCE_RIGHT},
                 [](Builder& b)
                 {
                     // The left button is 17 px high and ends its plan 19 px below its top, so
                     // going up 19 puts both on one row: left + 2 to left + 34, then left + 42 to
                     // left + 74.
                     b.add(WidgetKind::sourceButton, 0, {b.left + 42, b.top - 19, 32, 17}, "02").tooltip =
                         sourceTooltip("%s - Hold CTRL down to set the input sources sequentially.",
                                       b.control.name);
                 })
            .set({CONTROL_DITHER_DEPTH}, [](Builder& b) { b.titledCombo("Depth", 29, 46); })
            .set({CONTROL_CLOCKSOURCE},
                 [](Builder& b)
                 {
                     // Only the converter strip offers the source as a list; elsewhere it is a
                     // value that the poll updates.
                     if (b.control.zephraStrip)
                         b.titledCombo(b.control.name, 75, 75);
                     else
                         polledValue<75, 68>(b);
                 })
            .set({CONTROL_CLOCKSOURCE_PREFERRED}, clockSourceButtons)
            .set({CONTROL_DIGITAL_FORMAT, CONTROL_OL1_D1_FORMAT, CONTROL_OL1_D2_FORMAT, CONTROL_OL1_D3_FORMAT,
                  CONTROL_OL1_D4_FORMAT, CONTROL_OL2_D1_FORMAT, CONTROL_OL2_D2_FORMAT, CONTROL_OL2_D3_FORMAT,
                  CONTROL_OL2_D4_FORMAT},
                 namedCombo<75, 95>)
            .set({CONTROL_SRC_MODE, CONTROL_OL1_DI2_SRC_MODE, CONTROL_OL1_DI3_SRC_MODE,
                  CONTROL_OL1_DI4_SRC_MODE, CONTROL_OL2_DI1_SRC_MODE, CONTROL_OL2_DI2_SRC_MODE,
                  CONTROL_OL2_DI3_SRC_MODE, CONTROL_OL2_DI4_SRC_MODE},
                 rateConverterMode)
            // The first OLink input's mode carries the section's caption above it.
            .set({CONTROL_OL1_DI1_SRC_MODE},
                 [](Builder& b)
                 {
                     b.add(WidgetKind::title, -1, {b.left, b.top, 170, 16}, b.control.name);
                     // rateConverterMode lays from top, so moving it puts the list below the
                     // caption. rowTop was set in the constructor, so the row still begins at the
                     // caption.
                     b.top += 18;
                     rateConverterMode(b);
                 })
            .set({CONTROL_LTCOUT_FRAMERATE},
                 [](Builder& b) { b.titledCombo(b.control.name, 75, 75).tooltip = "LTC Out Frame Rate"; })
            .setRange(CONTROL_AIN12_TRIM, CONTROL_AOUT56_TRIM, namedCombo<90, 60>)
            .setRange(CONTROL_FP_METER_SOURCE, CONTROL_FP_TRIM, noWidgets)
            .set({CONTROL_DITHER_TYPE, CONTROL_MTC_SOURCE}, noWidgets)
            .setRange(CONTROL_TRIM_AIN_1_4, CONTROL_TRIM_AOUT_13_16, namedCombo<110, 60>);
    return table;
}

// The fields of a digital input's row that follow its status: rate, converter switch and ratio,
// each right of the control before it.
constexpr uint16_t digitalInRates[] = {
    CONTROL_DIGITALIN1_RATE, CONTROL_DIGITALIN2_RATE, CONTROL_DIGITALIN3_RATE, CONTROL_DIGITALIN4_RATE,
    CONTROL_DIGITALIN5_RATE, CONTROL_DIGITALIN6_RATE, CONTROL_DIGITALIN7_RATE, CONTROL_DIGITALIN8_RATE};
constexpr uint16_t ioRateConverterSwitches[] = {
    CONTROL_DIO1_SRC_MODE, CONTROL_DIO2_SRC_MODE, CONTROL_DIO3_SRC_MODE, CONTROL_DIO4_SRC_MODE,
    CONTROL_DIO5_SRC_MODE, CONTROL_DIO6_SRC_MODE, CONTROL_DIO7_SRC_MODE, CONTROL_DIO8_SRC_MODE};
constexpr uint16_t inputRateConverterSwitches[] = {
    CONTROL_DIGITALIN5_SRC_ENABLE, CONTROL_DIGITALIN6_SRC_ENABLE, CONTROL_DIGITALIN7_SRC_ENABLE,
    CONTROL_DIGITALIN8_SRC_ENABLE};
constexpr uint16_t ioRateConverterRatios[] = {
    CONTROL_DIO1_SRC_RATIO, CONTROL_DIO2_SRC_RATIO, CONTROL_DIO3_SRC_RATIO, CONTROL_DIO4_SRC_RATIO,
    CONTROL_DIO5_SRC_RATIO, CONTROL_DIO6_SRC_RATIO, CONTROL_DIO7_SRC_RATIO, CONTROL_DIO8_SRC_RATIO};
constexpr uint16_t inputRateConverterRatios[] = {CONTROL_DIGITALIN5_SRC_RATIO, CONTROL_DIGITALIN6_SRC_RATIO,
                                                 CONTROL_DIGITALIN7_SRC_RATIO, CONTROL_DIGITALIN8_SRC_RATIO};

// The array length is deduced from the argument, so an id list can grow without a change to its
// callers.
template <size_t count> bool isIn(uint16_t id, const uint16_t (&ids)[count])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

void rateField(Builder& b)
{
    // Starts without a gap at the right edge of the previous row. After a status row at left 0
    // that gives 415 to 483, the Clock Rate column.
    b.add(WidgetKind::value, 0, {b.previous.right(), b.previous.y, 68, 16});
    b.plan.registers = true;
}

void ioRateConverterSwitch(Builder& b)
{
    const WidgetRect& p = b.previous;
    const int x = p.right() + 20;
    // Just the first converter draws the column's caption, 16 px above the row, in the room that
    // the first status row leaves free.
    if (b.control.controlId == CONTROL_DIO1_SRC_MODE)
        b.add(WidgetKind::title, -1, {x - 20, p.y - 16, 55, 16}, "SRC Enable");
    b.add(WidgetKind::checkBox, 0, {x, p.y + 1, 14, 13}).tooltip = srcEnableTooltip;
}

void inputRateConverterSwitch(Builder& b)
{
    const WidgetRect& p = b.previous;
    const int x = p.right() + 12;
    // The caption is 28 px high and ends where the row begins; only the first input of this group
    // draws it.
    if (b.control.controlId == CONTROL_DIGITALIN5_SRC_ENABLE)
        b.add(WidgetKind::title, -1, {x - 12, p.y - 28, 37, 28}, b.control.name);
    b.add(WidgetKind::checkBox, 0, {x, p.y, 13, 16}).tooltip = srcEnableTooltip;
}

void rateConverterRatio(Builder& b)
{
    const WidgetRect& p = b.previous;
    const uint16_t id = b.control.controlId;
    // The ratios of inputs 5 to 8 keep 2 px from the control before them; the others adjoin it.
    const int x = p.right() + (isIn(id, inputRateConverterRatios) ? 2 : 0);
    if (id == CONTROL_DIO1_SRC_RATIO)
        b.add(WidgetKind::title, -1, {x, p.y - 16, 68, 16}, b.control.name);
    if (id == CONTROL_DIGITALIN5_SRC_RATIO)
        b.add(WidgetKind::title, -1, {x, p.y - 28, 68, 28}, b.control.name);
    b.add(WidgetKind::value, 0, {x, p.y, 68, 16});
    b.plan.registers = true;
}

// The row field a control is, none when it starts a row of its own.
Layout rowFieldOf(const ControlFacts& c)
{
    const uint16_t id = c.controlId;
    // The id alone does not decide: under another control type it is no row field and takes the
    // usual layout of that type.
    const bool unsignedWord = c.controlType == MIXERCONTROL_CONTROLTYPE_UNSIGNED;
    const bool boolean = c.controlType == MIXERCONTROL_CONTROLTYPE_BOOLEAN;
    if (unsignedWord && isIn(id, digitalInRates))
        return rateField;
    if (boolean && isIn(id, ioRateConverterSwitches))
        return ioRateConverterSwitch;
    if (boolean && isIn(id, inputRateConverterSwitches))
        return inputRateConverterSwitch;
    if (unsignedWord && (isIn(id, ioRateConverterRatios) || isIn(id, inputRateConverterRatios)))
        return rateConverterRatio;
    return nullptr;
}

// Continues the previous control's row instead of starting a new one. It takes over that row's y,
// right edge and bottom before the field is laid, so the resulting row covers both and the next
// field can go on from its right edge. Returns false with the Builder untouched when the control
// is no such field.
bool rowField(Builder& b)
{
    const Layout field = rowFieldOf(b.control);
    if (field == nullptr)
        return false;
    const WidgetRect& p = b.previous;
    b.rowTop = p.y;
    b.right = p.right();
    b.bottom = p.bottom();
    field(b);
    return true;
}

// The range 0 to 139 holds for the track bar and the faders alike. A play line gets nothing, and a
// monitor source gets faders here, unlike in levelFader.
void volumeControl(Builder& b)
{
    if (b.control.lineKind == LineKind::playMixSource)
        playMixTrackBar(b, 139);
    else if (!onPlay(b.control))
        faderGroup(b, 0, 139, {});
}

// A monitor source's level: a value box per channel, named by the record or play pair it shows.
void monitorLevelBoxes(Builder& b)
{
    const ControlFacts& c = b.control;
    for (int channel = 0; channel < std::max(1, std::min(c.channels, 2)); ++channel)
    {
        PlannedWidget& box = b.add(WidgetKind::faderValue, channel, {b.left + 25 * channel, b.top, 24, 14});
        box.channel = channel;
        const bool play = c.lineId >= LINE_SRC_PLAY_0;
        const int first = play ? LINE_SRC_PLAY_0 : LINE_SRC_RECORD_0;
        // Channels are numbered from 1, two per line: LINE_SRC_PLAY_0 + 3 gives 07 for channel 0
        // and 08 for channel 1, padded to two digits in the tooltip.
        const int number = 2 * (static_cast<int>(c.lineId) - first) + channel + 1;
        char tip[96];
        std::snprintf(tip, sizeof tip, play ? "Play %02d %s" : "Record %02d %s", number, c.name.c_str());
        box.tooltip = tip;
    }
}

// The range is 0 to 100 here, and only the faders get ticks. A play line falls through all
// branches and stays without widgets.
void levelFader(Builder& b)
{
    if (b.control.lineKind == LineKind::playMixSource)
        playMixTrackBar(b, 100);
    else if (b.control.lineKind == LineKind::monitorSource)
        monitorLevelBoxes(b);
    else if (!onPlay(b.control))
        faderGroup(b, 0, 100, {24, 48, 72});
}

} // namespace

ControlPlan planControl(const ControlFacts& control, int left, int top, const WidgetRect& previous)
{
    Builder b(control, left, top, previous);
    const uint32_t type = control.controlType;
    // Has to come before the choice by type, or the boolean and unsigned tables would lay these
    // fields out from left and top instead of beside the row they belong to.
    if (rowField(b))
    {
        ControlPlan plan = b.finish();
        // Replaces the bottom from finish, so that the fields of one row do not push the next
        // control further down. With a row from 118 to 134 and top at 136, the bottom stays 136
        // for each of them.
        plan.bottom = std::max(previous.bottom() + 2, top);
        return plan;
    }
    if (type == MIXERCONTROL_CONTROLTYPE_PEAKMETER)
        peakMeter(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_BOOLEAN)
        booleanLayouts().lay(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_MUTE)
        muteControl(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_UNSIGNED)
        unsignedLayouts().lay(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_SLIDER)
        b.add(WidgetKind::value, 0, {left, top, 44, 28}, control.name);
    else if (type == MIXERCONTROL_CONTROLTYPE_VOLUME)
        volumeControl(b);
    else if (type == levelFaderControlType)
        levelFader(b);
    else if (type == MIXERCONTROL_CONTROLTYPE_MUX)
        muxLayouts().lay(b);
    // A type that no branch names adds nothing, so its plan is empty and ends at left and top.
    return b.finish();
}

} // namespace orva::legacy::lines
