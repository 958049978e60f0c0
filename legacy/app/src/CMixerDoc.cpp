/*
 * Opens one mixer device through the mixer binding, spreads its lines over a fixed set of views,
 * and then serves polling, change notices and menu commands. OnOpenMixer fills the state the rest
 * relies on: the device caps, the adapter and Zephra line controls, the view pointers, the menu
 * and the poll block. From then on OnTimer reads a block of shared controls for the poll registry,
 * notices are passed to the views that exist, and menu commands find their control by driver id in
 * one of the two stored lines. OnTimer and runCommand do nothing until opening has succeeded, or
 * once a poll read has failed.
 */
#include "orva/legacy/app/CMixerDoc.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/MixerViewRequests.h"
#include "orva/mixerapi/LineControls.h"

#include <cstring>

namespace orva::legacy
{
namespace
{

constexpr DWORD blockBytes = static_cast<DWORD>(pollBlockSize);

std::string controlName(const MIXERCONTROLA& control)
{
    // The name sits in a fixed array, so the length is bounded by the array size in case the text
    // fills it with no terminator.
    return std::string(control.szName, strnlen(control.szName, sizeof control.szName));
}

} // namespace

// Matches the 16-bit driver id, not the record's dwControlID; the first match wins. The result
// points into the controls vector, so it is good only while this LineControls is neither replaced
// nor changed.
const MIXERCONTROLA* CMixerDoc::LineControls::find(uint16_t id) const
{
    for (const MIXERCONTROLA& control : controls)
        if (mixerapi::driverControlId(control) == id)
            return &control;
    return nullptr;
}

CMixerDoc::CMixerDoc(std::unique_ptr<mixerapi::CMixerAPI> binding)
    : api(std::move(binding)), documentMenu(initialDocumentMenu())
{
}

CMixerDoc::~CMixerDoc()
{
    // Poll entries are dropped before the device is closed, so the registry is already empty when
    // the handle goes.
    pollRegistry.clear();
    if (api != nullptr)
        api->Close();
}

HMIXER CMixerDoc::mixerHandle() const
{
    // Null stands both for no binding and for a device that is not open.
    return api != nullptr && api->IsOpen() ? api->Handle() : nullptr;
}

void CMixerDoc::attachMixerView(int index, CMixerView& view)
{
    if (index >= 0 && index < viewCount)
        mixerViews[static_cast<size_t>(index)] = &view;
}

std::string CMixerDoc::viewTitle(int index) const
{
    const std::string product(mixerCaps.szPname, strnlen(mixerCaps.szPname, sizeof mixerCaps.szPname));
    // The index is not checked here, so callers must pass 0 to viewCount - 1.
    return product + " - " + viewKinds[static_cast<size_t>(index)].titleSuffix;
}

// The line record is kept beside its controls because value reads and writes need both. An empty
// optional means the read failed, which differs from a line that has no controls.
std::optional<CMixerDoc::LineControls> CMixerDoc::readLineControls(const MIXERLINEA& line)
{
    auto controls = mixerapi::readLineControls(*api, line);
    if (!controls)
        return std::nullopt;
    return LineControls{line, std::move(*controls)};
}

bool CMixerDoc::OnOpenMixer(const Open& open, DocumentFrames& frames)
{
    // The order matters: the caps must have been read before the product id in them can be
    // compared, and a rejected product is turned away before the device is opened.
    if (api == nullptr || api->GetDevCaps(open.device, &mixerCaps, sizeof mixerCaps) != MMSYSERR_NOERROR ||
        mixerCaps.wPid == card::mixer_models::otTBVanta)
        return false;
    if (api->Open(open.device, open.callback, open.instance, open.flags) != MMSYSERR_NOERROR)
        return false;
    recordCount = api->GetNumLinesByType(MIXERLINE_COMPONENTTYPE_DST_WAVEIN);

    const CardModel card = model();
    MIXERLINEA adapterRecord{};
    if (api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, &adapterRecord))
    {
        // The adapter record is kept even if reading its controls fails, so later code has to test
        // adapter and adapterControls separately.
        adapter = adapterRecord;
        adapterControls = readLineControls(adapterRecord);
    }
    // Must be settled before the destination walk below, since viewForSource takes it to pick the
    // view of each source.
    if (card.IsOTTB())
        extended = true;
    else if (card.IsTesselE() && adapter && api->EnumerateControls(&*adapter))
    {
        MIXERCONTROLA firmware{};
        DWORD value[2] = {0, 0};
        // Only the low byte counts: 0x0107 gives 7 and changes nothing, 0x0108 gives 8 and sets
        // extended. If the control is missing or unreadable, extended keeps its value.
        if (api->FindControlByShortName("Firmware Rev", &firmware) &&
            api->GetValue(&*adapter, &firmware, value, sizeof(DWORD)))
            extended = (value[0] & 0xFF) > 7;
        // Ends the enumeration begun in the condition above, whether or not the control was found.
        api->EnumerateControlsComplete();
    }

