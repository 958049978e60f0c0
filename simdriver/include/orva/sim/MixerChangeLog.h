#pragma once

// The change log of the multimedia-mixer view: the last changes of every card, numbered, which its
// clients poll for notifications (orva/card/MixerViewRequests.h, `changes`).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace orva::sim
{

struct MixerChange
{
    uint32_t sequence = 0;
    int adapter = 0;
    uint32_t message = 0; // MM_MIXM_LINE_CHANGE or MM_MIXM_CONTROL_CHANGE
    uint32_t id = 0;      // line or control id
};

// The last changes of every card, numbered; clients ask for those after the last one they saw.
class MixerChangeLog
{
public:
    static constexpr size_t capacity = 16384;

    void add(int adapter, uint32_t message, uint32_t id);
    uint32_t next() const { return nextSequence; }
    // Changes of `adapter` numbered `since` or later, at most `limit`; `overflowed` when some of
    // them were dropped already. Returns the sequence to ask from next time.
    uint32_t since(int adapter, uint32_t since, size_t limit, std::vector<MixerChange>& out,
                   bool& overflowed) const;
    void clear() { entries.clear(); }

private:
    std::deque<MixerChange> entries;
    uint32_t nextSequence = 1;
};

} // namespace orva::sim
