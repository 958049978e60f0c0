/*
 * Answers the simulated machine's mixer requests from byte buffers. SimulatedMachine::mixerRequest
 * wraps the buffers in a MixerExchange, turns the device number into an adapter index and runs the
 * handler that belongs to the code. An answer starts with a result code, and a request that is too
 * short or an answer that does not fit gives a default RequestOutcome instead. Handlers read lines
 * and controls from the adapter's MixerView and the values from the adapter itself. Value writes
 * and changes in line activity go into one log shared by all adapters, which clients read by
 * sequence number.
 */
#include "orva/card/MixerViewRequests.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/SharedControlsBlock.h"
#include "orva/card/SimulationRequests.h"
#include "orva/platform/DeviceWire.h"
#include "orva/sim/MixerChangeLog.h"
#include "orva/sim/SimulatedMachine.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace orva::sim
{

// Reads the request's words and writes the answer, never past either buffer. Outside the anonymous
// namespace: the machine's request handler holds one.
class MixerExchange
{
public:
    // Both buffers are borrowed and must outlive the exchange.
    MixerExchange(std::span<const uint8_t> in, std::span<uint8_t> out) : in(in), out(out) {}

    // Words are four bytes, so has(5) asks for at least 20 bytes of input.
    bool has(size_t words) const { return in.size() >= 4 * words; }
    // Does no bounds check, so a handler must have had has(i + 1) succeed before it reads word i.
    uint32_t word(size_t i) const { return platform::wire::getU32(in.data() + 4 * i); }
    // Needs has(words) first as well, because subspan with an offset past the end is undefined.
    std::span<const uint8_t> after(size_t words) const { return in.subspan(4 * words); }

    // Room for `bytes` more of the answer, or null.
    uint8_t* reserve(size_t bytes)
    {
        // On failure the length stays as it was, so what was written before is still a valid start
        // of an answer.
        if (length + bytes > out.size())
            return nullptr;
        uint8_t* at = out.data() + length;
        length += bytes;
        return at;
    }
    bool put(uint32_t v)
    {
        uint8_t* at = reserve(4);
        if (at != nullptr)
            platform::wire::putU32(at, v);
        return at != nullptr;
    }
    // Copies the bytes as they lie in memory, so structures reach the client in this build's
    // layout.
    bool putBytes(const void* data, size_t bytes)
    {
        uint8_t* at = reserve(bytes);
        if (at != nullptr)
            std::memcpy(at, data, bytes);
        return at != nullptr;
    }

    // The size of the whole output buffer, not what is left of it.
    size_t capacity() const { return out.size(); }
    size_t mark() const { return length; }
    // Moves only the length back. The bytes beyond it stay in the buffer but no longer count as
    // part of the answer.
    void rewind(size_t to) { length = to; }

    RequestOutcome answer() const { return {true, length}; }
    // An answer that carries only a result code.
    RequestOutcome result(MMRESULT code)
    {
        // Drops whatever was already written, so that the code is the first and only word. A
        // handler can therefore report an error halfway through its answer.
        length = 0;
        return put(code) ? answer() : RequestOutcome{};
    }

private:
    std::span<const uint8_t> in;
    std::span<uint8_t> out;
    // Bytes written so far, never more than the output holds, because only reserve raises it.
    size_t length = 0;
};

namespace
{

using platform::wire::getU32;

// Also sent to the client by listTexts as the size of one element.
constexpr size_t listTextBytes = sizeof(MIXERCONTROLDETAILS_LISTTEXTA);

// Sets the flag on a copy, so the view's own record stays free of a state that changes with time.
MIXERLINEA withActivity(const ViewLine& line, bool active)
{
    MIXERLINEA r = line.record;
    if (active)
        r.fdwLine |= MIXERLINE_LINEF_ACTIVE;
    return r;
}

// The line each line-info query names, or -1.
int destinationLine(const MixerView& view, const MIXERLINEA& asked)
{
    // The view lists its destinations as indexes into allLines, and the asked number is a position
    // in that list.
    const auto& destinations = view.destinations();
    return asked.dwDestination < destinations.size() ? destinations[asked.dwDestination] : -1;
}

// The source number counts within the asked destination, so the same number names different lines
// under different destinations.
int sourceLine(const MixerView& view, const MIXERLINEA& asked)
{
    const int destination = destinationLine(view, asked);
    if (destination < 0)
        return -1;
    const ViewLine& d = view.allLines()[size_t(destination)];
    return asked.dwSource < d.sources.size() ? d.sources[asked.dwSource] : -1;
}

int lineOfComponentType(const MixerView& view, const MIXERLINEA& asked)
{
    const auto& lines = view.allLines();
    // Destinations first, so that a destination type finds the first destination.
    for (const int d : view.destinations())
        if (lines[size_t(d)].record.dwComponentType == asked.dwComponentType)
            return d;
    // The destinations have already failed to match, so this pass can only find a source line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].record.dwComponentType == asked.dwComponentType)
            return int(i);
    return -1;
}

// Lines with an undefined target are passed over, since otherwise a query with an undefined type
// could match a line that has no target at all. Only the type and the device id are compared, not
// the other target fields.
int lineOfTarget(const MixerView& view, const MIXERLINEA& asked)
{
    const auto& lines = view.allLines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].record.Target.dwType != MIXERLINE_TARGETTYPE_UNDEFINED &&
            lines[i].record.Target.dwType == asked.Target.dwType &&
            lines[i].record.Target.dwDeviceID == asked.Target.dwDeviceID)
            return int(i);
    return -1;
}

