#pragma once

// The monitor source pane beside the Outputs view of a card with extended routing: it names the
// rows of the monitor source grid and, for the source selected in the grid, shows a strip per
// channel with its record input, pan, level and mute. The pane only places and forwards; what it
// shows and writes is values::MonitorPane's.

#include "orva/legacy/app/DocumentView.h"
#include "orva/legacy/controls/Fader.h"
#include "orva/legacy/controls/FaderValue.h"
#include "orva/legacy/controls/Panner.h"
#include "orva/legacy/values/MonitorPane.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMixerDoc;

class CSourceNamesView : public juce::Component
{
public:
    // Window ids: + strip (0 left channel, 1 right channel).
    static constexpr int recordSourceId = 40192;
    static constexpr int valueBoxId = 40352;
    static constexpr int sliderId = 40512;
    static constexpr int muteId = 40672;
    static constexpr int maximumRows = 32;

    // `outputs`: the strip view beside the pane, whose level boxes show the selection.
    CSourceNamesView(CMixerDoc& document, DocumentView& outputs);
    ~CSourceNamesView() override;

    // A click in a level box of the grid: the box's source line (a source of the Outputs view).
    // The same box twice hides the strips again.
    void SelectMonitorSource(DWORD sourceLineId);
    void SetActiveControls(const values::MonitorPane::ActiveControls& controls);
    // Whether the grid's box of this level control is the selected one.
    bool IsActiveLevelControl(DWORD controlId) const { return pane.isActiveLevelControl(controlId); }
    bool StripsShown() const { return pane.stripsShown(); }

    void OnMixerControlChange(DWORD controlId);

    // The height the rows and strips need.
    int naturalHeight() const;

    void paint(juce::Graphics& g) override;
    // A click anywhere in the pane, its widgets included, makes the pane's frame the active one.
    void mouseDown(const juce::MouseEvent& event) override;

private:
    struct Strip;

    void OnCreate();
    void UpdateControls(int strip);
    void updateAll();
    void OnRecordSource(int strip);
    void refreshGridBoxes(const std::vector<DWORD>& levelControls);

    CMixerDoc& document;
    DocumentView& outputsView;
    std::vector<values::MonitorViewLine> outputLines;
    values::MonitorPane pane;
    std::vector<std::unique_ptr<juce::Label>> rows;
    std::array<std::unique_ptr<Strip>, 2> strips;
    int recordDestinations = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CSourceNamesView)
};

} // namespace orva::legacy