    const bool olink = GetOLinkDeviceID(0) != 0 || GetOLinkDeviceID(1) != 0;
    const bool zephra = GetZephraDeviceID() != 0;
    for (int index = 0; index < viewCount; ++index)
    {
        // A skipped view gets no entry in viewPointers, which is why later loops test each pointer
        // for null.
        if ((index == views::olink && !olink) || (index == views::zephra && !zephra))
            continue;
        viewPointers[static_cast<size_t>(index)] = frames.createView(index, viewTitle(index));
    }

    for (DWORD d = 0; d < mixerCaps.cDestinations; ++d)
    {
        MIXERLINEA destination{};
        destination.cbStruct = sizeof destination;
        destination.dwDestination = d;
        if (api->GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            continue;
        const int viewIndex = viewForDestination(destination.dwComponentType);
        if (viewIndex < 0)
            continue;
        DocumentView* destinationView = viewPointers[static_cast<size_t>(viewIndex)];
        // A digital destination without its module has no strip, but its sources still go to
        // their views.
        if (destinationView == nullptr && destination.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_DIGITAL)
            continue;
        // A null source tells the view that the strip stands for the destination itself.
        if (destinationView != nullptr && destination.cControls > 0)
            destinationView->AddLine(destination, nullptr);
        // The controls of this line are kept for the menu and for commands; its sources are not
        // walked.
        if (destination.dwComponentType == MIXERLINE_COMPONENTTYPE_DST_LINE)
        {
            if (auto controls = readLineControls(destination))
                zephraControls = std::move(controls);
            continue;
        }
        for (DWORD s = 0; s < destination.cConnections; ++s)
        {
            MIXERLINEA source{};
            source.cbStruct = sizeof source;
            source.dwDestination = d;
            source.dwSource = s;
            if (api->GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR ||
                source.cControls == 0)
                continue;
            // The view depends on both component types, so a source can land in another view than
            // its destination. A negative result means no view takes it.
            const int sourceView =
                viewForSource(source.dwComponentType, destination.dwComponentType, extended);
            if (sourceView >= 0 && viewPointers[static_cast<size_t>(sourceView)] != nullptr)
                viewPointers[static_cast<size_t>(sourceView)]->AddLine(destination, &source);
        }
    }

    // Runs after the walk because zephraControls is filled there. Adapter items come before the
    // Zephra ones in the menu.
    if (adapterControls)
        addMenuItems(*adapterControls, false);
    if (zephraControls)
        addMenuItems(*zephraControls, true);

    for (int index = 0; index < viewCount; ++index)
        if (viewPointers[static_cast<size_t>(index)] != nullptr)
            frames.finishView(index, extended && index == views::outputs);

    // One pollBlockSize per channel of the adapter line: two channels give 2 * pollBlockSize, and
    // no adapter line or a channel count of 0 still gives one. OnTimer passes blockBytes, the size
    // for a single channel, not the size of the whole buffer.
    block.assign(pollBlockSize * std::max<DWORD>(1, adapter ? adapter->cChannels : 1), 0);
    opened = true;
    return true;
}

// The zephra flag is stored in each entry because a driver id alone does not tell which of the two
// lines to search later.
void CMixerDoc::addMenuItems(const LineControls& line, bool zephra)
{
    for (const MIXERCONTROLA& control : line.controls)
    {
        ControlForMenu entry;
        entry.controlId = mixerapi::driverControlId(control);
        entry.controlType = control.dwControlType;
        entry.name = controlName(control);
        entry.zephraLine = zephra;
        entry.driverLibrary = api->IsDriverLibrary();
        if (control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX && control.cMultipleItems > 0)
        {
            std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(control.cMultipleItems);
            // If the texts cannot be read the control is still handed to the menu, with itemTexts
            // left empty.
            if (api->GetListText(&control, texts.data()))
                for (const auto& text : texts)
                    entry.itemTexts.emplace_back(text.szName, strnlen(text.szName, sizeof text.szName));
        }
        addControlMenuItems(documentMenu, entry);
    }
}

// Finds the first unsigned control on the digital line and reads the module id from it. A missing
// line, a missing control and a failed read all give 0, the same as no module.
DWORD CMixerDoc::GetOLinkDeviceID(int port)
{
    MIXERLINEA line{};
    MIXERCONTROLA control{};
    if (!api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_DIGITAL, &line) ||
        !api->GetLineControlOneByType(line.dwLineID, MIXERCONTROL_CONTROLTYPE_UNSIGNED, &control))
        return 0;
    const CardModel card = model();
    if (card.IsTessel() || card.IsTesselE())
    {
        // On these cards the control found above answers for port 1, so port 0 has nothing to
        // report.
        if (port == 0)
            return 0;
    }
    else if (port == 1)
    {
        // The second port's id control lies half the line's controls further on.
        MIXERCONTROLA second{};
        MIXERLINECONTROLSA query{};
        query.cbStruct = sizeof query;
        query.dwLineID = line.dwLineID;
        // Relies on the line's control ids being consecutive: with 12 controls and a first id of
        // 40, the second port's control is 46.
        query.dwControlID = control.dwControlID + line.cControls / 2;
        query.cControls = 1;
        query.cbmxctrl = sizeof second;
        query.pamxctrl = &second;
        if (api->GetLineControls(&query, MIXER_GETLINECONTROLSF_ONEBYID) != MMSYSERR_NOERROR)
            return 0;
        control = second;
    }
    DWORD value[2] = {0, 0};
    if (!api->GetValue(&line, &control, value, sizeof(DWORD)))
        return 0;
    return olinkModuleOrNone(value[0]);
}

