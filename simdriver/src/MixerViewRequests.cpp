#include "orva/card/MixerViewRequests.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/SharedControlsBlock.h"
#include "orva/card/SimulationRequests.h"
#include "orva/platform/DeviceWire.h"
#include "orva/sim/MixerChangeLog.h"
#include "orva/sim/SimulatedMachine.h"

#include <algorithm>
#include <cstring>

namespace orva::sim
{
namespace
{

using platform::wire::getU32;
using platform::wire::putU32;

constexpr size_t listTextBytes = sizeof(MIXERCONTROLDETAILS_LISTTEXTA);
constexpr uint32_t maxItems = 128;

// Reads the request's words and writes the answer, never past either buffer.
class Exchange
{
public:
    Exchange(std::span<const uint8_t> in, std::span<uint8_t> out) : in(in), out(out) {}

    bool has(size_t words) const { return in.size() >= 4 * words; }
    uint32_t word(size_t i) const { return getU32(in.data() + 4 * i); }
    std::span<const uint8_t> after(size_t words) const { return in.subspan(4 * words); }

    // Room for `bytes` more of the answer, or null.
    uint8_t* reserve(size_t bytes)
    {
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
            putU32(at, v);
        return at != nullptr;
    }
    bool putBytes(const void* data, size_t bytes)
    {
        uint8_t* at = reserve(bytes);
        if (at != nullptr)
            std::memcpy(at, data, bytes);
        return at != nullptr;
    }

    size_t mark() const { return length; }
    void rewind(size_t to) { length = to; }

    RequestOutcome answer() const { return {true, length}; }
    // An answer that carries only a result code.
    RequestOutcome result(MMRESULT code)
    {
        length = 0;
        return put(code) ? answer() : RequestOutcome{};
    }

private:
    std::span<const uint8_t> in;
    std::span<uint8_t> out;
    size_t length = 0;
};

MIXERLINEA withActivity(const ViewLine& line, bool active)
{
    MIXERLINEA r = line.record;
    if (active)
        r.fdwLine |= MIXERLINE_LINEF_ACTIVE;
    return r;
}

int findLine(const MixerView& view, DWORD query, const MIXERLINEA& asked, MMRESULT& error)
{
    const auto& lines = view.allLines();
    const auto& destinations = view.destinations();
    error = MIXERR_INVALLINE;
    switch (query)
    {
    case MIXER_GETLINEINFOF_DESTINATION:
        return asked.dwDestination < destinations.size() ? destinations[asked.dwDestination] : -1;
    case MIXER_GETLINEINFOF_SOURCE:
    {
        if (asked.dwDestination >= destinations.size())
            return -1;
        const ViewLine& d = lines[size_t(destinations[asked.dwDestination])];
        return asked.dwSource < d.sources.size() ? d.sources[asked.dwSource] : -1;
    }
    case MIXER_GETLINEINFOF_LINEID:
        return view.lineById(asked.dwLineID);
    case MIXER_GETLINEINFOF_COMPONENTTYPE:
    {
        // Destinations first, so that a destination type finds the first destination.
        for (const int d : destinations)
            if (lines[size_t(d)].record.dwComponentType == asked.dwComponentType)
                return d;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].record.dwComponentType == asked.dwComponentType)
                return int(i);
        return -1;
    }
    case MIXER_GETLINEINFOF_TARGETTYPE:
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].record.Target.dwType != MIXERLINE_TARGETTYPE_UNDEFINED &&
                lines[i].record.Target.dwType == asked.Target.dwType &&
                lines[i].record.Target.dwDeviceID == asked.Target.dwDeviceID)
                return int(i);
        return -1;
    default:
        error = MMSYSERR_INVALFLAG;
        return -1;
    }
}

// A line's controls and its multiplexers' item texts, after its record: they never change while
// the card lives, so a client may keep them and spare the requests for them.
bool appendDescription(Exchange& x, const MixerView& view, const ViewLine& line)
{
    const auto& controls = view.allControls();
    if (!x.put(uint32_t(line.controls.size())))
        return false;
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
        {
            MIXERCONTROLDETAILS_LISTTEXTA text{};
            text.dwParam1 = static_cast<DWORD>(control.itemValues[i]);
            std::strncpy(text.szName, control.itemTexts[i].c_str(), sizeof(text.szName) - 1);
            if (!x.putBytes(&text, listTextBytes))
                return false;
        }
    }
    return true;
}

} // namespace