// Maps the query to one of the searches above. The error has a meaning only when the returned
// index is negative.
int findLine(const MixerView& view, DWORD query, const MIXERLINEA& asked, MMRESULT& error)
{
    // Set before the search because every known query fails for the same reason, a line that does
    // not exist. Only an unknown query replaces it.
    error = MIXERR_INVALLINE;
    switch (query)
    {
    case MIXER_GETLINEINFOF_DESTINATION:
        return destinationLine(view, asked);
    case MIXER_GETLINEINFOF_SOURCE:
        return sourceLine(view, asked);
    case MIXER_GETLINEINFOF_LINEID:
        return view.lineById(asked.dwLineID);
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
        return lineOfComponentType(view, asked);
    case MIXER_GETLINEINFOF_TARGETTYPE:
        return lineOfTarget(view, asked);
    default:
        error = MMSYSERR_INVALFLAG;
        return -1;
    }
}

// Writes one item as a list text record with the driver's value in dwParam1. The item must be a
// valid index for both the values and the texts of the control.
bool putListText(MixerExchange& x, const ViewControl& control, size_t item)
{
    MIXERCONTROLDETAILS_LISTTEXTA text{};
    text.dwParam1 = static_cast<DWORD>(control.itemValues[item]);
    // strncpy adds no terminator when the text fills the space. Copying one byte less leaves the
    // last zero of the cleared record in place.
    std::strncpy(text.szName, control.itemTexts[item].c_str(), sizeof(text.szName) - 1);
    return x.putBytes(&text, listTextBytes);
}

// A line's controls and its multiplexers' item texts, after its record: they never change while
// the card lives, so a client may keep them and spare the requests for them.
bool appendDescription(MixerExchange& x, const MixerView& view, const ViewLine& line)
{
    // The layout is the control count, the control records, the list count, and then for each list
    // its control id, item count and texts. A false return can leave part of this written, so the
    // caller has to rewind.
    const auto& controls = view.allControls();
    if (!x.put(uint32_t(line.controls.size())))
        return false;
    // The number of lists goes before the lists, so it is counted while the records are written.
    // The loop below must skip by the same test, or the count would not match.
    uint32_t lists = 0;
    for (const int c : line.controls)
    {
        if (!x.putBytes(&controls[size_t(c)].record, sizeof(MIXERCONTROLA)))
            return false;
        lists += controls[size_t(c)].itemTexts.empty() ? 0 : 1;
    }
    if (!x.put(lists))
        return false;
    for (const int c : line.controls)
    {
        const ViewControl& control = controls[size_t(c)];
        if (control.itemTexts.empty())
            continue;
        if (!x.put(control.record.dwControlID) || !x.put(uint32_t(control.itemTexts.size())))
            return false;
        for (size_t i = 0; i < control.itemTexts.size(); ++i)
            if (!putListText(x, control, i))
                return false;
    }
    return true;
}

} // namespace

// Appends a change and drops the oldest one when the log is full. Each entry takes the next
// number, so the held sequences have no gaps, which since() depends on.
void MixerChangeLog::add(int adapter, uint32_t message, uint32_t id)
{
    if (entries.size() >= capacity)
        entries.pop_front();
    entries.push_back({nextSequence++, adapter, message, id});
}

