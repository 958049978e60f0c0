#include "orva/legacy/app/PollRegistry.h"

#include "orva/card/ControlVocabulary.h"

#include <algorithm>
#include <cstring>

namespace orva::legacy
{

using namespace orva::card;
namespace
{

constexpr uint32_t secondTablePresent = 2;

struct FixedSlot
{
    uint16_t id;
    int offset;
    bool secondTable;
};

// Controls with a word of their own.
constexpr FixedSlot fixedSlots[] = {
    {CONTROL_LTCIN_POSITION, 0x18C, false},    {CONTROL_LTCOUT_POSITION, 0x190, false},
    {CONTROL_OL1_ADAT_POSITION, 0x194, false}, {CONTROL_OL2_ADAT_POSITION, 0x198, false},
    {CONTROL_CLOCKSOURCE, 0x19C, true},        {CONTROL_CLOCKRATE, 0x1A0, true},
    {CONTROL_TRUELOCK_STATUS, 0x1AC, true},    {CONTROL_DIGITALIN_RATE, 0x2B4, true},
    {CONTROL_SRC_RATIO, 0x2B8, true},          {CONTROL_DIGITALIN_STATUS, 0x2BC, true},
    {CONTROL_LTCIN_LOCKED, 0x364, true},       {CONTROL_LTCIN_DIRECTION, 0x368, true},
    {CONTROL_LTCIN_DROPFRAME, 0x36C, true},    {CONTROL_LTCIN_FRAMERATE, 0x370, true},
    {CONTROL_OL1_DEVICEID, 0x3F4, true},
};

// Controls that come as the n-th of a family: {first offset, ids of n = 1, 2, ...}.
struct Family
{
    int offset;
    std::array<uint16_t, 8> ids;
};

constexpr Family families[] = {
    {0x2D4, {60, 64, 68, 72, 76, 82, 88, 94}}, // digital input rates
    {0x300, {59, 63, 67, 71, 75, 81, 87, 93}}, // digital input status
    {0x340, {62, 66, 70, 74, 78, 84, 90, 96}}, // rate-converter ratios (inputs 5-8: of the input)
    {0x340, {62, 66, 70, 74, 80, 86, 92, 98}}, // ... or of the digital I/O, whichever the card has
    {0x414, {134, 140, 146, 152, 0, 0, 0, 0}}, // OLink 1 input status
    {0x424, {171, 177, 183, 189, 0, 0, 0, 0}}, // OLink 2 input status
    {0x434, {133, 139, 145, 151, 0, 0, 0, 0}}, // OLink 1 rate-converter ratios
    {0x444, {170, 176, 182, 188, 0, 0, 0, 0}}, // OLink 2 rate-converter ratios
};

} // namespace

PollRegistry::PollRegistry() = default;

PollRegistry::Slot PollRegistry::slotFor(uint16_t id, bool recordLine, int index) const
{
    if (id == CONTROL_PEAKMETER)
    {
        if (index >= 16)
            return {};
        return recordLine ? Slot{0x00C + 8 * index, false, 2} : Slot{0x10C + 4 * index, false, 1};
    }
    if (id == CONTROL_OVERLOAD)
        return index < 32 ? Slot{0x1B4 + 4 * index, true, 1} : Slot{};
    if (id == CONTROL_OVERRUN_COUNT)
    {
        if (index >= 16)
            return {};
        return Slot{(recordLine ? 0x374 : 0x3B4) + 4 * index, true, 1};
    }
    if (id >= CONTROL_FREQUENCY_COUNTER_2 && id <= CONTROL_FREQUENCY_COUNTER_16)
        return Slot{0x2C0 + 4 * (id - CONTROL_FREQUENCY_COUNTER_1), true, 1};
    for (const FixedSlot& fixed : fixedSlots)
        if (fixed.id == id)
            return Slot{fixed.offset, fixed.secondTable, 1};
    for (const Family& family : families)
        for (size_t n = 0; n < family.ids.size(); ++n)
            if (family.ids[n] == id && id != 0)
                return Slot{family.offset + 4 * static_cast<int>(n), true, 1};
    return {};
}

void PollRegistry::place(Slot slot, PolledControl* control)
{
    for (Entry& entry : entries)
        if (entry.slot.offset == slot.offset)
        {
            entry.control = control;
            entry.slot = slot;
            return;
        }
    entries.push_back({control, slot});
    // Block order: the refresh walks the block once, front to back.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.slot.offset < b.slot.offset; });
}

void PollRegistry::registerControl(uint16_t id, bool recordLine, PolledControl* control)
{
    if (control == nullptr)
        return;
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
    if (id == CONTROL_PEAKMETER)
        index = recordLine ? recordMeters++ : otherMeters++;
    else if (id == CONTROL_OVERLOAD)
        index = overloads++;
    else if (id == CONTROL_OVERRUN_COUNT)
        index = recordLine ? recordOverruns++ : otherOverruns++;
    const Slot slot = slotFor(id, recordLine, index);
    if (slot.offset >= 0)
        place(slot, control);
}

void PollRegistry::clear()
{
    entries.clear();
    recordMeters = otherMeters = overloads = recordOverruns = otherOverruns = 0;
    aes50 = nullptr;
    olink2DeviceId = nullptr;
}

size_t PollRegistry::registeredCount() const
{
    return entries.size() + (aes50 != nullptr ? 1 : 0) + (olink2DeviceId != nullptr ? 1 : 0);
}

void PollRegistry::refresh(const uint8_t* block) const
{
    uint32_t flags = 0;
    std::memcpy(&flags, block + 8, sizeof flags);
    const bool second = (flags & secondTablePresent) != 0;
    uint32_t words[2];
    for (const Entry& entry : entries)
    {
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
    slowNext = false;
    return slow;
}

void SlowReadPacing::afterRead(uint64_t counter)
{
    if (counter < lastSlow)
        lastSlow = counter;
    else if (counter - lastSlow > slowInterval)
    {
        lastSlow = counter;
        slowNext = true;
    }
}

} // namespace orva::legacy
