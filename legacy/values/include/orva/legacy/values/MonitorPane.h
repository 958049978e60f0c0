#pragma once

// The monitor source pane without its window: the selected source's controls, the pan, level and
// mute of its two channel strips, and every read and write they make through the card's binding.
// Pan and level are no driver controls: they are derived from the source's levels under the left
// and right output and written back into them.

#include "orva/legacy/values/MonitorSelection.h"
#include "orva/legacy/values/RecordSourceLabel.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orva::legacy::values
{

class MonitorPane
{
public:
    struct Control
    {
        MIXERLINEA line{};
        MIXERCONTROLA control{};
    };
    using Slots = std::array<std::optional<Control>, 2>;
    struct ActiveControls
    {
        Slots recordSource; // controls 2 and 3 of the feeding record line
        Slots level;        // control 6 of the source under the left (0) and right (1) output
        Slots mute;         // control 7 of the same two lines
    };
    struct StripDisplay
    {
        bool recordSourceShown = false;
        std::string recordSourceText;
        int pan = 0;
        std::string levelText;
        int faderPosition = 0;
        bool mute = false;
    };

    MonitorPane(mixerapi::CMixerAPI& binding, InputLabelFamily family);

    // The controls of the selected lines, read from the card; a control it lacks stays empty.
    ActiveControls controlsFor(const MonitorSourceLines& lines);

    // Selects a source, or deselects when its left level control is the one already active.
    // Returns the mixer control ids of the level controls whose boxes change their highlight.
    std::vector<DWORD> SetActiveControls(const ActiveControls& controls);
    bool stripsShown() const { return shown; }
    bool isActiveLevelControl(DWORD controlId) const;
    bool usesControl(DWORD controlId) const;

    // `level` keepMonitorLevel keeps the strip's level.
    void SetMonitorVolume(int strip, int pan, int level);
    void OnVScroll(int strip, int code, int position, bool shift);
    void OnHScroll(int strip, int code, int position, bool ctrl, bool shift);
    // Returns the level controls to refresh.
    std::vector<DWORD> OnMute(int strip, bool shift);
    // The driver reports a change: read the pane's controls again.
    void OnControlChange(DWORD controlId);

    StripDisplay display(int strip) const;
    const std::optional<Control>& recordSourceControl(int strip) const
    {
        return active.recordSource[static_cast<size_t>(strip)];
    }

private:
    struct Strip
    {
        int pan = 0;
        int level = 0;
        bool mute = false;
    };

    bool read(const Control& control, std::vector<DWORD>& words);
    bool write(const Control& control, std::vector<DWORD>& words);
    // One strip or both; `derive`: pan and level from the card's levels even when they match
    // what the strip holds.
    void readLevels(std::optional<int> onlyStrip, bool derive);
    void readMutes();
    void readRecordSources();
    std::vector<DWORD> levelControlIds() const;

    mixerapi::CMixerAPI& api;
    InputLabelFamily labels;
    ActiveControls active;
    bool shown = false;
    std::array<Strip, 2> strips{};
    std::array<DWORD, 2> recordInput{mixerapi::CMixerAPI::noMuxItem, mixerapi::CMixerAPI::noMuxItem};
};

} // namespace orva::legacy::values
