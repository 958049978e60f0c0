/*
 * Turns the current words of one mixer control into what its line shows: texts, colours, LEDs,
 * check boxes, fader positions, meter levels or a combo selection. displayFor switches on the
 * control type and hands the input to a helper, which adds its changes to a single DisplayUpdate.
 * Unsigned controls take a second step, through a table indexed by control id that also picks the
 * text and its look. The table is the one thing kept between calls and it does not change once
 * built, so an answer follows from the DisplayInput alone. Lists of words shorter than the channel
 * or item count are allowed and act as zeros.
 */
#include "orva/legacy/values/ControlDisplay.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/values/DigitalInputStatus.h"
#include "orva/legacy/values/FrequencyTexts.h"
#include "orva/legacy/values/LevelTexts.h"
#include "orva/legacy/values/RateTables.h"
#include "orva/legacy/values/StatusTexts.h"
#include "orva/legacy/values/TimecodeTexts.h"
#include "orva/mixerapi/VolumeTaper.h"
#include "orva/platform/MultimediaMixer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

namespace orva::legacy::values
{
namespace
{

using namespace card;

bool isOneOf(uint32_t id, std::initializer_list<uint32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A missing word reads as 0, so the callers can loop over in.channels or in.items without checking
// how many words came with the input.
uint32_t wordAt(const DisplayInput& in, size_t index)
{
    return index < in.words.size() ? in.words[index] : 0;
}

// Sets the sub-index and the text and leaves the other members at their defaults; callers that
// need a colour, background or indicator add it to the returned update.
WidgetUpdate textOf(int sub, std::string text)
{
    WidgetUpdate update;
    update.subIndex = sub;
    update.text = std::move(text);
    return update;
}

WidgetUpdate field(int sub, const FieldText& text)
{
    WidgetUpdate update = textOf(sub, text.text);
    update.colour = text.colour;
    update.background = text.background;
    return update;
}

WidgetUpdate ledOf(int sub, Led led)
{
    WidgetUpdate update;
    update.subIndex = sub;
    update.led = led;
    return update;
}

WidgetUpdate checkOf(int sub, bool checked)
{
    WidgetUpdate update;
    update.subIndex = sub;
    update.checked = checked;
    return update;
}

// The pattern must hold exactly one conversion for a double, since the compiler cannot check a
// pattern passed in at run time. A result longer than 63 characters is cut, not written past the
// buffer.
std::string formatted(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Chooses between three looks by control id: a single lock or drop-frame LED, the pair of
// direction LEDs, or one check box per channel. Mutes come here too and end up in the last case.
void booleanDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const uint16_t id = in.controlId;
    const uint32_t value = wordAt(in, 0);
    if (isOneOf(id, {CONTROL_LTCIN_LOCKED, CONTROL_LTCIN_DROPFRAME, CONTROL_OL1_ADAT_IN1_LOCK,
                     CONTROL_OL1_ADAT_IN2_LOCK, CONTROL_OL2_ADAT_IN1_LOCK, CONTROL_OL2_ADAT_IN2_LOCK}))
    {
        out.widgets.push_back(ledOf(0, value != 0 ? Led::green : Led::off));
        return;
    }
    // The two LEDs exclude each other: 0 lights the first, 1 the second, and any other value
    // leaves both off.
    if (id == CONTROL_LTCIN_DIRECTION)
    {
        out.widgets.push_back(ledOf(0, value == 0 ? Led::green : Led::off));
        out.widgets.push_back(ledOf(1, value == 1 ? Led::green : Led::off));
        return;
    }
    // A line that reports no channels still gets one check box, fed from the first word.
    for (int channel = 0; channel < std::max(1, in.channels); ++channel)
        out.widgets.push_back(checkOf(channel, wordAt(in, static_cast<size_t>(channel)) != 0));
}

// Sub-index 0 is the mode text, so the LEDs are numbered from 1 and index group.leds directly;
// entry 0 of that array is not used here.
void digitalInGroupDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const DigitalInGroup group = digitalInGroup(wordAt(in, 0));
    out.widgets.push_back(textOf(0, group.modeText));
    for (int sub = 1; sub <= 10; ++sub)
        out.widgets.push_back(ledOf(sub, group.leds[static_cast<size_t>(sub)]));
}

void digitalInRowDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const DigitalInRow row = digitalInRow(wordAt(in, 0));
    // Each number is both the index into row.fields and the sub-index of the widget, so the two
    // numberings must stay the same. Fields 2, 3, 6, 8 and 10 get no update from this display.
    for (int sub : {4, 5, 7, 9, 1, 11, 0})
    {
        if (sub == 1 && !row.typeKnown)
        {
            // An unnamed type code keeps the text; only its look follows.
            WidgetUpdate look;
            look.subIndex = 1;
            look.colour = row.fields[1].colour;
            look.background = row.fields[1].background;
            out.widgets.push_back(look);
            continue;
        }
        out.widgets.push_back(field(sub, row.fields[static_cast<size_t>(sub)]));
    }
}

void dropoutDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const uint32_t value = wordAt(in, 0);
    // The count is shown signed: a word of 0xFFFFFFFF reads "-1". The alarm look below tests the
    // raw word, so that value is white on red like every other non-zero count.
    WidgetUpdate update = textOf(0, std::to_string(static_cast<int32_t>(value)));
    update.colour = value != 0 ? TextColour::white : TextColour::black;
    update.background = value != 0 ? Background::red : Background::none;
    out.widgets.push_back(update);
}

void frequencyDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    WidgetUpdate update = textOf(0, DisplayFrequency(RoundFrequency(wordAt(in, 0))));
    update.colour = TextColour::blue;
    out.widgets.push_back(update);
}

// A digital input's own rate: grey while it measures none.
void inputRateDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // The colour is decided on the rounded rate, so a reading that rounds to 0 is greyed together
    // with the text that shows it.
    const uint32_t rounded = RoundFrequency(wordAt(in, 0));
    WidgetUpdate update = textOf(0, DisplayFrequency(rounded));
    update.colour = rounded != 0 ? TextColour::black : TextColour::grey;
    out.widgets.push_back(update);
}

void trueLockDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // The status depends on more than the control's own word: the enabled flag and the selected
    // clock source come in with the input, so a change of either needs a new display. The field is
    // sub-index 0 and the four LEDs follow at 1 to 4.
    const TrueLockStatus status = trueLockStatus(wordAt(in, 0), in.trueLockEnabled, in.clockSourceItem);
    out.widgets.push_back(field(0, status.field));
    for (int led = 0; led < 4; ++led)
        out.widgets.push_back(ledOf(led + 1, status.leds[led]));
}

void rateConverterRatioDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    FieldText ratio = srcRatioText(wordAt(in, 0));
    // srcRatioText greys its "SRC Off" and "Unknown" texts. This one control keeps the same words
    // but always in black; the digital inputs' and outputs' ratios keep the grey.
    if (in.controlId == CONTROL_SRC_RATIO)
        ratio.colour = TextColour::black;
    out.widgets.push_back(field(0, ratio));
}

// The three check boxes of a digital output status: its low three bits.
void statusBitsDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // Bit n drives check box n: a word of 5 (binary 101) checks the first and third boxes and
    // clears the second. Higher bits are ignored.
    const uint32_t value = wordAt(in, 0);
    for (int bit = 0; bit < 3; ++bit)
        out.widgets.push_back(checkOf(bit, ((value >> bit) & 1u) != 0));
}

void hexWordDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    out.widgets.push_back(textOf(0, hexWordText(wordAt(in, 0))));
}

using Display = void (*)(const DisplayInput&, DisplayUpdate&);