// Collects one adapter's changes from a sequence number onwards and returns the number to ask from
// next time. With entries 5 to 9 held, from 7 starts at index 2, while from 3 starts at entry 5
// and reports an overflow.
uint32_t MixerChangeLog::since(int adapter, uint32_t from, size_t limit, std::vector<MixerChange>& out,
                               bool& overflowed) const
{
    // An overflow means that entries the caller still wanted have been dropped. A start of 0 asks
    // for whatever is held and so never counts as one.
    overflowed = !entries.empty() && from < entries.front().sequence && from != 0;
    uint32_t next = std::max(from, entries.empty() ? nextSequence : entries.front().sequence);
    // Sequences are consecutive, so the first wanted entry is found by subtraction.
    size_t i = entries.empty() ? 0 : size_t(next - entries.front().sequence);
    // The limit applies to the size of `out`, so entries the caller had already put there count
    // towards it.
    for (; i < entries.size() && out.size() < limit; ++i)
    {
        if (entries[i].adapter == adapter)
            out.push_back(entries[i]);
        // Moves on past other adapters' entries too, so the next call does not go through them
        // again.
        next = entries[i].sequence + 1;
    }
    // Also reached when `from` lies beyond the newest entry, in which case the caller is brought
    // back to the log's real end.
    if (i >= entries.size())
        next = nextSequence;
    return next;
}

// Device numbers count only the adapters that offer a mixer. If the second of three does not,
// device 1 is the adapter at index 2. The short-circuit matters: `seen` must advance only for
// adapters that offer one.
int SimulatedMachine::mixerAdapter(uint32_t device) const
{
    uint32_t seen = 0;
    for (size_t i = 0; i < adapters.size(); ++i)
        if (offersMixerDevice(i) && seen++ == device)
            return int(i);
    return -1;
}

// Logs a control change for clients to pick up. An adapter without a view has no control ids to
// report, so nothing is logged for it.
void SimulatedMachine::noteChanged(int index, uint16_t destination, uint16_t source, uint16_t control)
{
    const MixerView* view = mixerView(index);
    if (view == nullptr)
        return;
    // Restoring a scene can touch many controls at once, so each writable one is reported, whether
    // or not its value is now different.
    if (control == card::CONTROL_MIXER_RESTORE_SCENE)
    {
        for (const ViewControl& c : view->allControls())
            if (!c.readOnly)
                mixerChanges.add(index, MM_MIXM_CONTROL_CHANGE, c.record.dwControlID);
        return;
    }
    // A driver control that the view does not show gives a negative index and leaves no entry.
    const int c = view->controlAt(destination, source, control);
    if (c >= 0)
        mixerChanges.add(index, MM_MIXM_CONTROL_CHANGE, view->allControls()[size_t(c)].record.dwControlID);
}

// Compares each line's activity with what the last call saw and logs the lines that differ. It
// only samples: a line that went on and off again between two calls leaves no entry.
void SimulatedMachine::noteActivity(int index)
{
    const MixerView* view = mixerView(index);
    SimulatedAdapter* a = adapter(index);
    if (view == nullptr || a == nullptr)
        return;
    const uint64_t t = now();
    const auto& lines = view->allLines();
    for (size_t i = 0; i < lines.size(); ++i)
    {
        const int8_t active = view->isActive(lines[i], *a, t) ? 1 : 0;
        int8_t& seen = lastActive[size_t(index)][i];
        // A negative value means that the line has not been looked at yet. The first look
        // therefore only records the state and reports no change.
        if (seen >= 0 && seen != active)
            mixerChanges.add(index, MM_MIXM_LINE_CHANGE, lines[i].record.dwLineID);
        seen = active;
    }
}

// One request on one mixer device, a handler for each code. Handlers reach the machine's injected
// faults and its change log.
class SimulatedMachine::MixerDeviceRequest
{
public:
    // Dereferences the view and the adapter at this index, so both must exist. The object holds
    // only references besides the index and serves a single request.
    MixerDeviceRequest(SimulatedMachine& machine, int index, MixerExchange& x)
        : machine(machine), index(index), x(x), view(*machine.views[size_t(index)]),
          adapter(*machine.adapters[size_t(index)]), lines(view.allLines()), controls(view.allControls())
    {
    }

    using Handler = RequestOutcome (MixerDeviceRequest::*)();
    // The handler of a request code that names a device, or null.
    static Handler handlerFor(uint32_t code);

