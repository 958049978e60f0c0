/*
 * Keeps two monitor strips, each with pan, level and mute, in step with the mixer controls of one
 * selected source. controlsFor finds those controls, and SetActiveControls adopts them and fills
 * the strips from the card. User moves go through SetMonitorVolume or OnMute, which write to the
 * card and read the result back, while OnControlChange picks up changes reported by the mixer. A
 * slot picks the left or right level control, while a strip is a word inside each of them, so one
 * strip's pan and level are spread over both controls. Nothing is written while the pane is
 * hidden.
 */
#include "orva/legacy/values/MonitorPane.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/values/MonitorLaws.h"
#include "orva/mixerapi/LineControls.h"

#include <algorithm>

namespace orva::legacy::values
{
namespace
{

// Flips 0 and 1, so the strip must be one of these two; it is used as an array index without a
// check.
size_t other(int strip)
{
    return static_cast<size_t>(strip ^ 1);
}

} // namespace

MonitorPane::MonitorPane(mixerapi::CMixerAPI& binding, InputLabelFamily family) : api(binding), labels(family)
{
    // The strips start at opposite ends of the pan range and keep that until a source is read or
    // the user moves them.
    strips[0].pan = -monitorPanLimit;
    strips[1].pan = monitorPanLimit;
}

// Looks controls up without touching the pane's state. A line whose controls cannot be read counts
// as having none, so its slots stay empty, and the code using them must test each slot first.
MonitorPane::ActiveControls MonitorPane::controlsFor(const MonitorSourceLines& lines)
{
    const auto controlsOf = [this](const MIXERLINEA& line)
    { return mixerapi::readLineControls(api, line).value_or(std::vector<MIXERCONTROLA>{}); };
    const auto find = [](const MIXERLINEA& line, const std::vector<MIXERCONTROLA>& controls,
                         uint16_t id) -> std::optional<Control>
    {
        for (const MIXERCONTROLA& control : controls)
            if (mixerapi::driverControlId(control) == id)
                return Control{line, control};
        return std::nullopt;
    };

    ActiveControls made;
    for (size_t slot = 0; slot < 2; ++slot)
    {
        const auto controls = controlsOf(lines.level[slot]);
        made.level[slot] = find(lines.level[slot], controls, card::CONTROL_VOLUME);
        made.mute[slot] = find(lines.level[slot], controls, card::CONTROL_MUTE);
    }
    if (!lines.recordLine)
        return made;
    // The record lines are the card's record destinations in their order.
    int seen = 0;
    // The destination count is not asked for; the loop ends when the mixer refuses an index.
    for (DWORD d = 0;; ++d)
    {
        MIXERLINEA destination{};
        destination.cbStruct = sizeof destination;
        destination.dwDestination = d;
        if (api.GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            break;
        // seen advances only on wave-in destinations, because the first test short-circuits. With
        // destinations speaker, wave-in, wave-in and a record line of 1, the first wave-in
        // compares 0 and is passed over, and the second compares 1 and is taken.
        if (destination.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_WAVEIN || seen++ != *lines.recordLine)
            continue;
        const auto controls = controlsOf(destination);
        made.recordSource[0] = find(destination, controls, card::CONTROL_SOURCE_LEFT);
        made.recordSource[1] = find(destination, controls, card::CONTROL_SOURCE_RIGHT);
        break;
    }
    return made;
}

bool MonitorPane::read(const Control& control, std::vector<DWORD>& words)
{
    const DWORD channels = (control.control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0
                               ? 1
                               : std::max<DWORD>(1, control.line.cChannels);
    // At least two words even for a uniform or mono control, since callers index the word of
    // either strip. The vector is sized before the call, so that holds after a failed read too.
    words.assign(std::max<DWORD>(2, channels), 0);
    return api.GetValue(&control.line, &control.control, words.data(), sizeof(DWORD));
}

// Sends every channel of the control at once, so words must come from a read of the same control
// with just the wanted entries changed.
bool MonitorPane::write(const Control& control, std::vector<DWORD>& words)
{
    return api.SetValue(&control.line, &control.control, words.data(), sizeof(DWORD));
}

std::vector<DWORD> MonitorPane::levelControlIds() const
{
    std::vector<DWORD> ids;
    for (const auto& level : active.level)
        if (level)
            ids.push_back(level->control.dwControlID);
    return ids;
}

bool MonitorPane::isActiveLevelControl(DWORD controlId) const
{
    const auto ids = levelControlIds();
    return shown && std::find(ids.begin(), ids.end(), controlId) != ids.end();
}

// Does not test shown: hiding the pane empties the slots, so nothing matches then.
bool MonitorPane::usesControl(DWORD controlId) const
{
    for (const Slots* slots : {&active.recordSource, &active.level, &active.mute})
        for (const auto& control : *slots)
            if (control && control->control.dwControlID == controlId)
                return true;
    return false;
}

// Works as a toggle: choosing the source already shown hides the pane. Sources are compared by
// their left level control alone, so one without that control never counts as the same. The answer
// lists the old and the new level controls, as both sources change their look.
std::vector<DWORD> MonitorPane::SetActiveControls(const ActiveControls& controls)
{
    // Must be taken before active is replaced, or the previously selected source would be missing
    // from the list.
    std::vector<DWORD> refresh = levelControlIds();
    const bool same = shown && controls.level[0] && active.level[0] &&
                      controls.level[0]->control.dwControlID == active.level[0]->control.dwControlID;
    if (same)
    {
        // The hidden strips write nothing, so none of the selection is kept.
        shown = false;
        active = {};
        return refresh;
    }
    shown = true;
    active = controls;
    for (DWORD id : levelControlIds())
        refresh.push_back(id);
    // The reads use active, so they come after it is set. Levels are derived by force, since the
    // strips still hold the previous source's values.
    readMutes();
    readRecordSources();
    readLevels(std::nullopt, true);
    return refresh;
}

void MonitorPane::readMutes()
{
    std::vector<DWORD> words;
    for (size_t strip = 0; strip < 2; ++strip)
        if (const auto& control = active.mute[strip])
        {
            // A failed read counts as 0.
            if (!read(*control, words))
                std::fill(words.begin(), words.end(), 0);
            // Strip 0 takes word 0 of the first mute control and strip 1 word 1 of the second. A
            // strip without a mute control keeps its old state.
            strips[strip].mute = words[strip] != 0;
        }
}

void MonitorPane::readRecordSources()
{
    for (size_t strip = 0; strip < 2; ++strip)
    {
        DWORD item = mixerapi::CMixerAPI::noMuxItem;
        if (const auto& control = active.recordSource[strip])
            if (!api.GetMuxItem(&control->line, &control->control, &item))
                item = mixerapi::CMixerAPI::noMuxItem;
        recordInput[strip] = item;
    }
}

// Pan and level come from the left and right values together, so nothing is read unless both level
// controls exist. onlyStrip leaves the other strip untouched; derive recalculates even when the
// card matches the strip.
void MonitorPane::readLevels(std::optional<int> onlyStrip, bool derive)
{
    if (!active.level[0] || !active.level[1])
        return;
    std::vector<DWORD> left, right;
    if (!read(*active.level[0], left))
        std::fill(left.begin(), left.end(), 0);
    if (!read(*active.level[1], right))
        std::fill(right.begin(), right.end(), 0);
    for (size_t s = 0; s < 2; ++s)
    {
        if (onlyStrip && static_cast<size_t>(*onlyStrip) != s)
            continue;
        // Levels are signed in the low 16 bits: -100 is written as 0xFFFFFF9C and has to come back
        // as -100 to match the kept levels.
        const auto a = static_cast<int16_t>(left[s]);
        const auto b = static_cast<int16_t>(right[s]);
        // What this strip wrote last reads back as it is; only a change from elsewhere is derived
        // again, since the derivation rounds and would move the pan under the user's hand.
        const OutputLevels kept = outputLevelsForPan(strips[s].pan, strips[s].level);
        if (!derive && kept.left == a && kept.right == b)
            continue;
        const PanAndLevel derived = panAndLevelFromOutputs(a, b);
        strips[s].pan = derived.pan;
        strips[s].level = derived.level;
    }
}

void MonitorPane::SetMonitorVolume(int strip, int pan, int level)
{
    const size_t s = static_cast<size_t>(strip);
    strips[s].pan = std::clamp(pan, -monitorPanLimit, monitorPanLimit);
    // keepMonitorLevel is a marker, not a level, and must be replaced before limiting; pan moves
    // pass it to leave the level alone.
    strips[s].level = limitedMonitorLevel(level == keepMonitorLevel ? strips[s].level : level);
    const OutputLevels levels = outputLevelsForPan(strips[s].pan, strips[s].level);
    if (!shown)
        return;
    std::vector<DWORD> words;
    const std::array<int, 2> sides{levels.left, levels.right};
    for (size_t slot = 0; slot < 2; ++slot)
    {
        const auto& control = active.level[slot];
        // Without a good read the other channel's level is unknown: writing would clobber it.
        if (!control || !read(*control, words))
            continue;
        // Only this strip's word changes; the other strip's word goes back as just read.
        words[s] = static_cast<DWORD>(static_cast<int32_t>(sides[slot]));
        write(*control, words);
    }
    // A refused write leaves the card as it was, and so the strip.
    readLevels(strip, false);
}

void MonitorPane::OnVScroll(int strip, int code, int position, bool shift)
{
    const int level = monitorFaderLevel(code, position);
    SetMonitorVolume(strip, strips[static_cast<size_t>(strip)].pan, level);
    // The other strip takes the same level but keeps its own pan.
    if (shift)
        SetMonitorVolume(strip ^ 1, strips[other(strip)].pan, level);
}

void MonitorPane::OnHScroll(int strip, int code, int position, bool ctrl, bool shift)
{
    const int pan = monitorPanAfterScroll(code, position, strips[static_cast<size_t>(strip)].pan, ctrl);
    SetMonitorVolume(strip, pan, keepMonitorLevel);
    // Mirrors the pan: 30 here becomes -30 there, while each strip keeps its own level.
    if (shift)
        SetMonitorVolume(strip ^ 1, -pan, keepMonitorLevel);
}

// Returns the level controls whose display depends on the mute, or nothing while hidden, when just
// the strip's own state flips.
std::vector<DWORD> MonitorPane::OnMute(int strip, bool shift)
{
    const size_t s = static_cast<size_t>(strip);
    strips[s].mute = !strips[s].mute;
    if (!shown)
        return {};
    std::vector<DWORD> words;
    for (const auto& control : active.mute)
    {
        if (!control || !read(*control, words))
            continue;
        words[s] = strips[s].mute ? 1 : 0;
        // Copies the new state instead of toggling, so both strips end up equal even if they
        // differed.
        if (shift)
            words[other(strip)] = words[s];
        write(*control, words);
    }
    // Replaces the assumed state with the card's, which undoes the toggle if a write was refused.
    readMutes();
    return levelControlIds();
}

void MonitorPane::OnControlChange(DWORD controlId)
{
    if (!shown)
        return;
    // Only the slots of the changed control are read again: each of the pane's own writes is
    // reported back, as many times as it writes.
    const auto holds = [controlId](const Slots& slots)
    {
        return std::any_of(slots.begin(), slots.end(),
                           [controlId](const auto& c) { return c && c->control.dwControlID == controlId; });
    };
    if (holds(active.level))
        readLevels(std::nullopt, false);
    if (holds(active.mute))
        readMutes();
    if (holds(active.recordSource))
        readRecordSources();
}

MonitorPane::StripDisplay MonitorPane::display(int strip) const
{
    const size_t s = static_cast<size_t>(strip);
    StripDisplay shownStrip;
    // The box follows the control's presence and the text a known item, so a box can be shown
    // without a text after a failed read.
    shownStrip.recordSourceShown = active.recordSource[s].has_value();
    if (recordInput[s] != mixerapi::CMixerAPI::noMuxItem)
        shownStrip.recordSourceText = GetRecordSourceLabel(labels, recordInput[s]);
    shownStrip.pan = strips[s].pan;
    const MonitorLevelDisplay level = monitorLevelDisplay(strips[s].level);
    shownStrip.levelText = level.text;
    shownStrip.faderPosition = level.position;
    shownStrip.mute = strips[s].mute;
    return shownStrip;
}

} // namespace orva::legacy::values
