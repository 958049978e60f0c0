/*
 * Builds the on-screen strip of one mixer line and keeps it in step with the driver. Create reads
 * the line's controls, stacks their widgets in columns and framed sections, adds a title for some
 * kinds of line, and moves the shared cursor on for the next strip. The created and frames lists
 * and titleStatic own the components, while slots only borrows pointers for lookup by driver id.
 * Later notices update the active state or refresh the controls concerned.
 */
#include "orva/legacy/app/CMixerLine.h"

#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/OwnClip.h"
#include "orva/legacy/controls/StripStatic.h"
#include "orva/legacy/palette/Palette.h"
#include "orva/mixerapi/LineControls.h"

#include <cstring>

namespace orva::legacy
{

// An etched frame with an optional caption, around a strip or a section.
class CMixerLine::GroupBox : public juce::Component
{
public:
    GroupBox()
    {
        // The frame covers the controls it surrounds, so mouse clicks have to pass through it.
        setInterceptsMouseClicks(false, false);
        paintWithOwnClip(*this);
    }
    void paint(juce::Graphics& g) override
    {
        clipToOwnBounds(g, *this);
        // One pixel is trimmed to leave room for the highlight, drawn one pixel down and right. In
        // a 100 by 50 box both outlines are 99 by 49, and the second ends exactly at the box's
        // edge.
        const auto etched = getLocalBounds().withTrimmedRight(1).withTrimmedBottom(1);
        outline(g, etched, juce::Colour(palette::buttonShadow));
        outline(g, etched.translated(1, 1), juce::Colour(palette::buttonHighlight));
    }

private:
    // Filled edges: an outline drawn as a path would clip the box's whole inside against the
    // meters' repaint regions.
    static void outline(juce::Graphics& g, juce::Rectangle<int> r, juce::Colour colour)
    {
        g.setColour(colour);
        g.fillRect(r.getX(), r.getY(), r.getWidth(), 1);
        g.fillRect(r.getX(), r.getBottom() - 1, r.getWidth(), 1);
        g.fillRect(r.getX(), r.getY(), 1, r.getHeight());
        g.fillRect(r.getRight() - 1, r.getY(), 1, r.getHeight());
    }
};

CMixerLine::CMixerLine(CMixerDoc& document_, ControlHost& host_) : document(document_), host(host_) {}

CMixerLine::~CMixerLine() = default;

void CMixerLine::addGroupBox(juce::Component& parent, juce::Rectangle<int> bounds)
{
    auto box = std::make_unique<GroupBox>();
    box->setComponentID(juce::String::toHexString(0xFFFF));
    box->setBounds(bounds);
    parent.addAndMakeVisible(*box);
    // Frames are added after the controls they enclose, so they must be moved behind them.
    box->toBack();
    frames.push_back(std::move(box));
}

// Returns false, with no widgets made and place untouched, when the line's kind is unknown or its
// dwUser value rules out a strip. A null source means the strip is for the destination itself.
bool CMixerLine::Create(juce::Component& parent, int index, Place place, const MIXERLINEA& destination,
                        const MIXERLINEA* source, const lines::CardTraits& card)
{
    destinationRecord = destination;
    isSource = source != nullptr;
    own = isSource ? *source : destination;
    indexInView = index;
    const auto kind = lines::lineKindOf(own.dwComponentType);
    if (!kind || !lines::lineHasStrip(own.dwUser))
        return false;
    lineKind = *kind;
    active = (own.fdwLine & MIXERLINE_LINEF_ACTIVE) != 0;

    // A failed read counts as an empty list, so the strip is still laid out, just without
    // controls.
    const std::vector<MIXERCONTROLA> records =
        mixerapi::readLineControls(document.binding(), own).value_or(std::vector<MIXERCONTROLA>{});

    const int sources = static_cast<int>(destination.cConnections);
    const lines::StripPlacement start =
        lines::stripPlacement(lineKind, place.cursor, lineId(), index, sources, card);
    // Strips that advance the cursor overwrite this at the end; it lasts only for the stacked
    // source kinds, which leave the cursor alone.
    if (start.resetsCursor)
        place.cursor = 4;
    const int x = start.x;
    const bool sectioned = lineKind == lines::LineKind::adapter || lineKind == lines::LineKind::olink ||
                           lineKind == lines::LineKind::converter;

    // left and top are where the next control goes. widest and lowest only grow and give the
    // extent for the title, the outer frame and the cursor.
    int left = x, top = start.top;
    int widest = x, lowest = top;
    lines::WidgetRect previous{x, top, 0, 0};
    juce::Point<int> sectionOrigin;
    bool sectionOpen = false;
    for (const MIXERCONTROLA& record : records)
    {
        const uint16_t id = mixerapi::driverControlId(record);
        if (sectioned)
        {
            if (lines::startsNewColumn(id))
            {
                // A new column restarts at the top, two pixels right of the widest point so far.
                top = 8;
                left = widest + 2;
            }
            // No title means the current section goes on; an empty one opens a section that has a
            // frame but no caption.
            if (const auto title = lines::sectionTitle(id, card))
            {
                sectionOrigin = {left, top - 8};
                sectionOpen = true;
                left += 4;
                if (!title->empty())
                {
                    auto caption = std::make_unique<StripStatic>(false, juce::Justification::centredLeft);
                    caption->setText(juce::String::fromUTF8(title->c_str()));
                    caption->setTextColour(juce::Colour(palette::selection));
                    caption->setBounds(left, top, 150, 14);
                    parent.addAndMakeVisible(*caption);
                    frames.push_back(std::move(caption));
                    top += 16;
                }
            }
        }
        auto control = std::make_unique<CMixerControl>(document, host, *this, record);
        // previous is the row of the last control that made widgets; one without widgets leaves it
        // as it was.
        const lines::ControlPlan plan = control->Create(parent, left, top, previous, card);
        if (!plan.widgets.empty())
            previous = plan.row;
        // The first control with an id keeps the slot. Ids from controlSlots up still get widgets
        // but cannot be found through GetControl. The raw pointer stays good because moving the
        // unique_ptr into created does not move the control.
        if (id < controlSlots && slots[id] == nullptr)
            slots[id] = control.get();
        created.push_back(std::move(control));
        top = std::max(top, plan.bottom);
        widest = std::max(widest, plan.right);
        lowest = std::max(lowest, top);
        if (sectioned && sectionOpen && lines::closesSection(id, card))
        {
            // With the origin at (2, 0), widest 120 and top 200, the frame is 118 by 200 at (2, 4)
            // and ends 4 pixels below the last control. The next section then starts at left 2 and
            // top 210.
            addGroupBox(parent, {sectionOrigin.x, sectionOrigin.y + 4, widest - sectionOrigin.x,
                                 top - sectionOrigin.y});
            widest += 2;
            top += 10;
            left = sectionOrigin.x;
            sectionOpen = false;
        }
    }

    if (lineKind == lines::LineKind::record || lineKind == lines::LineKind::play ||
        lineKind == lines::LineKind::output)
    {
        const bool output = lineKind == lines::LineKind::output;
        // A narrow strip is widened to hold its title: 30 pixels of controls give 40, or 49 for an
        // output.
        const int width = std::max(widest - x, output ? 48 : 40) + (output ? 1 : 0);
        titleStatic = std::make_unique<StripStatic>(true, juce::Justification::centred);
        titleStatic->setText(juce::String(own.szName, strnlen(own.szName, sizeof own.szName)));
        showActive();
        titleStatic->setComponentID(
            juce::String::toHexString(static_cast<int>(lines::lineTitleId(lineId()))));
        titleStatic->setBounds(x, lowest, width, output ? 26 : 14);
        parent.addAndMakeVisible(*titleStatic);
        widest = std::max(widest, x + width);
        lowest += output ? 26 : 14;
    }
    // With x 10 and widest 50 the frame runs from 8 to 54. The cursor then moves to 55, or to 51
    // after an output.
    if (lineKind != lines::LineKind::playMixSource && lineKind != lines::LineKind::monitorSource)
        addGroupBox(parent, {x - 2, start.top - 6, widest + 4 - (x - 2), lowest + 4 - (start.top - 6)});

    // Play-mix and monitor sources stack inside their output's strip: they leave the cursor alone.
    if (lineKind == lines::LineKind::output)
        place.cursor = widest + 1;
    else if (lineKind != lines::LineKind::playMixSource && lineKind != lines::LineKind::monitorSource)
        place.cursor = std::max(widest + 5, x);
    place.viewHeight = std::max(place.viewHeight, lowest + 4);
    return true;
}

CMixerControl* CMixerLine::GetControl(uint16_t controlId) const
{
    return controlId < controlSlots ? slots[controlId] : nullptr;
}

void CMixerLine::Refresh()
{
    for (const auto& control : created)
        control->Refresh();
}

// Asks the driver by line id and stores the answer for showActive. If the query fails, the last
// known state is kept and returned.
bool CMixerLine::IsActive()
{
    MIXERLINEA line{};
    line.cbStruct = sizeof line;
    line.dwLineID = own.dwLineID;
    if (document.binding().GetLineInfo(&line, MIXER_GETLINEINFOF_LINEID) == MMSYSERR_NOERROR)
        active = (line.fdwLine & MIXERLINE_LINEF_ACTIVE) != 0;
    return active;
}

void CMixerLine::showActive()
{
    // An active line's title is blue, an idle one's dark grey.
    if (titleStatic != nullptr)
        titleStatic->setTextColour(juce::Colour(active ? palette::activeTitle : palette::darkShadow));
}

void CMixerLine::OnMixerLineChange()
{
    // Called for its update of active, which showActive reads below; the result itself is not
    // needed.
    IsActive();
    if (titleStatic != nullptr)
    {
        titleStatic->setVisible(false);
        showActive();
        titleStatic->setVisible(true);
    }
}

void CMixerLine::OnMixerControlChange(DWORD mixerControlId)
{
    // Compares the mixer's own dwControlID, which notices carry, not the driver id that indexes
    // slots.
    for (const auto& control : created)
        if (control->record().dwControlID == mixerControlId)
            control->Refresh();
}

void CMixerLine::OnRefresh()
{
    // Only redraws the title; the active state is not read again here, unlike in
    // OnMixerLineChange.
    if (titleStatic != nullptr)
        titleStatic->repaint();
    Refresh();
}

} // namespace orva::legacy