void MixerChangeLog::add(int adapter, uint32_t message, uint32_t id)
{
    if (entries.size() >= capacity)
        entries.pop_front();
    entries.push_back({nextSequence++, adapter, message, id});
}

uint32_t MixerChangeLog::since(int adapter, uint32_t from, size_t limit, std::vector<MixerChange>& out,
                               bool& overflowed) const
{
    overflowed = !entries.empty() && from < entries.front().sequence && from != 0;
    uint32_t next = std::max(from, entries.empty() ? nextSequence : entries.front().sequence);
    // Sequences are consecutive, so the first wanted entry is found by subtraction.
    size_t i = entries.empty() ? 0 : size_t(next - entries.front().sequence);
    for (; i < entries.size() && out.size() < limit; ++i)
    {
        if (entries[i].adapter == adapter)
            out.push_back(entries[i]);
        next = entries[i].sequence + 1;
    }
    if (i >= entries.size())
        next = nextSequence;
    return next;
}

int SimulatedMachine::mixerAdapter(uint32_t device) const
{
    uint32_t seen = 0;
    for (size_t i = 0; i < adapters.size(); ++i)
        if (offersMixerDevice(i) && seen++ == device)
            return int(i);
    return -1;
}

void SimulatedMachine::noteChanged(int index, uint16_t destination, uint16_t source, uint16_t control)
{
    const MixerView* view = mixerView(index);
    if (view == nullptr)
        return;
    if (control == card::CONTROL_MIXER_RESTORE_SCENE)
    {
        for (const ViewControl& c : view->allControls())
            if (!c.readOnly)
                mixerChanges.add(index, MM_MIXM_CONTROL_CHANGE, c.record.dwControlID);
        return;
    }
    const int c = view->controlAt(destination, source, control);
    if (c >= 0)
        mixerChanges.add(index, MM_MIXM_CONTROL_CHANGE, view->allControls()[size_t(c)].record.dwControlID);
}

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
        if (seen >= 0 && seen != active)
            mixerChanges.add(index, MM_MIXM_LINE_CHANGE, lines[i].record.dwLineID);
        seen = active;
    }
}

