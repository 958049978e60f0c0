/*
 * Connects displayed controls with the words of a status block that is read as a whole.
 * registerControl works out which word a control shows, slotFor translates id and running index
 * into an offset, and place files the entry in block order; refresh then walks the entries and
 * hands each its bytes. Meters, overloads and overruns repeat the same id on many lines, so their
 * index comes from the order of registration, and clear must come before a new set is registered.
 * SlowReadPacing is separate and decides when the next read should be the slow one.
 */
#include "orva/legacy/app/PollRegistry.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/card/SharedControlsBlock.h"

#include <algorithm>
#include <cstring>

namespace orva::legacy
{
namespace
{

using Offsets = card::SharedControlsBlock::Offsets;
using namespace card;

// Slots use int because registerControl takes a negative offset to mean that the control has no
// word.
constexpr int at(size_t offset)
{
    return static_cast<int>(offset);
}

struct FixedSlot
{
    uint16_t id;
    int offset;
    // Marks words that refresh hands out only while statusFieldsFlag is set in the block.
    bool secondTable;
};

// Controls with a word of their own.
constexpr FixedSlot fixedSlots[] = {
    {CONTROL_LTCIN_POSITION, at(Offsets::ltcInPosition), false},
    {CONTROL_LTCOUT_POSITION, at(Offsets::ltcOutPosition), false},
    {CONTROL_OL1_ADAT_POSITION, at(Offsets::olink1AdatPosition), false},
    {CONTROL_OL2_ADAT_POSITION, at(Offsets::olink2AdatPosition), false},
    {CONTROL_CLOCKSOURCE, at(Offsets::currentClockSource), true},
    {CONTROL_CLOCKRATE, at(Offsets::clockRate), true},
    {CONTROL_TRUELOCK_STATUS, at(Offsets::trueLockStatus), true},
    {CONTROL_DIGITALIN_RATE, at(Offsets::digitalInRate), true},
    {CONTROL_SRC_RATIO, at(Offsets::srcRatio), true},
    {CONTROL_DIGITALIN_STATUS, at(Offsets::digitalInStatus), true},
    {CONTROL_LTCIN_LOCKED, at(Offsets::ltcInLocked), true},
    {CONTROL_LTCIN_DIRECTION, at(Offsets::ltcInDirection), true},
    {CONTROL_LTCIN_DROPFRAME, at(Offsets::ltcInDropFrame), true},
    {CONTROL_LTCIN_FRAMERATE, at(Offsets::ltcInFrameRate), true},
    {CONTROL_OL1_DEVICEID, at(Offsets::olink1DeviceId), true},
};

// Controls that come as the n-th of a family: {first offset, ids of n = 1, 2, ...}.
struct Family
{
    // Offset of the first member; each later one lies 4 bytes further on.
    int offset;
    // Families with fewer than eight members are filled up with 0, which slotFor refuses to match.
    std::array<uint16_t, 8> ids;
};

// The first match wins. The first four DIO ratios stand in two rows, which does no harm as both
// rows start at the same offset.
constexpr Family families[] = {
    {at(Offsets::digitalInFrequency(1)),
     {CONTROL_DIGITALIN1_RATE, CONTROL_DIGITALIN2_RATE, CONTROL_DIGITALIN3_RATE, CONTROL_DIGITALIN4_RATE,
      CONTROL_DIGITALIN5_RATE, CONTROL_DIGITALIN6_RATE, CONTROL_DIGITALIN7_RATE, CONTROL_DIGITALIN8_RATE}},
    {at(Offsets::digitalInPairStatus(0)),
     {CONTROL_DIGITALIN1_STATUS, CONTROL_DIGITALIN2_STATUS, CONTROL_DIGITALIN3_STATUS,
      CONTROL_DIGITALIN4_STATUS, CONTROL_DIGITALIN5_STATUS, CONTROL_DIGITALIN6_STATUS,
      CONTROL_DIGITALIN7_STATUS, CONTROL_DIGITALIN8_STATUS}},
    // Rate-converter ratios: inputs 5-8 have one of the input and one of the digital I/O, and the
    // card has whichever it has.
    {at(Offsets::digitalInSrcRatio(1)),
     {CONTROL_DIO1_SRC_RATIO, CONTROL_DIO2_SRC_RATIO, CONTROL_DIO3_SRC_RATIO, CONTROL_DIO4_SRC_RATIO,
      CONTROL_DIGITALIN5_SRC_RATIO, CONTROL_DIGITALIN6_SRC_RATIO, CONTROL_DIGITALIN7_SRC_RATIO,
      CONTROL_DIGITALIN8_SRC_RATIO}},
    {at(Offsets::digitalInSrcRatio(1)),
     {CONTROL_DIO1_SRC_RATIO, CONTROL_DIO2_SRC_RATIO, CONTROL_DIO3_SRC_RATIO, CONTROL_DIO4_SRC_RATIO,
      CONTROL_DIO5_SRC_RATIO, CONTROL_DIO6_SRC_RATIO, CONTROL_DIO7_SRC_RATIO, CONTROL_DIO8_SRC_RATIO}},
    {at(Offsets::olink1DigitalInStatus(1)),
     {CONTROL_OL1_DI1_STATUS, CONTROL_OL1_DI2_STATUS, CONTROL_OL1_DI3_STATUS, CONTROL_OL1_DI4_STATUS, 0, 0, 0,
      0}},
    {at(Offsets::olink2DigitalInStatus(1)),
     {CONTROL_OL2_DI1_STATUS, CONTROL_OL2_DI2_STATUS, CONTROL_OL2_DI3_STATUS, CONTROL_OL2_DI4_STATUS, 0, 0, 0,
      0}},
    {at(Offsets::olink1DigitalInSrcRatio(1)),
     {CONTROL_OL1_DI1_SRC_RATIO, CONTROL_OL1_DI2_SRC_RATIO, CONTROL_OL1_DI3_SRC_RATIO,
      CONTROL_OL1_DI4_SRC_RATIO, 0, 0, 0, 0}},
    {at(Offsets::olink2DigitalInSrcRatio(1)),
     {CONTROL_OL2_DI1_SRC_RATIO, CONTROL_OL2_DI2_SRC_RATIO, CONTROL_OL2_DI3_SRC_RATIO,
      CONTROL_OL2_DI4_SRC_RATIO, 0, 0, 0, 0}},
};

} // namespace

PollRegistry::PollRegistry() = default;

// The index matters only for ids that repeat from line to line. One beyond the block's tables
// gives an empty slot, so the surplus line is left out of the poll.
PollRegistry::Slot PollRegistry::slotFor(uint16_t id, bool recordLine, int index) const
{
    constexpr int pairs = SharedControlsBlock::pairCount;
    if (id == CONTROL_PEAKMETER)
    {
        if (index >= pairs)
            return {};
        // A record line's meter is the pair of its two channels.
        return recordLine ? Slot{at(Offsets::recordMeter(2 * index)), false, 2}
                          : Slot{at(Offsets::outputMeter(index)), false, 1};
    }
    if (id == CONTROL_OVERLOAD)
        return index < SharedControlsBlock::meterCount ? Slot{at(Offsets::outputOverload(index)), true, 1}
                                                       : Slot{};
    if (id == CONTROL_OVERRUN_COUNT)
    {
        if (index >= pairs)
            return {};
        return Slot{at(recordLine ? Offsets::recordDropouts(index) : Offsets::playDropouts(index)), true, 1};
    }
    // Relies on the counter ids being consecutive: counter 2 gives 1 + 1 = 2.
    if (id >= CONTROL_FREQUENCY_COUNTER_2 && id <= CONTROL_FREQUENCY_COUNTER_16)
        return Slot{at(Offsets::frequencyCounter(id - CONTROL_FREQUENCY_COUNTER_1 + 1)), true, 1};
    for (const FixedSlot& fixed : fixedSlots)
        if (fixed.id == id)
            return Slot{fixed.offset, fixed.secondTable, 1};
    // CONTROL_DIGITALIN3_RATE stands at n = 2, so its word is 8 bytes after the family's first.
    for (const Family& family : families)
        for (size_t n = 0; n < family.ids.size(); ++n)
            if (family.ids[n] == id && id != 0)
                return Slot{family.offset + 4 * static_cast<int>(n), true, 1};
    return {};
}

void PollRegistry::place(uint16_t id, Slot slot, PolledControl* control)
{
    // Keyed by control as well as offset: some controls share a word (a frequency counter and a
    // digital input's rate) and each display needs it.
    for (Entry& entry : entries)
        if (entry.id == id && entry.slot.offset == slot.offset)
        {
            // Registering the same id and word again swaps the display instead of adding a second
            // entry, so the latest pointer gets the updates.
            entry.control = control;
            entry.slot = slot;
            return;
        }
    entries.push_back({id, control, slot});
    // Block order: the refresh walks the block once, front to back.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.slot.offset < b.slot.offset; });
}

void PollRegistry::registerControl(uint16_t id, bool recordLine, PolledControl* control)
{
    // Leaves before any counter moves, so a null control doesn't shift the indexes of later lines.
    if (control == nullptr)
        return;
    // Has no word in the block; refresh asks this control to read for itself.
    if (id == CONTROL_AES50_STATUS)
    {
        aes50 = control;
        return;
    }
    if (id == CONTROL_OL2_DEVICEID)
    {
        olink2DeviceId = control;
        return;
    }
    int index = 0;
    // Record lines and other lines count separately. The third record line gets index 2, which
    // slotFor turns into recordMeter(4) with two words, while the third other line gets
    // outputMeter(2).
    if (id == CONTROL_PEAKMETER)
        index = recordLine ? recordMeters++ : otherMeters++;
    else if (id == CONTROL_OVERLOAD)
        index = overloads++;
    else if (id == CONTROL_OVERRUN_COUNT)
        index = recordLine ? recordOverruns++ : otherOverruns++;
    const Slot slot = slotFor(id, recordLine, index);
    if (slot.offset >= 0)
        place(id, slot, control);
}

void PollRegistry::clear()
{
    // The entries are dropped, not deleted: the controls belong to others and must stay alive
    // until this call or until they are replaced.
    entries.clear();
    // Without the reset the next card's first meter would continue the old numbering and show the
    // wrong word.
    recordMeters = otherMeters = overloads = recordOverruns = otherOverruns = 0;
    aes50 = nullptr;
    olink2DeviceId = nullptr;
}

size_t PollRegistry::registeredCount() const
{
    return entries.size() + (aes50 != nullptr ? 1 : 0) + (olink2DeviceId != nullptr ? 1 : 0);
}

// The block must reach past the last registered slot, as no length is passed to check against.
void PollRegistry::refresh(const uint8_t* block) const
{
    uint32_t flags = 0;
    // Copied rather than cast, because a byte pointer promises no alignment for a 32-bit read.
    std::memcpy(&flags, block + Offsets::flags, sizeof flags);
    const bool second = (flags & SharedControlsBlock::statusFieldsFlag) != 0;
    // Room for the widest slot, a record meter's two words. A wider slot would need a larger
    // array.
    uint32_t words[2];
    for (const Entry& entry : entries)
    {
        // Without the flag these controls get no update at all, rather than words that were not
        // filled in.
        if (entry.slot.secondTable && !second)
            continue;
        const size_t bytes = 4 * static_cast<size_t>(entry.slot.words);
        std::memcpy(words, block + entry.slot.offset, bytes);
        entry.control->pollUpdate(words, bytes);
    }
    if (second && aes50 != nullptr)
        aes50->pollRead();
}

bool SlowReadPacing::takeSlowRead()
{
    const bool slow = slowNext;
    // Cleared on taking, so one request leads to one slow read.
    slowNext = false;
    return slow;
}

void SlowReadPacing::afterRead(uint64_t counter)
{
    // A counter that has gone back becomes the new starting point. Otherwise the unsigned
    // subtraction would wrap to a huge distance and request a slow read at once.
    if (counter < lastSlow)
        lastSlow = counter;
    else if (counter - lastSlow > slowInterval)
    {
        lastSlow = counter;
        slowNext = true;
    }
}

} // namespace orva::legacy