    RequestOutcome devCaps()
    {
        return x.put(MMSYSERR_NOERROR) && x.putBytes(&view.caps(), sizeof(MIXERCAPSA)) ? x.answer()
                                                                                       : RequestOutcome{};
    }

    RequestOutcome lineInfo()
    {
        // Word 0 is the device and word 1 the query, followed by the client's line record, which
        // carries the fields to search by.
        if (!x.has(2) || x.after(2).size() < sizeof(MIXERLINEA))
            return {};
        MIXERLINEA asked;
        // Copied out because the input bytes need not be aligned for the structure.
        std::memcpy(&asked, x.after(2).data(), sizeof(asked));
        MMRESULT error = 0;
        const int found = findLine(view, x.word(1), asked, error);
        if (found < 0)
            return x.result(error);
        const ViewLine& line = lines[size_t(found)];
        const MIXERLINEA r = withActivity(line, view.isActive(line, adapter, machine.now()));
        if (!x.put(MMSYSERR_NOERROR) || !x.putBytes(&r, sizeof(r)))
            return {};
        // The description goes along when it fits the capacity asked for.
        const size_t recordEnd = x.mark();
        // A description that does not fit is no failure: the partly written part is taken back and
        // the answer ends after the record.
        if (!appendDescription(x, view, line))
            x.rewind(recordEnd);
        return x.answer();
    }

    // Answers with the line id, the number of controls and their records. If the records do not
    // all fit, no partial list is returned.
    RequestOutcome lineControls()
    {
        if (!x.has(5))
            return {};
        std::vector<int> found;
        // Starts as the line asked for. A search by control id replaces it with the line that owns
        // the control.
        DWORD foundLine = x.word(2);
        if (const MMRESULT error = findControls(found, foundLine); error != MMSYSERR_NOERROR)
            return x.result(error);
        if (!x.put(MMSYSERR_NOERROR) || !x.put(foundLine) || !x.put(uint32_t(found.size())))
            return {};
        for (const int c : found)
            if (!x.putBytes(&controls[size_t(c)].record, sizeof(MIXERCONTROLA)))
                return {};
        return x.answer();
    }

    RequestOutcome getDetails()
    {
        // Stays a default outcome when the request is too short, and is filled by valueRequest
        // when there is a code to return.
        RequestOutcome refusal;
        const std::optional<ValueRequest> v = valueRequest(refusal);
        if (!v)
            return refusal;
        if (v->query == MIXER_GETCONTROLDETAILSF_LISTTEXT)
            return listTexts(*v);
        if (v->query != MIXER_GETCONTROLDETAILSF_VALUE)
            return x.result(MMSYSERR_INVALFLAG);
        // A custom block control has no values for each channel, so its data goes out as one piece
        // of bytes.
        return v->control.customBlock ? block(*v) : values(*v);
    }

    RequestOutcome setDetails()
    {
        RequestOutcome refusal;
        const std::optional<ValueRequest> v = valueRequest(refusal);
        if (!v)
            return refusal;
        if (v->query != MIXER_SETCONTROLDETAILSF_VALUE)
            return x.result(MMSYSERR_INVALFLAG);
        if (v->control.readOnly || v->control.customBlock)
            return x.result(MMSYSERR_NOTSUPPORTED);
        // The new values follow the five header words. valueRequest has already bounded the
        // channels and items by the control's own, so the size needed below stays within what the
        // control can take.
        const auto data = x.after(5);
        if (data.size() < size_t(4) * v->channels * v->perChannel())
            return {};
        std::vector<int32_t> wanted;
        if (const MMRESULT error = wantedValues(*v, data, wanted); error != MMSYSERR_NOERROR)
            return x.result(error);
        // Success and failure travel the same way here, as an answer with only the code.
        return x.result(write(*v, wanted));
    }

    RequestOutcome watch()
    {
        // Brings the line activity up to date before the log position is read, so that changes
        // from before the watch began lie behind that position.
        machine.noteActivity(index);
        return x.put(MMSYSERR_NOERROR) && x.put(machine.mixerChanges.next()) ? x.answer() : RequestOutcome{};
    }

