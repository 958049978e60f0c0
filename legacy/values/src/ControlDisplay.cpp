#include "orva/legacy/values/ControlDisplay.h"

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
#include <cstdio>
#include <initializer_list>

namespace orva::legacy::values
{
namespace
{

bool isOneOf(uint32_t id, std::initializer_list<uint32_t> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

uint32_t wordAt(const DisplayInput& in, size_t index)
{
    return index < in.words.size() ? in.words[index] : 0;
}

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

std::string formatted(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void booleanDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const uint16_t id = in.controlId;
    const uint32_t value = wordAt(in, 0);
    if (isOneOf(id, {107, 109, 123, 124, 160, 161}))
    {
        out.widgets.push_back(ledOf(0, value != 0 ? Led::green : Led::off));
        return;
    }
    if (id == 108)
    {
        out.widgets.push_back(ledOf(0, value == 0 ? Led::green : Led::off));
        out.widgets.push_back(ledOf(1, value == 1 ? Led::green : Led::off));
        return;
    }
    for (int channel = 0; channel < std::max(1, in.channels); ++channel)
        out.widgets.push_back(checkOf(channel, wordAt(in, static_cast<size_t>(channel)) != 0));
}

void digitalInGroupDisplay(uint32_t word, DisplayUpdate& out)
{
    const DigitalInGroup group = digitalInGroup(word);
    out.widgets.push_back(textOf(0, group.modeText));
    for (int sub = 1; sub <= 10; ++sub)
        out.widgets.push_back(ledOf(sub, group.leds[static_cast<size_t>(sub)]));
}

void digitalInRowDisplay(uint32_t word, DisplayUpdate& out)
{
    const DigitalInRow row = digitalInRow(word);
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

void unsignedDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const uint16_t id = in.controlId;
    const uint32_t value = wordAt(in, 0);
    if (id == 4)
    {
        out.overload = value;
        return;
    }
    if (id == 12)
    {
        WidgetUpdate update = textOf(0, std::to_string(static_cast<int32_t>(value)));
        update.colour = value != 0 ? TextColour::white : TextColour::black;
        update.background = value != 0 ? Background::red : Background::none;
        out.widgets.push_back(update);
        return;
    }
    if (id == 13)
    {
        out.widgets.push_back(textOf(0, sampleCountText(value)));
        return;
    }
    if (id == 14)
    {
        out.widgets.push_back(textOf(0, streamFormatText(value)));
        return;
    }
    if (id == 17 || (id >= 25 && id <= 40) || id == 45 ||
        isOneOf(id, {132, 138, 144, 150, 169, 175, 181, 187}))
    {
        WidgetUpdate update = textOf(0, DisplayFrequency(RoundFrequency(value)));
        update.colour = TextColour::blue;
        out.widgets.push_back(update);
        return;
    }
    if (id == 18)
    {
        out.comboSelection = sampleRateIndex(value).value_or(-1);
        return;
    }
    if (id == 22)
    {
        const TrueLockStatus status = trueLockStatus(value, in.trueLockEnabled, in.clockSourceItem);
        out.widgets.push_back(field(0, status.field));
        for (int led = 0; led < 4; ++led)
            out.widgets.push_back(ledOf(led + 1, status.leds[led]));
        return;
    }
    if (id == 41)
    {
        out.widgets.push_back(textOf(0, hexWordText(value)));
        return;
    }
    if (isOneOf(id, {44, 62, 66, 70, 74, 78, 80, 84, 86, 90, 92, 96, 98}))
    {
        FieldText ratio = srcRatioText(value);
        if (id == 44)
            ratio.colour = TextColour::black;
        out.widgets.push_back(field(0, ratio));
        return;
    }
    if (isOneOf(id, {47, 134, 140, 146, 152, 171, 177, 183, 189}))
    {
        digitalInGroupDisplay(value, out);
        return;
    }
    if (isOneOf(id, {48, 99, 100, 101, 102, 103, 104, 105, 106, 135, 141, 147, 153, 172, 178, 184, 190}))
    {
        for (int bit = 0; bit < 3; ++bit)
            out.widgets.push_back(checkOf(bit, ((value >> bit) & 1u) != 0));
        return;
    }
    if (isOneOf(id, {59, 63, 67, 71, 75, 81, 87, 93}))
    {
        digitalInRowDisplay(value, out);
        return;
    }
    if (isOneOf(id, {60, 64, 68, 72, 76, 82, 88, 94}))
    {
        const uint32_t rounded = RoundFrequency(value);
        WidgetUpdate update = textOf(0, DisplayFrequency(rounded));
        update.colour = rounded != 0 ? TextColour::black : TextColour::grey;
        out.widgets.push_back(update);
        return;
    }
    if (id == 110)
    {
        out.widgets.push_back(textOf(0, frameRateText(value)));
        return;
    }
    if (id == 111 || id == 116)
    {
        out.widgets.push_back(textOf(0, packedTimecodeText(value)));
        return;
    }
    if (id == 117 || id == 154)
    {
        out.widgets.push_back(textOf(0, olinkModuleName(value, "None")));
        return;
    }
    if (isOneOf(id, {125, 127, 162, 164}))
    {
        out.widgets.push_back(textOf(0, DisplayTimecode(value, in.olinkSampleRate)));
        return;
    }
    if (isOneOf(id, {133, 139, 145, 151, 170, 176, 182, 188}))
    {
        out.widgets.push_back(textOf(0, olinkSrcRatioText(value)));
        return;
    }
    out.widgets.push_back(textOf(0, hexWordText(value)));
}

void volumeDisplay(const DisplayInput& in, DisplayUpdate& out)
{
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
        fader.subIndex = 2 * channel;
        fader.position = mixerapi::ConvertLinearToStep(word);
        out.widgets.push_back(fader);
        out.widgets.push_back(textOf(2 * channel + 1, LinearToTextdB(word, false)));
    }
}

void levelDisplay(const DisplayInput& in, DisplayUpdate& out)
{
    const LevelScale scale = levelScaleOf(in.minimum);
    if (in.line == DisplayLine::playMixSource)
    {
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
            const auto v = static_cast<int16_t>(wordAt(in, static_cast<size_t>(channel)) & 0xFFFF);
            WidgetUpdate box = textOf(channel, tenthsText(v));
            box.indicator = monitorLevelPercent(v);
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
    const int first = firstSelectedItem(in.words, in.items);
    if (in.controlId == 24)
    {
        for (int item = 0; item < in.items; ++item)
            out.widgets.push_back(checkOf(std::min(item, 15), item == first));
        return;
    }
    out.comboSelection = first;
}

} // namespace

int firstSelectedItem(const std::vector<uint32_t>& words, int items)
{
    for (int item = 0; item < items && item < static_cast<int>(words.size()); ++item)
        if (words[static_cast<size_t>(item)] != 0)
            return item;
    return -1;
}

bool redrawsEveryTime(uint32_t controlType, uint16_t controlId, DisplayLine line)
{
    (void)controlId;
    return controlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER ||
           (controlType == card::levelFaderControlType && line == DisplayLine::monitorSource);
}

DisplayUpdate displayFor(const DisplayInput& in)
{
    DisplayUpdate out;
    switch (in.controlType)
    {
    case MIXERCONTROL_CONTROLTYPE_PEAKMETER:
        for (int channel = 0; channel < std::max(1, in.channels); ++channel)
            out.meterLevels.push_back(wordAt(in, static_cast<size_t>(channel)));
        break;
    case MIXERCONTROL_CONTROLTYPE_BOOLEAN:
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
        for (int item = 0; item < in.items; ++item)
            out.widgets.push_back(checkOf(std::min(item, 15), wordAt(in, static_cast<size_t>(item)) != 0));
        break;
    default:
        break;
    }
    return out;
}

} // namespace orva::legacy::values