// The displays of the unsigned controls by id; ids without one show their word in hex.
const std::array<Display, controlCount>& unsignedDisplays()
{
    // Built on the first call and shared by all later ones; the initialisation of a function-local
    // static runs once even when threads race for it. The entries are function pointers, so the
    // lambdas stored in it must not capture anything.
    static const auto table = []
    {
        // The empty braces set every entry to null, which is how unsignedDisplay recognises an id
        // without a display of its own.
        std::array<Display, controlCount> byId{};
        // Ids must be below controlCount, because the array index is not checked. An id named in
        // two calls keeps the display of the later one.
        const auto set = [&byId](std::initializer_list<uint16_t> ids, Display display)
        {
            for (uint16_t id : ids)
                byId[id] = display;
        };
        set({CONTROL_OVERLOAD},
            [](const DisplayInput& in, DisplayUpdate& out) { out.overload = wordAt(in, 0); });
        set({CONTROL_OVERRUN_COUNT}, dropoutDisplay);
        set({CONTROL_SAMPLE_COUNT}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, sampleCountText(wordAt(in, 0)))); });
        set({CONTROL_SAMPLE_FORMAT}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, streamFormatText(wordAt(in, 0)))); });
        set({CONTROL_CLOCKRATE, CONTROL_DIGITALIN_RATE, CONTROL_OL1_DI1_RATE, CONTROL_OL1_DI2_RATE,
             CONTROL_OL1_DI3_RATE, CONTROL_OL1_DI4_RATE, CONTROL_OL2_DI1_RATE, CONTROL_OL2_DI2_RATE,
             CONTROL_OL2_DI3_RATE, CONTROL_OL2_DI4_RATE},
            frequencyDisplay);
        // Fills the whole span of ids between the first and last counter, so it relies on the
        // counters being numbered without foreign ids in between.
        for (uint16_t id = CONTROL_FREQUENCY_COUNTER_1; id <= CONTROL_FREQUENCY_COUNTER_16; ++id)
            byId[id] = frequencyDisplay;
        set({CONTROL_CLOCKRATE_SELECT}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.comboSelection = sampleRateIndex(wordAt(in, 0)).value_or(-1); });
        set({CONTROL_TRUELOCK_STATUS}, trueLockDisplay);
        set({CONTROL_SRC_RATIO, CONTROL_DIO1_SRC_RATIO, CONTROL_DIO2_SRC_RATIO, CONTROL_DIO3_SRC_RATIO,
             CONTROL_DIO4_SRC_RATIO, CONTROL_DIGITALIN5_SRC_RATIO, CONTROL_DIO5_SRC_RATIO,
             CONTROL_DIGITALIN6_SRC_RATIO, CONTROL_DIO6_SRC_RATIO, CONTROL_DIGITALIN7_SRC_RATIO,
             CONTROL_DIO7_SRC_RATIO, CONTROL_DIGITALIN8_SRC_RATIO, CONTROL_DIO8_SRC_RATIO},
            rateConverterRatioDisplay);
        set({CONTROL_DIGITALIN_STATUS, CONTROL_OL1_DI1_STATUS, CONTROL_OL1_DI2_STATUS, CONTROL_OL1_DI3_STATUS,
             CONTROL_OL1_DI4_STATUS, CONTROL_OL2_DI1_STATUS, CONTROL_OL2_DI2_STATUS, CONTROL_OL2_DI3_STATUS,
             CONTROL_OL2_DI4_STATUS},
            digitalInGroupDisplay);
        set({CONTROL_DIGITALOUT_STATUS, CONTROL_DIGITALOUT1_STATUS, CONTROL_DIGITALOUT2_STATUS,
             CONTROL_DIGITALOUT3_STATUS, CONTROL_DIGITALOUT4_STATUS, CONTROL_DIGITALOUT5_STATUS,
             CONTROL_DIGITALOUT6_STATUS, CONTROL_DIGITALOUT7_STATUS, CONTROL_DIGITALOUT8_STATUS,
             CONTROL_OL1_DO1_STATUS, CONTROL_OL1_DO2_STATUS, CONTROL_OL1_DO3_STATUS, CONTROL_OL1_DO4_STATUS,
             CONTROL_OL2_DO1_STATUS, CONTROL_OL2_DO2_STATUS, CONTROL_OL2_DO3_STATUS, CONTROL_OL2_DO4_STATUS},
            statusBitsDisplay);
        set({CONTROL_DIGITALIN1_STATUS, CONTROL_DIGITALIN2_STATUS, CONTROL_DIGITALIN3_STATUS,
             CONTROL_DIGITALIN4_STATUS, CONTROL_DIGITALIN5_STATUS, CONTROL_DIGITALIN6_STATUS,
             CONTROL_DIGITALIN7_STATUS, CONTROL_DIGITALIN8_STATUS},
            digitalInRowDisplay);
        set({CONTROL_DIGITALIN1_RATE, CONTROL_DIGITALIN2_RATE, CONTROL_DIGITALIN3_RATE,
             CONTROL_DIGITALIN4_RATE, CONTROL_DIGITALIN5_RATE, CONTROL_DIGITALIN6_RATE,
             CONTROL_DIGITALIN7_RATE, CONTROL_DIGITALIN8_RATE},
            inputRateDisplay);
        set({CONTROL_LTCIN_FRAMERATE}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, frameRateText(wordAt(in, 0)))); });
        set({CONTROL_LTCIN_POSITION, CONTROL_LTCOUT_POSITION}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, packedTimecodeText(wordAt(in, 0)))); });
        set({CONTROL_OL1_DEVICEID, CONTROL_OL2_DEVICEID}, [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, olinkModuleName(wordAt(in, 0), "None"))); });
        set({CONTROL_OL1_ADAT_POSITION, CONTROL_OL1_ADAT_CUEPOINT, CONTROL_OL2_ADAT_POSITION,
             CONTROL_OL2_ADAT_CUEPOINT},
            [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, DisplayTimecode(wordAt(in, 0), in.olinkSampleRate))); });
        set({CONTROL_OL1_DI1_SRC_RATIO, CONTROL_OL1_DI2_SRC_RATIO, CONTROL_OL1_DI3_SRC_RATIO,
             CONTROL_OL1_DI4_SRC_RATIO, CONTROL_OL2_DI1_SRC_RATIO, CONTROL_OL2_DI2_SRC_RATIO,
             CONTROL_OL2_DI3_SRC_RATIO, CONTROL_OL2_DI4_SRC_RATIO},
            [](const DisplayInput& in, DisplayUpdate& out)
            { out.widgets.push_back(textOf(0, olinkSrcRatioText(wordAt(in, 0)))); });
        return byId;
    }();
    return table;
}

void unsignedDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const auto& displays = unsignedDisplays();
    // An id past the end of the table is treated like an empty entry, and both fall back to the
    // hex word. The size check has to come before the index.
    const Display display = in.controlId < displays.size() ? displays[in.controlId] : nullptr;
    (display != nullptr ? display : hexWordDisplay)(in, out);
}

void volumeDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // A play-mix source has one track bar at sub-index 1 for the whole line. It follows the first
    // word alone and carries the dB text as a tooltip instead of in a field beside it.
    if (in.line == DisplayLine::playMixSource)
    {
        WidgetUpdate update;
        update.subIndex = 1;
        update.position = mixerapi::ConvertLinearToStep(wordAt(in, 0));
        update.tooltip = LinearToTextdB(wordAt(in, 0), true);
        out.widgets.push_back(update);
        return;
    }
    for (int channel = 0; channel < std::max(1, in.channels); ++channel)
    {
        const uint32_t word = wordAt(in, static_cast<size_t>(channel));
        WidgetUpdate fader;
        // Fader and text alternate, two sub-indexes per channel: channel 0 uses 0 and 1, channel 1
        // uses 2 and 3. levelDisplay numbers its faders the same way.
        fader.subIndex = 2 * channel;
        fader.position = mixerapi::ConvertLinearToStep(word);
        out.widgets.push_back(fader);
        out.widgets.push_back(textOf(2 * channel + 1, LinearToTextdB(word, false)));
    }
}

void levelDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // The unit of the words is not stored with them; it is told from the control's minimum. The
    // play-mix and plain fader layouts below depend on it, while the monitor layout reads its
    // words as tenths whatever the scale.
    const LevelScale scale = levelScaleOf(in.minimum);
    if (in.line == DisplayLine::playMixSource)
    {
        // Words arrive unsigned, but levels are signed: 0xFFFFFF9C turns into -100, which is -10
        // dB when the unit is tenths.
        const int32_t v = static_cast<int32_t>(wordAt(in, 0));
        WidgetUpdate update;
        update.subIndex = 1;
        if (scale == LevelScale::halfDbAttenuation)
        {
            const LevelFaderDisplay shown = playMixHalfDbDisplay(v);
            update.tooltip = shown.text;
            update.position = shown.position;
        }
        else
        {
            // Tenths on a track bar: the position counts half-dB steps above -96 dB.
            update.tooltip = v <= tenthsOff ? std::string("off") : formatted("%2.1fdB", v / 10.0);
            update.position = std::clamp((v + 960) / 5, 0, 100);
        }
        out.widgets.push_back(update);
        return;
    }
    if (in.line == DisplayLine::monitorSource)
    {
        for (int channel = 0; channel < std::max(1, in.channels); ++channel)
        {
            // Only the low half of the word counts and it is signed, so 0x0000FF9C and 0xFFFFFF9C
            // both give -100. Widening without the int16_t step would turn the first into a large
            // positive level.
            const auto v = static_cast<int16_t>(wordAt(in, static_cast<size_t>(channel)) & 0xFFFF);
            WidgetUpdate box = textOf(channel, tenthsText(v));
            box.indicator = monitorLevelPercent(v);
            // Selection decides the background, and with it the text colour that stays readable:
            // black on yellow, white otherwise. A muted source is grey in both cases.
            if (in.selected)
            {
                box.background = Background::yellow;
                box.colour = in.muted ? TextColour::grey : TextColour::black;
            }
            else
            {
                box.background = Background::none;
                box.colour = in.muted ? TextColour::grey : TextColour::white;
            }
            out.widgets.push_back(box);
        }
        return;
    }
    for (int channel = 0; channel < std::max(1, in.channels); ++channel)
    {
        // The scale decides how a word becomes a position and a text; both come from one call, so
        // fader and field cannot disagree.
        const LevelFaderDisplay shown =
            levelFaderDisplay(scale, static_cast<int32_t>(wordAt(in, static_cast<size_t>(channel))));
        WidgetUpdate fader;
        fader.subIndex = 2 * channel;
        fader.position = shown.position;
        out.widgets.push_back(fader);
        out.widgets.push_back(textOf(2 * channel + 1, shown.text));
    }
}

void muxDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    // With no item set this is -1. The check boxes then all come out cleared, since no item equals
    // -1, and for other controls the combo selection is -1 as well.
    const int first = firstSelectedItem(in.words, in.items);
    if (in.controlId == CONTROL_CLOCKSOURCE_PREFERRED)
    {
        // The preferred clock source is drawn as check boxes instead of a combo, yet still as a
        // single choice: when several words are set, only the first one is shown checked.
        for (int item = 0; item < in.items; ++item)
            out.widgets.push_back(checkOf(std::min(item, 15), item == first));
        return;
    }
    out.comboSelection = first;
}

} // namespace

// Expects one flag word per item and answers with the lowest item whose word is not 0, or -1. The
// scan stops at the shorter of the two counts: words {0, 0, 1, 1} give 2 with four items, but -1
// with two.
int firstSelectedItem(const std::vector<uint32_t>& words, int items)
{
    for (int item = 0; item < items && item < static_cast<int>(words.size()); ++item)
        if (words[static_cast<size_t>(item)] != 0)
            return item;
    return -1;
}

// True for peak meters on any line and for level faders on monitor source lines alone; the control
// id plays no part in the answer.
bool redrawsEveryTime(uint32_t controlType, uint16_t controlId, DisplayLine line)
{
    (void)controlId;
    return controlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER ||
           (controlType == card::levelFaderControlType && line == DisplayLine::monitorSource);
}

// A control type without a case yields an empty update, so the caller needs no test of its own
// before asking.
DisplayUpdate displayFor(const DisplayInput& in)
{
    DisplayUpdate out;
    switch (in.controlType)
    {
    case MIXERCONTROL_CONTROLTYPE_PEAKMETER:
        // Meter words are passed on unscaled, one per channel and at least one, and stay apart
        // from the widget updates.
        for (int channel = 0; channel < std::max(1, in.channels); ++channel)
            out.meterLevels.push_back(wordAt(in, static_cast<size_t>(channel)));
        break;
    case MIXERCONTROL_CONTROLTYPE_BOOLEAN:
    // Mutes share the boolean path; the id check in booleanDisplay then tells LEDs from check
    // boxes.
    case MIXERCONTROL_CONTROLTYPE_MUTE:
        booleanDisplay(in, out);
        break;
    case MIXERCONTROL_CONTROLTYPE_UNSIGNED:
        unsignedDisplay(in, out);
        break;
    case MIXERCONTROL_CONTROLTYPE_VOLUME:
        volumeDisplay(in, out);
        break;
    case card::levelFaderControlType:
        levelDisplay(in, out);
        break;
    case MIXERCONTROL_CONTROLTYPE_MUX:
        muxDisplay(in, out);
        break;
    case MIXERCONTROL_CONTROLTYPE_MIXER:
        // Unlike a mux, every item has its own state here, so several boxes can be checked at
        // once.
        for (int item = 0; item < in.items; ++item)
            out.widgets.push_back(checkOf(std::min(item, 15), wordAt(in, static_cast<size_t>(item)) != 0));
        break;
    default:
        break;
    }
    return out;
}

} // namespace orva::legacy::values