    RequestOutcome changes()
    {
        namespace mr = card::mixer_requests;
        if (!x.has(3))
            return {};
        machine.noteActivity(index);
        // The header takes four words, 16 bytes, and each change two words, 8 bytes: a capacity of
        // 64 leaves room for (64 - 16) / 8 = 6. The test for less than 16 keeps the unsigned
        // subtraction from wrapping.
        const size_t room = x.capacity() < 16 ? 0 : (x.capacity() - 16) / 8;
        std::vector<MixerChange> found;
        bool overflowed = false;
        // The limit is capped by the room so that the returned sequence does not run past changes
        // that would not fit in the answer.
        const uint32_t next = machine.mixerChanges.since(index, x.word(1), std::min<size_t>(x.word(2), room),
                                                         found, overflowed);
        if (!x.put(MMSYSERR_NOERROR) || !x.put(next) || !x.put(overflowed ? mr::changesOverflowed : 0) ||
            !x.put(uint32_t(found.size())))
            return {};
        for (const MixerChange& change : found)
            if (!x.put(change.message) || !x.put(change.id))
                return {};
        return x.answer();
    }

private:
    // A value read or write past the checks both share.
    struct ValueRequest
    {
        // Refers to the view's own control, so the request must not outlive the view.
        const ViewControl& control;
        uint32_t query = 0;
        uint32_t channels = 0;
        uint32_t items = 0;
        bool multiple = false; // a multiplexer: an element for each item of each channel

        // The number of words one channel takes in the data: a multiplexer with 3 items uses 3,
        // any other control 1.
        uint32_t perChannel() const { return multiple ? items : 1; }
    };

    // The controls a line-controls query names (words 1 to 4: query, line id, control id or type,
    // count), or the error to answer with.
    MMRESULT findControls(std::vector<int>& found, DWORD& foundLine) const
    {
        const uint32_t query = x.word(1);
        const DWORD wanted = x.word(3);
        if (query == MIXER_GETLINECONTROLSF_ONEBYID)
        {
            // The line id in the request plays no part here, since the control id alone decides.
            const int c = view.controlById(wanted);
            if (c < 0)
                return MIXERR_INVALCONTROL;
            found.push_back(c);
            foundLine = lines[size_t(controls[size_t(c)].line)].record.dwLineID;
            return MMSYSERR_NOERROR;
        }
        if (query != MIXER_GETLINECONTROLSF_ALL && query != MIXER_GETLINECONTROLSF_ONEBYTYPE)
            return MMSYSERR_INVALFLAG;
        const int line = view.lineById(x.word(2));
        if (line < 0)
            return MIXERR_INVALLINE;
        const ViewLine& l = lines[size_t(line)];
        if (query == MIXER_GETLINECONTROLSF_ALL)
        {
            // The client must state exactly how many controls the line has, so that it and the
            // answer agree on the length.
            if (x.word(4) != l.controls.size())
                return MMSYSERR_INVALPARAM;
            found = l.controls;
            return MMSYSERR_NOERROR;
        }
        // Takes the first control of the type in the line's own order, even if the line has more
        // of them.
        for (const int c : l.controls)
            if (controls[size_t(c)].record.dwControlType == wanted)
            {
                found.push_back(c);
                return MMSYSERR_NOERROR;
            }
        return MIXERR_INVALCONTROL;
    }

    // The control a value request names (words 1 to 4: query, control id, channels, items), once
    // it may be read or written; otherwise nothing, with the answer to give in `refusal`.
    std::optional<ValueRequest> valueRequest(RequestOutcome& refusal)
    {
        // Leaves the refusal untouched, because a request this short gets no result code.
        if (!x.has(5))
            return std::nullopt;
        const int ci = view.controlById(x.word(2));
        if (ci < 0)
        {
            refusal = x.result(MIXERR_INVALCONTROL);
            return std::nullopt;
        }
        const ViewControl& c = controls[size_t(ci)];
        // Tested before the channels and items, so an injected failure is used up even by a
        // request with wrong counts, but not by one for an unknown control.
        if (failsByInjection(c.control))
        {
            refusal = x.result(MMSYSERR_ERROR);
            return std::nullopt;
        }
        const ValueRequest v{c, x.word(1), x.word(3), x.word(4), c.record.cMultipleItems > 0};
        // Channels run from 1 to the line's count. A multiplexer must name exactly its number of
        // items and any other control 0, except that a custom block accepts any item count.
        if (v.channels == 0 || v.channels > lines[size_t(c.line)].record.cChannels ||
            (v.multiple ? v.items != c.record.cMultipleItems : v.items != 0 && !c.customBlock))
        {
            refusal = x.result(MMSYSERR_INVALPARAM);
            return std::nullopt;
        }
        return v;
    }

