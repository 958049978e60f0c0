#include "orva/sim/MixerView.h"

#include "orva/card/AdapterModels.h"
#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/card/SharedControlsBlock.h"
#include "orva/sim/MixerViewNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace orva::sim
{

using namespace orva::card;
namespace
{

// Packs the three 16-bit parts side by side, so different addresses cannot collide: 1, 2, 3 gives
// 0x000100020003.
uint64_t addressKey(uint16_t d, uint16_t s, uint16_t c)
{
    return uint64_t(d) << 32 | uint64_t(s) << 16 | c;
}

// Clearing first guarantees the terminator and leaves no stray bytes after a short name. Longer
// text is cut to capacity - 1 bytes, so capacity must be at least 1.
void copyName(char* to, size_t capacity, const std::string& text)
{
    std::memset(to, 0, capacity);
    std::memcpy(to, text.data(), std::min(text.size(), capacity - 1));
}

// The pattern must hold exactly one integer conversion, and the result is cut at 31 characters.
std::string numbered(const char* pattern, int n)
{
    char text[32];
    std::snprintf(text, sizeof(text), pattern, n);
    return text;
}

// Controls the older mixer shows as one of a list although the table keeps a plain number.
bool listedAsItems(uint16_t c)
{
    // The two range tests depend on the numeric order of the control constants; a control given a
    // number inside a range becomes a list as well.
    return c == CONTROL_CLOCKSOURCE || (c >= CONTROL_AIN12_TRIM && c <= CONTROL_AOUT56_TRIM) ||
           (c >= CONTROL_TRIM_AIN_1_4 && c <= CONTROL_TRIM_AOUT_29_32);
}

DWORD controlTypeOf(const ControlDefinition& def)
{
    if (def.control == CONTROL_FAST_SHARED_CONTROLS || def.control == CONTROL_SLOW_SHARED_CONTROLS)
        return MIXERCONTROL_CONTROLTYPE_CUSTOM;
    if (listedAsItems(def.control))
        return MIXERCONTROL_CONTROLTYPE_MUX;
    switch (def.control)
    {
    case CONTROL_OVERLOAD:
        return MIXERCONTROL_CONTROLTYPE_UNSIGNED;
    case CONTROL_LTCIN_LOCKED:
    case CONTROL_LTCIN_DIRECTION:
    case CONTROL_LTCIN_DROPFRAME:
    case CONTROL_OL1_ADAT_IN1_LOCK:
    case CONTROL_OL1_ADAT_IN2_LOCK:
    case CONTROL_OL2_ADAT_IN1_LOCK:
    case CONTROL_OL2_ADAT_IN2_LOCK:
        return MIXERCONTROL_CONTROLTYPE_BOOLEAN;
    case CONTROL_INT_TEMP:
        return MIXERCONTROL_CONTROLTYPE_SIGNED;
    default:
        break;
    }
    switch (def.kind)
    {
    case ControlKind::Volume:
        // Tenths of a dB are the driver's decibel fader; the older linear volumes are 0-65535.
        return def.minimum == -960 ? DWORD(levelFaderControlType) : MIXERCONTROL_CONTROLTYPE_VOLUME;
    case ControlKind::Mute:
        return MIXERCONTROL_CONTROLTYPE_MUTE;
    case ControlKind::Boolean:
        return MIXERCONTROL_CONTROLTYPE_BOOLEAN;
    case ControlKind::Multiplexer:
        return MIXERCONTROL_CONTROLTYPE_MUX;
    case ControlKind::PeakMeter:
        return MIXERCONTROL_CONTROLTYPE_PEAKMETER;
    case ControlKind::Unsigned:
    case ControlKind::Status:
    case ControlKind::Action:
        break;
    }
    return MIXERCONTROL_CONTROLTYPE_UNSIGNED;
}

} // namespace

// The result becomes the product id in the capabilities and in the targets of wave lines. An id
// without an entry gives 0.
uint8_t mixerModelByte(uint16_t id)
{
    switch (id)
    {
    case legacy_ids::orvaOne:
        return 1;
    case device_ids::orvaTwoA:
        return 2;
    case device_ids::orvaTwoB:
        return 3;
    case device_ids::orvaTwoC:
        return 4;
    case device_ids::pico:
        return 5;
    case device_ids::tessel:
        return 6;
    case device_ids::tesselSrc:
        return 7;
    case device_ids::tesselE:
        return 8;
    case device_ids::tesselESrc:
        return 9;
    case device_ids::tesselE50:
        return 10;
    // The Thunderbolt interface: alone or with a Zephra(n) 11, Zephra 16 12, Zephra 8 13, Vanta 14.
    case device_ids::otTB:
    case device_ids::zephraN:
        return 11;
    case device_ids::zephra16:
        return 12;
    case device_ids::zephra8:
        return 13;
    case device_ids::vanta:
        return 14;
    // The cards the current mixer serves and the older one leaves alone.
    case device_ids::selaA:
        return 15;
    case device_ids::selaB:
        return 16;
    case device_ids::unnamed53:
        return 17;
    default:
        return 0;
    }
}

// Only names that are to differ from the catalogue's are listed; other ids take the catalogue
// name.
const char* mixerProductName(uint16_t id)
{
    switch (id)
    {
    case legacy_ids::orvaOne:
        return "OrvaONE";
    case device_ids::zephra16:
        return "Zephra 16";
    case device_ids::zephra8:
        return "Zephra 8";
    case device_ids::zephraN:
        return "Zephra(n)";
    default:
        return GetModelName(id);
    }
}

DWORD MixerView::sourceLineId(int destinationIndex, int sourceIndex)
{
    // Destination 2 with source 5 gives 1000 + 128 + 5 = 1133. The step of 64 keeps ids apart only
    // while a destination has at most 64 sources. Destination lines use their address as id in the
    // same map, so those addresses must stay clear of this range.
    return DWORD(1000 + 64 * destinationIndex + sourceIndex);
}

MixerView::MixerView(const SimulatedAdapter& adapter)
{
    const CardModel& m = adapter.model();
    const uint16_t id = m.deviceId;
    // The capabilities must be complete before the first addLine, which copies them into the
    // targets of the wave lines.
    capabilities.wMid = mixer_view::manufacturerId;
    capabilities.wPid = mixerModelByte(id);
    capabilities.vDriverVersion = 0x0100;
    copyName(capabilities.szPname, sizeof(capabilities.szPname), mixerProductName(id));

    // Groups the table positions by line address once, so that each added line finds its controls
    // by lookup instead of walking the whole table.
    for (size_t i = 0; i < adapter.controls().size(); ++i)
    {
        const ControlDefinition& def = adapter.controls().definition(int(i));
        tableByLine[uint32_t(def.destination) << 16 | def.source].push_back(int(i));
    }
    const int n = m.channelMode;
    const int pairs = n / 2;
    const DWORD layout = m.playMixes > 0 ? mixer_view::playMixLayout : 0;

    // The order of the addLine calls is the structure: a source line joins the destination added
    // last, so each destination must be followed directly by its own sources.
    addLine(adapter, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, LINE_ADAPTER, LINE_NO_SOURCE,
            LineActivity::Always, 0, "Adapter", mixerProductName(id));
    // With 16 channels, each output gets the play mixes, then 8 record and 8 play sends, since the
    // sends are counted in pairs.
    for (int k = 0; k < n; ++k)
    {
        addLine(adapter, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, lineOut(k), LINE_NO_SOURCE,
                LineActivity::Signal, layout, numbered("Out %d", k + 1), numbered("Output %d", k + 1));
        for (int j = 0; j < m.playMixes; ++j)
            addLine(adapter, MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, lineOut(k), linePlayMix(j),
                    LineActivity::MixOpen, layout, numbered("Mix %d", j + 1), numbered("Play Mix %d", j + 1));
        for (int p = 0; p < pairs; ++p)
            addLine(adapter, MIXERLINE_COMPONENTTYPE_SRC_LINE, lineOut(k), lineSrcRecord(p),
                    LineActivity::SendOpen, 0, numbered("Rec %d", p + 1), numbered("Record %d", p + 1));
        for (int p = 0; p < pairs; ++p)
            addLine(adapter, MIXERLINE_COMPONENTTYPE_SRC_LINE, lineOut(k), lineSrcPlay(p),
                    LineActivity::SendOpen, 0, numbered("Play %d", p + 1), numbered("Play %d", p + 1));
    }
    // All record destinations are added before any play stream. The play lines that follow carry
    // LINE_OUT_1 as their control table address, although in the view they belong to the last
    // record destination.
    for (int p = 0; p < pairs; ++p)
        addLine(adapter, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, lineRecord(p), LINE_NO_SOURCE,
                LineActivity::RecordStream, 0, numbered("Record %d", p + 1), numbered("Record %d", p + 1));
    // The play streams hang on the last record destination, so that every record line comes
    // before the first play line.
    for (int p = 0; p < pairs; ++p)
        addLine(adapter, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, LINE_OUT_1, linePlay(p),
                LineActivity::PlayStream, 0, numbered("Play %d", p + 1), numbered("Play %d", p + 1));
    if (m.hasOLink)
        addLine(adapter, MIXERLINE_COMPONENTTYPE_DST_DIGITAL, LINE_OLINK, LINE_NO_SOURCE,
                LineActivity::Always, 0, "OLink", "OLink");
    if (m.unitId != 0)
        addLine(adapter, MIXERLINE_COMPONENTTYPE_DST_LINE, LINE_ZEPHRA, LINE_NO_SOURCE, LineActivity::Always,
                0, "Zephra", "Zephra");
    capabilities.cDestinations = static_cast<DWORD>(destinationLines.size());
    // The grouping serves only addControls during construction, so it is dropped once the last
    // line is in.
    tableByLine.clear();
}

int MixerView::addLine(const SimulatedAdapter& adapter, DWORD componentType, uint16_t destination,
                       uint16_t source, LineActivity activity, DWORD user, const std::string& shortName,
                       const std::string& name)
{
    // The Windows constants put all source types at or above this value and the destination types
    // below it.
    const bool isSource = componentType >= MIXERLINE_COMPONENTTYPE_SRC_FIRST;
    ViewLine line;
    line.destination = destination;
    line.source = source;
    line.activity = activity;
    MIXERLINEA& r = line.record;
    r.cbStruct = sizeof(MIXERLINEA);
    r.dwComponentType = componentType;
    const int index = static_cast<int>(lines.size());
    if (isSource)
    {
        // A source needs a destination added earlier; without one, back() would be called on an
        // empty list.
        const int d = static_cast<int>(destinationLines.size()) - 1;
        // This reference points into lines and is good only until the push_back below, which may
        // move the elements. The owner is therefore updated completely here.
        ViewLine& owner = lines[size_t(destinationLines.back())];
        r.dwDestination = DWORD(d);
        // The size before the push is the zero-based number of the new source; the connection
        // count is taken after it.
        r.dwSource = static_cast<DWORD>(owner.sources.size());
        r.dwLineID = sourceLineId(d, int(r.dwSource));
        r.fdwLine = MIXERLINE_LINEF_SOURCE;
        r.dwUser = source | user;
        owner.sources.push_back(index);
        owner.record.cConnections = static_cast<DWORD>(owner.sources.size());
    }
    else
    {
        // Destinations are numbered by position in the view, while the line id is the address in
        // the control table.
        r.dwDestination = static_cast<DWORD>(destinationLines.size());
        r.dwLineID = destination;
        r.dwUser = destination | user;
        destinationLines.push_back(index);
    }
    // A line without a channel count control is taken to have one channel.
    uint32_t channels = 1;
    const int numChannels = adapter.controls().find(destination, source, CONTROL_NUMCHANNELS);
    if (numChannels >= 0)
        channels = static_cast<uint32_t>(adapter.controls().value(numChannels, 0));
    r.cChannels = channels;
    copyName(r.szShortName, sizeof(r.szShortName), shortName);
    copyName(r.szName, sizeof(r.szName), name);
    if (componentType == MIXERLINE_COMPONENTTYPE_DST_WAVEIN ||
        componentType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT)
    {
        const bool record = componentType == MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
        r.Target.dwType = record ? MIXERLINE_TARGETTYPE_WAVEIN : MIXERLINE_TARGETTYPE_WAVEOUT;
        // Device numbers are counted from the first record or play line, so LINE_RECORD_0 + 3
        // becomes wave device 3.
        r.Target.dwDeviceID = record ? DWORD(destination - LINE_RECORD_0) : DWORD(source - LINE_PLAY_0);
        r.Target.wMid = capabilities.wMid;
        r.Target.wPid = capabilities.wPid;
        r.Target.vDriverVersion = capabilities.vDriverVersion;
        std::memcpy(r.Target.szPname, capabilities.szPname, sizeof(r.Target.szPname));
    }
    // The index taken earlier equals the position reached here. The line must be stored before
    // addControls runs, because that method looks it up by index and fills in its control count.
    lines.push_back(std::move(line));
    lineIndex[lines.back().record.dwLineID] = index;
    addControls(adapter, index);
    return index;
}

void MixerView::addControls(const SimulatedAdapter& adapter, int lineIndexValue)
{
    const ControlTable& table = adapter.controls();
    ViewLine& line = lines[size_t(lineIndexValue)];
    // Driver order: by control id.
    std::vector<std::pair<uint16_t, int>> found;
    const auto at = tableByLine.find(uint32_t(line.destination) << 16 | line.source);
    if (at != tableByLine.end())
        for (const int i : at->second)
            if (table.definition(i).control != CONTROL_NUMCHANNELS)
                found.emplace_back(table.definition(i).control, i);
    std::sort(found.begin(), found.end());
    for (const auto& [controlId, tableIndex] : found)
    {
        const ControlDefinition& def = table.definition(tableIndex);
        ViewControl c;
        c.line = lineIndexValue;
        c.destination = def.destination;
        c.source = def.source;
        c.control = controlId;
        c.channels = def.channels;
        c.readOnly = def.access == Access::ReadOnly && def.control != CONTROL_OVERLOAD;
        MIXERCONTROLA& r = c.record;
        r.cbStruct = sizeof(MIXERCONTROLA);
        r.dwControlID = controlIdOf(line.record.dwLineID, controlId);
        r.dwControlType = controlTypeOf(def);
        r.fdwControl = def.channels == 1 ? MIXERCONTROL_CONTROLF_UNIFORM : 0;
        copyName(r.szShortName, sizeof(r.szShortName), controlShortName(controlId));
        copyName(r.szName, sizeof(r.szName), controlLongName(controlId));
        if (r.dwControlType == MIXERCONTROL_CONTROLTYPE_CUSTOM)
        {
            c.customBlock = true;
            r.Metrics.cbCustomData = uint32_t(SharedControlsBlock::sizeBytes);
        }
        else if (r.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX)
        {
            const CardModel& m = adapter.model();
            if (controlId == CONTROL_CLOCKSOURCE)
                for (int k = 0; k < m.clockSourceCount; ++k)
                    c.itemValues.push_back(k);
            else if (!def.allowed.empty())
                c.itemValues = def.allowed;
            else
                for (int32_t v = def.minimum; v <= def.maximum && c.itemValues.size() < 128; ++v)
                    c.itemValues.push_back(v);
            const auto none = std::find(c.itemValues.begin(), c.itemValues.end(), -1);
            if (none != c.itemValues.end())
            {
                c.itemValues.erase(none);
                c.hasNoSource = true;
            }
            for (const int32_t v : c.itemValues)
                c.itemTexts.push_back(itemText(m, controlId, v));
            r.fdwControl = MIXERCONTROL_CONTROLF_UNIFORM | MIXERCONTROL_CONTROLF_MULTIPLE;
            r.cMultipleItems = static_cast<DWORD>(c.itemValues.size());
            r.Bounds.dwMinimum = 0;
            r.Bounds.dwMaximum = r.cMultipleItems - 1;
            r.Metrics.cSteps = r.cMultipleItems;
        }
        else if (r.dwControlType == MIXERCONTROL_CONTROLTYPE_PEAKMETER)
        {
            r.Bounds.lMinimum = 0;
            r.Bounds.lMaximum = 501187;
        }
        else if (!def.allowed.empty())
        {
            r.Bounds.lMinimum = *std::min_element(def.allowed.begin(), def.allowed.end());
            r.Bounds.lMaximum = *std::max_element(def.allowed.begin(), def.allowed.end());
        }
        else
        {
            r.Bounds.lMinimum = def.minimum;
            r.Bounds.lMaximum = def.maximum;
        }
        // The driver's own control id, where the older mixer looks for it.
        r.Bounds.dwReserved[2] = controlId;
        const int index = static_cast<int>(controls.size());
        controlIndex[r.dwControlID] = index;
        addressIndex[addressKey(def.destination, def.source, controlId)] = index;
        line.controls.push_back(index);
        controls.push_back(std::move(c));
    }
    line.record.cControls = static_cast<DWORD>(line.controls.size());
}

int MixerView::lineById(DWORD lineId) const
{
    const auto it = lineIndex.find(lineId);
    return it == lineIndex.end() ? -1 : it->second;
}

int MixerView::controlById(DWORD controlId) const
{
    const auto it = controlIndex.find(controlId);
    return it == controlIndex.end() ? -1 : it->second;
}

// Finds a control by its address in the driver's table, where controlById takes the id handed out
// in the mixer record.
int MixerView::controlAt(uint16_t destination, uint16_t source, uint16_t control) const
{
    const auto it = addressIndex.find(addressKey(destination, source, control));
    return it == addressIndex.end() ? -1 : it->second;
}

bool MixerView::isActive(const ViewLine& line, SimulatedAdapter& adapter, uint64_t nowNs) const
{
    // The stored word is read as signed, because the tests below compare it with -960 and -1.
    const auto stored = [&](uint16_t control, uint16_t channel)
    { return static_cast<int32_t>(adapter.storedValue(line.destination, line.source, control, channel)); };
    switch (line.activity)
    {
    case LineActivity::Always:
        return true;
    case LineActivity::RecordStream:
        return adapter.recordFormat(line.destination - LINE_RECORD_0) != 0;
    case LineActivity::PlayStream:
        return adapter.playFormat(line.source - LINE_PLAY_0) != 0;
    case LineActivity::Signal:
        // The level is asked for at the given time, so the answer can change between calls without
        // any control being touched.
        return adapter.outputLevel(line.destination, nowNs) > 0;
    case LineActivity::SendOpen:
        // One open channel is enough: with channel 0 at -960 and channel 1 at -100 and not muted,
        // the send is active.
        for (uint16_t ch = 0; ch < 2; ++ch)
            if (stored(CONTROL_VOLUME, ch) > -960 && stored(CONTROL_MUTE, ch) == 0)
                return true;
        return false;
    case LineActivity::MixOpen:
        // All three must hold: a source is chosen, the volume is above 0 and the mix is not muted.
        // Silence is 0 here, unlike the sends above, where it is -960.
        return stored(CONTROL_SOURCE, 0) != -1 && stored(CONTROL_VOLUME, 0) > 0 &&
               stored(CONTROL_MUTE, 0) == 0;
    }
    // Reached only if activity holds none of the values handled above.
    return true;
}

} // namespace orva::sim
