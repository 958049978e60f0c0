/*
 * Builds and runs one scrolling view of mixer strips. Once attachDocument has set the document and
 * the card traits, AddLine queues copies of mixer lines, and UpdateLines turns the queue into
 * CMixerLine strips on the canvas, measures them and refreshes them. Change messages are passed on
 * to the strips, which hold the view as their ControlHost. Work that crosses from one line to
 * another is done here, with viewOf reaching the document's other views. Source menus are
 * asynchronous: showSourceMenu opens one, selectSource applies the answer, and menuTarget marks
 * the control that is waiting.
 */
#include "orva/legacy/app/CMixerView.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/legacy/app/CMixerDoc.h"
#include "orva/legacy/app/ViewBackground.h"
#include "orva/legacy/app/ViewTable.h"
#include "orva/legacy/controls/ScrollCodes.h"
#include "orva/legacy/lines/SourceMenu.h"
#include "orva/legacy/values/RecordSourceLabel.h"
#include "orva/legacy/values/VolumeChange.h"

#include <algorithm>
#include <cstdio>

namespace orva::legacy
{
namespace
{

using namespace card;

// The first matching test decides. Tessel, Tessel-e and OT-TB cards share one set of input names,
// and a model that matches no test falls to other.
values::InputLabelFamily familyOf(const CardModel& model)
{
    if (model.IsTessel() || model.IsTesselE() || model.IsOTTB())
        return values::InputLabelFamily::tesselFamily;
    if (model.IsOrvaTWOA())
        return values::InputLabelFamily::orvaTwoA;
    if (model.IsOrvaTWOB())
        return values::InputLabelFamily::orvaTwoB;
    if (model.IsOrvaTWOC())
        return values::InputLabelFamily::orvaTwoC;
    if (model.IsOrvaPico())
        return values::InputLabelFamily::pico;
    return values::InputLabelFamily::other;
}

// Works recursively: an entry with command 0 is the heading of a submenu, and one with another
// command becomes a clickable item. JUCE reports 0 for a dismissed menu, so 0 could not serve as
// an item's id anyway.
juce::PopupMenu popupOf(const std::vector<lines::SourceMenuItem>& items)
{
    juce::PopupMenu menu;
    for (const lines::SourceMenuItem& item : items)
    {
        if (item.command == 0)
            menu.addSubMenu(juce::String::fromUTF8(item.text.c_str()), popupOf(item.submenu));
        else
            menu.addItem(item.command, juce::String::fromUTF8(item.text.c_str()), true, item.checked);
    }
    return menu;
}

} // namespace

// The strip area: the background tile repeated over it.
class CMixerView::Canvas : public juce::Component
{
public:
    // JUCE skips painting what lies behind an opaque component, so paint has to cover the whole
    // clip region.
    Canvas() { setOpaque(true); }
    void paint(juce::Graphics& g) override
    {
        g.setTiledImageFill(viewBackgroundTile(), 0, 0, 1.0f);
        g.fillRect(g.getClipBounds());
    }
};

CMixerView::CMixerView() : canvas(std::make_unique<Canvas>())
{
    canvas->setLookAndFeel(&look);
    // The false leaves ownership with the canvas pointer; with true the viewport would delete the
    // canvas as well.
    setViewedComponent(canvas.get(), false);
    setScrollBarsShown(false, true);
    // A provisional size, replaced as soon as UpdateLines has measured the strips.
    canvas->setSize(1024, 768);
}

CMixerView::~CMixerView()
{
    // The strips go first, while the canvas they were created on still exists. The canvas then has
    // to let go of look before that member is destroyed.
    created.clear();
    canvas->setLookAndFeel(nullptr);
}

// Must run before lines are added: AddLine drops them while document is null, and createStrips
// dereferences it. The traits are a snapshot, so a later change of routing or model does not show
// in them until this runs again.
void CMixerView::attachDocument(CMixerDoc& doc, int viewIndex)
{
    document = &doc;
    doc.attachMixerView(viewIndex, *this);
    const CardModel model = doc.model();
    traits.orvaTwoFamily = model.IsOrvaTWO();
    traits.orvaTwoA = model.IsOrvaTWOA();
    traits.orvaTwoB = model.IsOrvaTWOB();
    traits.orvaTwoC = model.IsOrvaTWOC();
    traits.pico = model.IsOrvaPico();
    traits.tessel = model.IsTessel();
    traits.tesselE = model.IsTesselE();
    traits.tesselE50 = model.IsTesselE50();
    traits.ottb = model.IsOTTB();
    traits.rateConverters = model.IsTesselSRC() || model.IsTesselESRC();
    traits.extendedRouting = doc.extendedRouting();
    traits.olinkModule[0] = doc.GetOLinkDeviceID(0);
    traits.olinkModule[1] = doc.GetOLinkDeviceID(1);
    traits.recordDestinations = doc.recordDestinations();
}

// Copies both records, so the caller's structures need not outlive the call. A null source marks
// the destination's own line. Lines that come before a document is attached, or when the queue is
// full, are dropped without notice.
void CMixerView::AddLine(const MIXERLINEA& destination, const MIXERLINEA* source)
{
    if (document == nullptr || pending.size() >= maximumLines)
        return;
    PendingLine line;
    line.destination = destination;
    if (source != nullptr)
    {
        line.isSource = true;
        line.source = *source;
    }
    pending.push_back(line);
}

// Keeps a strip only if its Create succeeds, and empties the queue at the end, so a later call
// adds just the lines queued since.
void CMixerView::createStrips()
{
    // The play lines lead the Record/Play view: its record strips then start the top row again.
    std::stable_partition(pending.begin(), pending.end(),
                          [](const PendingLine& line) {
                              // Only wave-out sources move forward. The partition is stable, so
                              // each group keeps its order of arrival: R1 P1 R2 P2 becomes P1 P2
                              // R1 R2.
                              return line.isSource &&
                                     line.source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
                          });
    int index = 0;
    for (const PendingLine& added : pending)
    {
        const MIXERLINEA& own = added.isSource ? added.source : added.destination;
        // Monitor sources have their rows only above the taller output strips of extended routing;
        // elsewhere the play-mix sources hold that room.
        if (own.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_LINE && !traits.extendedRouting)
        {
            ++index;
            continue;
        }
        auto line = std::make_unique<CMixerLine>(*document, static_cast<ControlHost&>(*this));
        if (line->Create(*canvas, index, {cursor, height}, added.destination,
                         added.isSource ? &added.source : nullptr, traits))
            created.push_back(std::move(line));
        // Advances even when Create has refused the line, for the same reason.
        ++index;
    }
    pending.clear();
}

// Sizes the canvas to the rightmost child plus a margin of 4, and to at least 120 by 40 for an
// empty view. Hidden children count too. The extra routing width goes only into natural, not into
// the canvas, and the strips are refreshed last, when all of them exist.
void CMixerView::UpdateLines(bool extraWidth)
{
    createStrips();
    int width = 120;
    for (juce::Component* child : canvas->getChildren())
        width = std::max(width, child->getRight() + 4);
    const int shownHeight = std::max(height, 40);
    canvas->setSize(width, shownHeight);
    natural = {0, 0, width + (extraWidth ? extraRoutingWidth : 0), shownHeight};
    for (const auto& line : created)
        line->Refresh();
}

// Compares the strip's lineId(), whereas OnMixerLineChange matches the dwLineID of the mixer
// record. Gives null if no strip has the id.
CMixerLine* CMixerView::GetLineByID(uint32_t lineId) const
{
    for (const auto& line : created)
        if (line->lineId() == lineId)
            return line.get();
    return nullptr;
}

// Several strips can share a type; the first in creation order is returned, so the partition in
// createStrips affects the answer.
CMixerLine* CMixerView::GetLineByType(DWORD componentType) const
{
    for (const auto& line : created)
        if (line->record().dwComponentType == componentType)
            return line.get();
    return nullptr;
}

// Gives 0 when there is no such line, which a caller cannot tell from a line whose id is 0.
uint32_t CMixerView::firstLineIdOfType(DWORD componentType) const
{
    const CMixerLine* line = GetLineByType(componentType);
    return line != nullptr ? line->lineId() : 0;
}

void CMixerView::OnMixerLineChange(DWORD lineId)
{
    for (const auto& line : created)
        if (line->record().dwLineID == lineId)
            line->OnMixerLineChange();
}

// No filtering happens here: every strip is handed the id.
void CMixerView::OnMixerControlChange(DWORD controlId)
{
    for (const auto& line : created)
        line->OnMixerControlChange(controlId);
}

void CMixerView::OnRefresh()
{
    for (const auto& line : created)
        line->OnRefresh();
}

CMixerView* CMixerView::viewOf(int index) const
{
    return document != nullptr ? document->mixerView(index) : nullptr;
}

// Takes the rate from what the adapter view's counter last displayed, without asking the card. The
// result is 0 when the view, line or control is missing, or when the counter holds one of the two
// marker values instead of a reading.
uint32_t CMixerView::olinkSampleRate(uint16_t counterControlId) const
{
    const CMixerView* adapterView = viewOf(views::adapter);
    const CMixerLine* adapter =
        adapterView != nullptr ? adapterView->GetLineByType(MIXERLINE_COMPONENTTYPE_DST_UNDEFINED) : nullptr;
    const CMixerControl* counter = adapter != nullptr ? adapter->GetControl(counterControlId) : nullptr;
    if (counter == nullptr)
        return 0;
    const uint32_t last = counter->lastShownValue();
    return last == values::notYetShown || last == values::forceRedraw ? 0 : last;
}

// An output's source list starts with two items per record destination and goes on with play
// channels. With 4 destinations, items 0 to 7 are record channels, and item 5 is the right source
// of the third record strip. Other controls look up the item's name directly. A negative item or a
// missing document gives an empty text.
std::string CMixerView::sourceLabel(const CMixerControl& control, int item) const
{
    if (item < 0 || document == nullptr)
        return {};
    const values::InputLabelFamily family = familyOf(document->model());
    if (control.id() != CONTROL_SOURCE)
        return values::GetRecordSourceLabel(family, static_cast<uint32_t>(item));
    if (item < 2 * traits.recordDestinations)
    {
        // The record channel's own source, as its strip in the Record/Play view selects it.
        const CMixerView* recordView = viewOf(views::recordPlay);
        const CMixerLine* record = nullptr;
        if (recordView != nullptr)
        {
            int seen = 0;
            // The && stops at strips of other kinds, so seen counts record strips only.
            for (const auto& line : recordView->lines())
                if (line->kind() == lines::LineKind::record && seen++ == item / 2)
                    record = line.get();
        }
        CMixerControl* source =
            record != nullptr ? record->GetControl(item % 2 == 0 ? CONTROL_SOURCE_LEFT : CONTROL_SOURCE_RIGHT)
                              : nullptr;
        DWORD input = 0;
        if (source == nullptr || !source->GetMuxItem(input))
            return "Err";
        return values::GetRecordSourceLabel(family, input);
    }
    // The low four bits give the play channel: item 18 leaves 2 and reads P03. The number stays
    // within 1 to 16, so the buffer is ample.
    char text[16];
    std::snprintf(text, sizeof text, "P%02d", (item & 15) + 1);
    return text;
}

bool CMixerView::isSelectedMonitorLevel(DWORD mixerControlId) const
{
    return monitorLevelSelected && monitorLevelSelected(mixerControlId);
}

void CMixerView::selectMonitorSource(DWORD sourceLineId)
{
    if (monitorSourceClicked)
        monitorSourceClicked(sourceLineId);
}

// The reverse of the lookup in sourceLabel: finds the record channel that this control feeds, then
// redraws the outputs that have it selected. The right source of the third record strip is channel
// 2 * 2 + 1 = 5.
void CMixerView::refreshOutputsShowing(const CMixerControl& recordSource)
{
    CMixerView* outputs = viewOf(views::outputs);
    if (outputs == nullptr)
        return;
    // The record channel this source feeds: two per record line, in view order.
    int channel = -1, seen = 0;
    for (const auto& line : lines())
        if (line->kind() == lines::LineKind::record)
        {
            if (line.get() == &recordSource.line())
                channel = 2 * seen + (recordSource.id() == CONTROL_SOURCE_RIGHT ? 1 : 0);
            ++seen;
        }
    // The control's line is not a record strip of this view, so no output label depends on it.
    if (channel < 0)
        return;
    for (const auto& line : outputs->lines())
        if (line->kind() == lines::LineKind::output)
            if (CMixerControl* source = line->GetControl(CONTROL_SOURCE))
            {
                DWORD item = 0;
                if (source->GetMuxItem(item) && static_cast<int>(item) == channel)
                {
                    // The output's item number is still the same although the input name behind it
                    // has changed, which is why Invalidate comes before Refresh.
                    source->Invalidate();
                    source->Refresh();
                }
            }
}

// The distance handed to the partner calculation depends on how many sources feed the first
// digital line's destination: 4 below 13 connections, otherwise 22, which is also the answer when
// there is no digital line.
uint32_t CMixerView::partnerStride() const
{
    const CMixerLine* first = GetLineByType(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL);
    return first != nullptr && first->destination().cConnections < 13 ? 4 : 22;
}

// GetValue is called for the number of words the control has; each word is then overwritten, so
// all its channels get the same value. A missing line or control is ignored.
void CMixerView::writeControlOf(uint32_t lineId, uint16_t controlId, DWORD value)
{
    CMixerLine* line = GetLineByID(lineId);
    CMixerControl* control = line != nullptr ? line->GetControl(controlId) : nullptr;
    if (control == nullptr)
        return;
    std::vector<DWORD> words;
    control->GetValue(words);
    std::fill(words.begin(), words.end(), value);
    control->SetValue(words);
}

// Outside the play mix, partners are neighbouring line ids that differ in the lowest bit: 6 pairs
// with 7 and 7 with 6. Play-mix sources need the first digital line and the stride to find theirs.
void CMixerView::writePartner(const CMixerControl& control, DWORD value)
{
    const CMixerLine& line = control.line();
    if (line.kind() == lines::LineKind::playMixSource)
    {
        const uint32_t first = firstLineIdOfType(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL);
        const uint32_t partner = values::partnerSourceLine(line.lineId(), first, partnerStride());
        // Volume moves go to the partner's volume; mutes and dithers to the same control.
        const bool volume = control.record().dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME ||
                            control.record().dwControlType == levelFaderControlType;
        writeControlOf(partner, volume ? CONTROL_VOLUME : control.id(), value);
        return;
    }
    writeControlOf(line.lineId() ^ 1u, control.id(), value);
}

// Writes the neighbour's volume whichever control the change came from, unlike writePartner, which
// can keep the control id.
void CMixerView::writeNeighbourOutput(const CMixerControl& control, DWORD value)
{
    writeControlOf(control.line().lineId() ^ 1u, CONTROL_VOLUME, value);
}

// Covers the line ids from first up to, but not including, first + count, and leaves out the line
// the change came from. Without a document the count is 0 and nothing is written.
void CMixerView::writeAllOutputs(const CMixerControl& control, DWORD value)
{
    const uint32_t first = firstLineIdOfType(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    const uint32_t count = document != nullptr ? document->registry().nonRecordMeters() : 0;
    for (const auto& line : created)
        if (line.get() != &control.line() && line->lineId() >= first && line->lineId() < first + count)
            writeControlOf(line->lineId(), CONTROL_VOLUME, value);
}

void CMixerView::clearOverloads()
{
    for (const auto& line : created)
        if (CMixerControl* overload = line->GetControl(CONTROL_OVERLOAD))
        {
            std::vector<DWORD> words;
            overload->GetValue(words);
            std::fill(words.begin(), words.end(), 0);
            overload->SetValue(words);
        }
}

// Acts on the outputs view, whichever view is asked. The inner loop walks the control ids from
// overload to dither and passes over those a strip lacks, so renumbering these ids changes what is
// shown or hidden.
void CMixerView::showOutputDigitalControls(bool show)
{
    CMixerView* outputs = viewOf(views::outputs);
    if (outputs == nullptr)
        return;
    for (uint32_t lineId : {LINE_OUT_7, LINE_OUT_8})
        if (CMixerLine* line = outputs->GetLineByID(lineId);
            line != nullptr && line->kind() == lines::LineKind::output)
            for (uint16_t id = CONTROL_OVERLOAD; id <= CONTROL_DITHER; ++id)
                if (CMixerControl* control = line->GetControl(id))
                    control->ShowControls(show);
}

// Gathers the texts and the current selection, then returns at once; the choice arrives later in
// the callback. Without an anchor the menu hangs from the control's first widget.
void CMixerView::showSourceMenu(CMixerControl& control, juce::Component* anchor)
{
    lines::SourceMenuInput input;
    input.controlId = control.id();
    input.itemTexts = control.listTexts();
    input.card = traits;
    std::vector<DWORD> words;
    control.GetValue(words);
    input.selected = values::firstSelectedItem(std::vector<uint32_t>(words.begin(), words.end()),
                                               static_cast<int>(control.record().cMultipleItems));
    if (control.id() == CONTROL_SOURCE)
    {
        const CMixerView* recordView = viewOf(views::recordPlay);
        if (recordView != nullptr)
            for (const auto& line : recordView->lines())
            {
                if (line->kind() != lines::LineKind::record)
                    continue;
                for (uint16_t id : {CONTROL_SOURCE_LEFT, CONTROL_SOURCE_RIGHT})
                {
                    CMixerControl* source = line->GetControl(id);
                    DWORD item = 0;
                    const bool has =
                        source != nullptr && source->GetMuxItem(item) && item < source->listTexts().size();
                    // An unreadable channel still adds an empty text, so the position in the list
                    // remains the channel number: left and right of each record strip in turn.
                    input.recordChannelInputs.push_back(has ? source->listTexts()[item] : std::string());
                }
            }
    }
    juce::Component* button = anchor != nullptr ? anchor : control.widget(0);
    menuTarget = &control;
    juce::PopupMenu::Options options;
    if (button != nullptr)
        options = options.withTargetComponent(button).withTargetScreenArea(
            button->getScreenBounds().translated(-1, 0).withHeight(button->getHeight()));
    popupOf(lines::buildSourceMenu(input))
        .showMenuAsync(options,
                       [safe = juce::Component::SafePointer<CMixerView>(this), target = &control](int result)
                       {
                           // The view may be gone, or another menu may have taken over menuTarget,
                           // before the answer comes. The target pointer is only compared here and
                           // is not used until it matches.
                           if (safe == nullptr || safe->menuTarget != target)
                               return;
                           if (result == 0)
                           {
                               safe->menuTarget = nullptr;
                               return;
                           }
                           // The modifiers are read when the choice arrives, so Ctrl counts if
                           // held at that moment, not when the menu was opened.
                           safe->selectSource(*target, result, Modifiers::now());
                       });
}

// Sets the chosen control first and then, with Ctrl, the series of controls worked out by the fill
// functions. A negative item means no source and is sent as noMuxItem.
void CMixerView::selectSource(CMixerControl& control, int command, Modifiers modifiers)
{
    int item = -1;
    if (!lines::sourceItemOfCommand(command, item))
        return;
    const DWORD chosen = item < 0 ? mixerapi::CMixerAPI::noMuxItem : static_cast<DWORD>(item);
    control.SetMuxItem(chosen);
    const CMixerLine& line = control.line();
    // Giving an output a real source also unmutes it; choosing no source leaves the mute as it
    // was.
    if (control.id() == CONTROL_SOURCE && item >= 0)
        writeControlOf(line.lineId(), CONTROL_MUTE, 0);
    if (modifiers.ctrl)
    {
        const int count = static_cast<int>(control.record().cMultipleItems);
        std::vector<lines::FillStep> steps;
        if (control.id() == CONTROL_SOURCE)
            steps = lines::outputSourceFill(line.lineId(), item,
                                            firstLineIdOfType(MIXERLINE_COMPONENTTYPE_SRC_DIGITAL),
                                            partnerStride(), count);
        else
        {
            steps = lines::recordSourceFill(line.lineId(), control.id(), item,
                                            firstLineIdOfType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN),
                                            traits.extendedRouting, count);
            if (!steps.empty())
                steps.erase(steps.begin()); // the chosen control itself is set above
        }
        for (const lines::FillStep& step : steps)
        {
            CMixerLine* target = GetLineByID(step.lineId);
            CMixerControl* source = target != nullptr ? target->GetControl(step.controlId) : nullptr;
            // A fill can name lines or controls this view does not have; those steps are skipped
            // and the rest still apply.
            if (source == nullptr)
                continue;
            source->SetMuxItem(step.item < 0 ? mixerapi::CMixerAPI::noMuxItem
                                             : static_cast<DWORD>(step.item));
            if (step.unmute)
                writeControlOf(step.lineId, CONTROL_MUTE, 0);
        }
    }
    menuTarget = nullptr;
}

} // namespace orva::legacy