RequestOutcome SimulatedMachine::mixerRequest(uint32_t code, std::span<const uint8_t> in,
                                              std::span<uint8_t> out)
{
    namespace mr = card::mixer_requests;
    Exchange x(in, out);
    if (code == mr::getNumDevs)
    {
        uint32_t count = 0;
        for (size_t i = 0; i < adapters.size(); ++i)
            count += offersMixerDevice(i) ? 1 : 0;
        return x.put(MMSYSERR_NOERROR) && x.put(count) ? x.answer() : RequestOutcome{};
    }
    if (!x.has(1))
        return {};
    const int index = mixerAdapter(x.word(0));
    if (index < 0)
        return x.result(MMSYSERR_BADDEVICEID);
    const MixerView& view = *views[size_t(index)];
    SimulatedAdapter& card = *adapters[size_t(index)];
    const auto& lines = view.allLines();
    const auto& controls = view.allControls();

    switch (code)
    {
    case mr::getDevCaps:
        return x.put(MMSYSERR_NOERROR) && x.putBytes(&view.caps(), sizeof(MIXERCAPSA)) ? x.answer()
                                                                                       : RequestOutcome{};
    case mr::getLineInfo:
    {
        if (!x.has(2) || x.after(2).size() < sizeof(MIXERLINEA))
            return {};
        MIXERLINEA asked;
        std::memcpy(&asked, x.after(2).data(), sizeof(asked));
        MMRESULT error = 0;
        const int line = findLine(view, x.word(1), asked, error);
        if (line < 0)
            return x.result(error);
        const MIXERLINEA r =
            withActivity(lines[size_t(line)], view.isActive(lines[size_t(line)], card, now()));
        if (!x.put(MMSYSERR_NOERROR) || !x.putBytes(&r, sizeof(r)))
            return {};
        // The description goes along when it fits the capacity asked for.
        const size_t recordEnd = x.mark();
        if (!appendDescription(x, view, lines[size_t(line)]))
            x.rewind(recordEnd);
        return x.answer();
    }
    case mr::getLineControls:
    {
        if (!x.has(5))
            return {};
        const uint32_t query = x.word(1);
        const DWORD lineId = x.word(2);
        const DWORD wanted = x.word(3);
        const uint32_t count = x.word(4);
        std::vector<int> found;
        DWORD foundLine = lineId;
        if (query == MIXER_GETLINECONTROLSF_ONEBYID)
        {
            const int c = view.controlById(wanted);
            if (c < 0)
                return x.result(MIXERR_INVALCONTROL);
            found.push_back(c);
            foundLine = lines[size_t(controls[size_t(c)].line)].record.dwLineID;
        }
        else if (query == MIXER_GETLINECONTROLSF_ALL || query == MIXER_GETLINECONTROLSF_ONEBYTYPE)
        {
            const int line = view.lineById(lineId);
            if (line < 0)
                return x.result(MIXERR_INVALLINE);
            const ViewLine& l = lines[size_t(line)];
            if (query == MIXER_GETLINECONTROLSF_ALL)
            {
                if (count != l.controls.size())
                    return x.result(MMSYSERR_INVALPARAM);
                found = l.controls;
            }
            else
            {
                for (const int c : l.controls)
                    if (controls[size_t(c)].record.dwControlType == wanted)
                    {
                        found.push_back(c);
                        break;
                    }
                if (found.empty())
                    return x.result(MIXERR_INVALCONTROL);
            }
        }
        else
            return x.result(MMSYSERR_INVALFLAG);
        if (!x.put(MMSYSERR_NOERROR) || !x.put(foundLine) || !x.put(uint32_t(found.size())))
            return {};
        for (const int c : found)
            if (!x.putBytes(&controls[size_t(c)].record, sizeof(MIXERCONTROLA)))
                return {};
        return x.answer();
    }
    case mr::getControlDetails:
    case mr::setControlDetails:
    {
        if (!x.has(5))
            return {};
        const uint32_t query = x.word(1);
        const int ci = view.controlById(x.word(2));
        if (ci < 0)
            return x.result(MIXERR_INVALCONTROL);
        const ViewControl& c = controls[size_t(ci)];
        const ViewLine& line = lines[size_t(c.line)];
        // Injected faults reach the values, never the lines or the change log.
        if (failNextCount > 0 || failingControls.count({uint32_t(index), c.control}) != 0 ||
            failingControls.count({card::simulation::allAdapters, c.control}) != 0)
        {
            failNextCount -= failNextCount > 0 ? 1 : 0;
            return x.result(MMSYSERR_ERROR);
        }
        const uint32_t channels = x.word(3);
        const uint32_t items = x.word(4);
        const bool multiple = c.record.cMultipleItems > 0;
        if (channels == 0 || channels > line.record.cChannels ||
            (multiple ? items != c.record.cMultipleItems : items != 0 && !c.customBlock))
            return x.result(MMSYSERR_INVALPARAM);
        const uint32_t perChannel = multiple ? items : 1;
        const uint64_t t = now();
        if (code == mr::getControlDetails)
        {
            if (query == MIXER_GETCONTROLDETAILSF_LISTTEXT)
            {
                if (!multiple)
                    return x.result(MMSYSERR_INVALPARAM);
                if (!x.put(MMSYSERR_NOERROR) || !x.put(uint32_t(listTextBytes)))
                    return {};
                for (uint32_t ch = 0; ch < channels; ++ch)
                    for (uint32_t i = 0; i < items; ++i)
                    {
                        MIXERCONTROLDETAILS_LISTTEXTA text{};
                        text.dwParam1 = static_cast<DWORD>(c.itemValues[i]);
                        std::strncpy(text.szName, c.itemTexts[i].c_str(), sizeof(text.szName) - 1);
                        if (!x.putBytes(&text, listTextBytes))
                            return {};
                    }
                return x.answer();
            }
            if (query != MIXER_GETCONTROLDETAILSF_VALUE)
                return x.result(MMSYSERR_INVALFLAG);
            if (c.customBlock)
            {
                card::SharedControlsBlock block;
                card.sharedControls(c.control == card::CONTROL_SLOW_SHARED_CONTROLS, t, block);
                return x.put(MMSYSERR_NOERROR) && x.put(uint32_t(block.size())) &&
                               x.putBytes(block.data(), block.size())
                           ? x.answer()
                           : RequestOutcome{};
            }
            std::vector<uint32_t> values(channels);
            for (uint32_t ch = 0; ch < channels; ++ch)
                if (!card.get(c.destination, c.source, c.control,
                              uint16_t(std::min<uint32_t>(ch, c.channels - 1u)), t, values[ch]))
                    return x.result(MMSYSERR_ERROR);
            if (!x.put(MMSYSERR_NOERROR) || !x.put(4))
                return {};
            for (uint32_t ch = 0; ch < channels; ++ch)
                for (uint32_t i = 0; i < perChannel; ++i)
                {
                    const uint32_t v = multiple
                                           ? (static_cast<int32_t>(values[ch]) == c.itemValues[i] ? 1u : 0u)
                                           : values[ch];
                    if (!x.put(v))
                        return {};
                }
            return x.answer();
        }
        if (query != MIXER_SETCONTROLDETAILSF_VALUE)
            return x.result(MMSYSERR_INVALFLAG);
        if (c.readOnly || c.customBlock)
            return x.result(MMSYSERR_NOTSUPPORTED);
        const auto data = x.after(5);
        if (data.size() < size_t(4) * channels * perChannel)
            return {};
        std::vector<int32_t> wanted;
        for (uint32_t ch = 0; ch < channels; ++ch)
        {
            const uint8_t* at = data.data() + 4 * size_t(ch) * perChannel;
            if (!multiple)
            {
                wanted.push_back(static_cast<int32_t>(getU32(at)));
                continue;
            }
            int selected = -1;
            for (uint32_t i = 0; i < items; ++i)
                if (getU32(at + 4 * i) != 0)
                {
                    if (selected >= 0)
                        return x.result(MIXERR_INVALVALUE);
                    selected = int(i);
                }
            if (selected < 0 && !c.hasNoSource)
                return x.result(MIXERR_INVALVALUE);
            wanted.push_back(selected < 0 ? -1 : c.itemValues[size_t(selected)]);
        }
        // One value for a control of several channels sets them all; a uniform control takes the first.
        const uint32_t writes = channels == 1 ? c.channels : std::min<uint32_t>(channels, c.channels);
        const int tableIndex = card.controls().find(c.destination, c.source, c.control);
        for (uint32_t ch = 0; ch < writes; ++ch)
            if (!card.controls().accepts(tableIndex, wanted[std::min<size_t>(ch, wanted.size() - 1)]))
                return x.result(MIXERR_INVALVALUE);
        for (uint32_t ch = 0; ch < writes; ++ch)
            if (!card.set(c.destination, c.source, c.control, uint16_t(ch),
                          static_cast<uint32_t>(wanted[std::min<size_t>(ch, wanted.size() - 1)]), t))
                return x.result(MMSYSERR_ERROR);
        noteChanged(index, c.destination, c.source, c.control);
        return x.result(MMSYSERR_NOERROR);
    }
    case mr::watch:
        noteActivity(index);
        return x.put(MMSYSERR_NOERROR) && x.put(mixerChanges.next()) ? x.answer() : RequestOutcome{};
    case mr::changes:
    {
        if (!x.has(3))
            return {};
        noteActivity(index);
        const size_t room = out.size() < 16 ? 0 : (out.size() - 16) / 8;
        std::vector<MixerChange> found;
        bool overflowed = false;
        const uint32_t next =
            mixerChanges.since(index, x.word(1), std::min<size_t>(x.word(2), room), found, overflowed);
        if (!x.put(MMSYSERR_NOERROR) || !x.put(next) || !x.put(overflowed ? mr::changesOverflowed : 0) ||
            !x.put(uint32_t(found.size())))
            return {};
        for (const MixerChange& change : found)
            if (!x.put(change.message) || !x.put(change.id))
                return {};
        return x.answer();
    }
    default:
        return {};
    }
}

} // namespace orva::sim