DWORD CMixerDoc::GetZephraDeviceID()
{
    MIXERLINEA line{};
    if (!api->GetLineIDByType(MIXERLINE_COMPONENTTYPE_DST_LINE, &line) || !api->EnumerateControls(&line))
        return 0;
    MIXERCONTROLA control{};
    DWORD value[2] = {0, 0};
    // The result is held in a variable so that the enumeration is closed before returning on
    // success and failure alike.
    const bool read = api->FindControlByShortName("Device ID", &control) &&
                      api->GetValue(&line, &control, value, sizeof(DWORD));
    api->EnumerateControlsComplete();
    return read ? zephraOrNone(value[0]) : 0;
}

// Returns false just once, on the tick whose read fails. Clearing opened makes later ticks return
// true without touching the driver, and runCommand refuses from then on.
bool CMixerDoc::OnTimer()
{
    if (!opened || api == nullptr || !api->IsAttached())
        return true;
    // Clearing first means that without a matching control the registry and the pacing see zeros,
    // not the values of the previous tick.
    std::fill(block.begin(), block.end(), 0);
    const bool slow = slowPacing.takeSlowRead();
    const MIXERCONTROLA* control = adapterControls
                                       ? adapterControls->find(slow ? card::CONTROL_SLOW_SHARED_CONTROLS
                                                                    : card::CONTROL_FAST_SHARED_CONTROLS)
                                       : nullptr;
    if (control != nullptr &&
        !api->GetValue(&adapterControls->line, control, reinterpret_cast<DWORD*>(block.data()), blockBytes))
    {
        opened = false;
        return false;
    }
    uint64_t counter = 0;
    // The counter is the first eight bytes of the block. Copying it out avoids any demand on the
    // buffer's alignment.
    std::memcpy(&counter, block.data(), sizeof counter);
    slowPacing.afterRead(counter);
    pollRegistry.refresh(block.data());
    return true;
}

void CMixerDoc::OnMixerLineChange(HMIXER mixer, DWORD lineId)
{
    // Notices carry the handle they came from; those for another mixer are dropped.
    if (mixer != mixerHandle())
        return;
    for (DocumentView* view : viewPointers)
        if (view != nullptr)
            view->OnMixerLineChange(lineId);
}

void CMixerDoc::OnMixerControlChange(HMIXER mixer, DWORD controlId)
{
    if (mixer != mixerHandle())
        return;
    for (DocumentView* view : viewPointers)
        if (view != nullptr)
            view->OnMixerControlChange(controlId);
}

void CMixerDoc::OnRefresh()
{
    for (DocumentView* view : viewPointers)
        if (view != nullptr)
            view->OnRefresh();
}