    // Injected faults reach the values, never the lines or the change log.
    bool failsByInjection(uint16_t control)
    {
        uint32_t& failNextCount = machine.failNextCount;
        const auto& failing = machine.failingControls;
        // A fault can be set for a control on this adapter or on all of them, and either is
        // enough. The countdown fails any control while it is above 0.
        if (failNextCount == 0 && failing.count({uint32_t(index), control}) == 0 &&
            failing.count({card::simulation::allAdapters, control}) == 0)
            return false;
        // The countdown also drops when the control was set to fail anyway. At 0 nothing is taken
        // off, since the unsigned count would wrap.
        failNextCount -= failNextCount > 0 ? 1 : 0;
        return true;
    }

    // Repeats the same item texts for each channel, so the answer holds channels times items
    // records: 2 channels of 3 items give 6.
    RequestOutcome listTexts(const ValueRequest& v)
    {
        if (!v.multiple)
            return x.result(MMSYSERR_INVALPARAM);
        if (!x.put(MMSYSERR_NOERROR) || !x.put(uint32_t(listTextBytes)))
            return {};
        for (uint32_t ch = 0; ch < v.channels; ++ch)
            for (uint32_t i = 0; i < v.items; ++i)
                if (!putListText(x, v.control, i))
                    return {};
        return x.answer();
    }

    RequestOutcome block(const ValueRequest& v)
    {
        card::SharedControlsBlock block;
        // The slow block is chosen by its id, and any other custom block control gets the other
        // one.
        adapter.sharedControls(v.control.control == card::CONTROL_SLOW_SHARED_CONTROLS, machine.now(), block);
        return x.put(MMSYSERR_NOERROR) && x.put(uint32_t(block.size())) &&
                       x.putBytes(block.data(), block.size())
                   ? x.answer()
                   : RequestOutcome{};
    }

    // Every channel asked for; a multiplexer's as one flag for each item, set on the selected one.
    RequestOutcome values(const ValueRequest& v)
    {
        const ViewControl& c = v.control;
        // One time for all the channels, so that they describe the same moment.
        const uint64_t t = machine.now();
        std::vector<uint32_t> values(v.channels);
        // The channel is held at the control's last one. A control with a single value on a stereo
        // line is read from channel 0 for both channels.
        for (uint32_t ch = 0; ch < v.channels; ++ch)
            if (!adapter.get(c.destination, c.source, c.control,
                             uint16_t(std::min<uint32_t>(ch, c.channels - 1u)), t, values[ch]))
                return x.result(MMSYSERR_ERROR);
        // The 4 is the size in bytes of each value that follows.
        if (!x.put(MMSYSERR_NOERROR) || !x.put(4))
            return {};
        for (uint32_t ch = 0; ch < v.channels; ++ch)
            for (uint32_t i = 0; i < v.perChannel(); ++i)
            {
                // With item values 3, 5 and 7, a driver value of 5 goes out as 0, 1, 0. A value
                // that matches no item leaves all the flags at 0.
                const uint32_t value =
                    v.multiple ? (static_cast<int32_t>(values[ch]) == c.itemValues[i] ? 1u : 0u) : values[ch];
                if (!x.put(value))
                    return {};
            }
        return x.answer();
    }

    // The driver value of each channel given; a multiplexer's is the value of its one selected item
    // (-1 for none, where the control allows it).
    MMRESULT wantedValues(const ValueRequest& v, std::span<const uint8_t> data,
                          std::vector<int32_t>& wanted) const
    {
        const ViewControl& c = v.control;
        for (uint32_t ch = 0; ch < v.channels; ++ch)
        {
            // Channels lie one after another: with 3 items, channel 1 starts at byte 4 * 1 * 3 =
            // 12.
            const uint8_t* at = data.data() + 4 * size_t(ch) * v.perChannel();
            if (!v.multiple)
            {
                wanted.push_back(static_cast<int32_t>(getU32(at)));
                continue;
            }
            int selected = -1;
            // Any word other than 0 marks an item as selected. The loop goes on after the first
            // one so that it can refuse a second.
            for (uint32_t i = 0; i < v.items; ++i)
                if (getU32(at + 4 * i) != 0)
                {
                    if (selected >= 0)
                        return MIXERR_INVALVALUE;
                    selected = int(i);
                }
            if (selected < 0 && !c.hasNoSource)
                return MIXERR_INVALVALUE;
            // Translates the item's position into the driver's value, the reverse of what values()
            // does on reading.
            wanted.push_back(selected < 0 ? -1 : c.itemValues[size_t(selected)]);
        }
        return MMSYSERR_NOERROR;
    }

