#pragma once

// One line's strip: every control of the line in driver order, laid out top to bottom, the
// adapter strips' sections with their titles and group boxes, the line's title and frame.

#include "orva/legacy/app/CMixerControl.h"
#include "orva/legacy/lines/StripLayout.h"
#include "orva/platform/MultimediaMixer.h"

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva::legacy
{

class CMixerDoc;
class StripStatic;

class CMixerLine
{
public:
    static constexpr int controlSlots = 269;

    struct Place
    {
        int& cursor;     // the view's running x
        int& viewHeight; // the lowest strip bottom so far
    };

    CMixerLine(CMixerDoc& document, ControlHost& host);
    ~CMixerLine();

    // Builds the strip in `parent`; false when the line gets none.
    bool Create(juce::Component& parent, int indexInView, Place place, const MIXERLINEA& destination,
                const MIXERLINEA* source, const lines::CardTraits& card);

    CMixerControl* GetControl(uint16_t controlId) const;
    void Refresh();
    bool IsActive();
    void OnMixerLineChange();
    void OnMixerControlChange(DWORD mixerControlId);
    void OnRefresh();

    const MIXERLINEA& record() const { return own; }
    const MIXERLINEA& destination() const { return destinationRecord; }
    lines::LineKind kind() const { return lineKind; }
    uint32_t lineId() const { return lines::lineIdOf(own.dwUser); }
    bool shifted() const { return lines::lineIsShifted(own.dwUser); }
    int index() const { return indexInView; }
    const std::vector<std::unique_ptr<CMixerControl>>& controls() const { return created; }
    StripStatic* title() const { return titleStatic.get(); }
    bool lastActive() const { return active; }

private:
    class GroupBox;
    void addGroupBox(juce::Component& parent, juce::Rectangle<int> bounds);
    void showActive();

    CMixerDoc& document;
    ControlHost& host;
    MIXERLINEA own{};
    MIXERLINEA destinationRecord{};
    bool isSource = false;
    lines::LineKind lineKind = lines::LineKind::adapter;
    int indexInView = 0;
    std::vector<std::unique_ptr<CMixerControl>> created; // driver order
    std::array<CMixerControl*, controlSlots> slots{};
    std::vector<std::unique_ptr<juce::Component>> frames; // group boxes and section titles
    std::unique_ptr<StripStatic> titleStatic;
    bool active = false;
};

} // namespace orva::legacy