const CMixerDoc::LineControls* CMixerDoc::lineFor(const CardCommand& command) const
{
    const auto& line = command.zephraLine ? zephraControls : adapterControls;
    return line ? &*line : nullptr;
}

// Sizes words as channels times items, with each count at least 1. A stereo control with 4 items
// takes 8 words, or 4 if it is uniform. The vector is therefore never empty, and callers may use
// words[0] after a successful read.
bool CMixerDoc::readWord(const LineControls& line, const MIXERCONTROLA& control, std::vector<DWORD>& words)
{
    const DWORD channels = (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0
                               ? 1
                               : std::max<DWORD>(1, line.line.cChannels);
    const DWORD items = std::max<DWORD>(1, control.cMultipleItems);
    words.assign(static_cast<size_t>(channels) * items, 0);
    return api->GetValue(&line.line, &control, words.data(), sizeof(DWORD));
}

// Returns true only if the driver accepted the write. A closed document, a line that was not read
// and an unknown control id all give false.
bool CMixerDoc::runCommand(const CardCommand& command)
{
    if (!opened || command.kind == CardCommand::Kind::Nothing)
        return false;
    const LineControls* line = lineFor(command);
    const MIXERCONTROLA* control = line != nullptr ? line->find(command.controlId) : nullptr;
    if (control == nullptr)
        return false;
    std::vector<DWORD> words;
    switch (command.kind)
    {
    case CardCommand::Kind::SelectItem:
        return api->SetMuxItem(&line->line, control, command.argument);
    case CardCommand::Kind::Toggle:
        if (!readWord(*line, *control, words))
            return false;
        // Each word is flipped by itself, so channels that differ stay different: 0 and 1 become 1
        // and 0.
        for (DWORD& word : words)
            word ^= 1u;
        return api->SetValue(&line->line, control, words.data(), sizeof(DWORD));
    case CardCommand::Kind::FlipBit:
        if (!readWord(*line, *control, words))
            return false;
        // Only the first word changes and the others go back as read. With argument 2 the mask is
        // 4, so 5 becomes 1. The argument must be below 32 for the shift to be defined.
        words[0] ^= 1u << command.argument;
        return api->SetValue(&line->line, control, words.data(), sizeof(DWORD));
    case CardCommand::Kind::WriteValue:
    {
        // A fixed value needs no read first: some of these controls (the restore) cannot be read.
        const DWORD channels = (control->fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0
                                   ? 1
                                   : std::max<DWORD>(1, line->line.cChannels);
        words.assign(channels, command.argument);
        return api->SetValue(&line->line, control, words.data(), sizeof(DWORD));
    }
    case CardCommand::Kind::Nothing:
        break;
    }
    return false;
}

bool CMixerDoc::restoreDefaults()
{
    return runCommand({CardCommand::Kind::WriteValue, card::CONTROL_MIXER_RESTORE_SCENE, 0, false});
}

// Reads the values from the driver on every call. An item whose control is missing or unreadable
// is left unchecked.
std::vector<int> CMixerDoc::checkedMenuItems()
{
    std::vector<int> checked;
    for (const MenuControl& item : documentMenu.controls)
    {
        const auto& line = item.zephraLine ? zephraControls : adapterControls;
        const MIXERCONTROLA* control = line ? line->find(item.controlId) : nullptr;
        std::vector<DWORD> words;
        if (control == nullptr || !readWord(*line, *control, words))
            continue;
        switch (item.check)
        {
        case MenuCheck::NonZero:
            if (words[0] != 0)
                checked.push_back(item.base);
            break;
        case MenuCheck::ItemPerBit:
            // A word of 5 has bits 0 and 2 set, so base and base + 2 are checked.
            for (int bit = 0; bit < 3; ++bit)
                if ((words[0] >> bit) & 1u)
                    checked.push_back(item.base + bit);
            break;
        case MenuCheck::ItemPerEntry:
            // The words of further channels follow those of the first, so the item limit keeps
            // them from checking ids past this control's range: of 8 words for 2 channels and 4
            // items, only the first 4 count.
            for (size_t k = 0; k < words.size() && k < control->cMultipleItems; ++k)
                if (words[k] != 0)
                    checked.push_back(item.base + static_cast<int>(k));
            break;
        case MenuCheck::BufferSize:
            // The item offset is the position in the size table; a size that is not in it checks
            // nothing.
            for (int k = 0; k < 6; ++k)
                if (glBufferSizes[k] == words[0])
                    checked.push_back(item.base + k);
            break;
        }
    }
    return checked;
}

} // namespace orva::legacy