    // Writes all the values or none: every one is checked against the control's bounds first.
    MMRESULT write(const ValueRequest& v, const std::vector<int32_t>& wanted)
    {
        // A single value for a control with 2 channels is written twice, while two values for a
        // control with 1 channel write only the first.
        const ViewControl& c = v.control;
        // One value for a control of several channels sets them all; a uniform control takes the first.
        const uint32_t writes = v.channels == 1 ? c.channels : std::min<uint32_t>(v.channels, c.channels);
        // Holds the index at the last value given, which is how one value reaches all the
        // channels. There is at least one, because valueRequest refuses 0 channels.
        const auto wantedFor = [&wanted](uint32_t ch)
        { return wanted[std::min<size_t>(ch, wanted.size() - 1)]; };
        const int tableIndex = adapter.controls().find(c.destination, c.source, c.control);
        // Runs as a loop of its own ahead of the writes, so a value out of bounds on a later
        // channel is refused before an earlier channel has been set.
        for (uint32_t ch = 0; ch < writes; ++ch)
            if (!adapter.controls().accepts(tableIndex, wantedFor(ch)))
                return MIXERR_INVALVALUE;
        const uint64_t t = machine.now();
        for (uint32_t ch = 0; ch < writes; ++ch)
            if (!adapter.set(c.destination, c.source, c.control, uint16_t(ch),
                             static_cast<uint32_t>(wantedFor(ch)), t))
                return MMSYSERR_ERROR;
        // Noted once for the control and not for each channel, and only after every channel has
        // been set.
        machine.noteChanged(index, c.destination, c.source, c.control);
        return MMSYSERR_NOERROR;
    }

    // Members are initialised in the order declared here, so the view must stay ahead of the lines
    // and controls that are taken from it.
    SimulatedMachine& machine;
    const int index;
    MixerExchange& x;
    const MixerView& view;
    SimulatedAdapter& adapter;
    const std::vector<ViewLine>& lines;
    const std::vector<ViewControl>& controls;
};

// Finds the handler by a search through the table. The request for the number of devices is not in
// it, as it names no device and is answered before this lookup.
SimulatedMachine::MixerDeviceRequest::Handler SimulatedMachine::MixerDeviceRequest::handlerFor(uint32_t code)
{
    namespace mr = card::mixer_requests;
    static constexpr std::pair<uint32_t, Handler> handlers[] = {
        {mr::getDevCaps, &MixerDeviceRequest::devCaps},
        {mr::getLineInfo, &MixerDeviceRequest::lineInfo},
        {mr::getLineControls, &MixerDeviceRequest::lineControls},
        {mr::getControlDetails, &MixerDeviceRequest::getDetails},
        {mr::setControlDetails, &MixerDeviceRequest::setDetails},
        {mr::watch, &MixerDeviceRequest::watch},
        {mr::changes, &MixerDeviceRequest::changes},
    };
    for (const auto& [handled, handler] : handlers)
        if (handled == code)
            return handler;
    return nullptr;
}

RequestOutcome SimulatedMachine::mixerRequest(uint32_t code, std::span<const uint8_t> in,
                                              std::span<uint8_t> out)
{
    MixerExchange x(in, out);
    // Counts with the same test that mixerAdapter uses, so the valid device numbers are 0 up to
    // one less than this count.
    if (code == card::mixer_requests::getNumDevs)
    {
        uint32_t count = 0;
        for (size_t i = 0; i < adapters.size(); ++i)
            count += offersMixerDevice(i) ? 1 : 0;
        return x.put(MMSYSERR_NOERROR) && x.put(count) ? x.answer() : RequestOutcome{};
    }
    // Every other request names a device first.
    if (!x.has(1))
        return {};
    // The device is checked before the code, so an unknown code on a bad device gets the device
    // error, and on a good device a default outcome.
    const int index = mixerAdapter(x.word(0));
    if (index < 0)
        return x.result(MMSYSERR_BADDEVICEID);
    const MixerDeviceRequest::Handler handler = MixerDeviceRequest::handlerFor(code);
    if (handler == nullptr)
        return {};
    MixerDeviceRequest request(*this, index, x);
    return (request.*handler)();
}

} // namespace orva::sim
