#pragma once

// The reads of one slow poll, queued in the order the poll uses them and sent to the driver in one
// pipelined batch, so that a poll waits for the driver once instead of once per control. The
// requests and their order are those of reading one control after the other.

#include "orva/driver/CMixerAPI.h"

#include <vector>

namespace orva
{

class PollReads
{
public:
    void clear()
    {
        addresses.clear();
        next = 0;
    }
    void add(const card::ControlAddress& address) { addresses.push_back(address); }

    // A failed read counts as 0.
    void fetch(CMixerAPI& api, int adapter)
    {
        values.assign(addresses.size(), 0);
        if (!addresses.empty())
            api.GetControls(adapter, addresses, values);
        next = 0;
    }

    // The values in the order they were added.
    uint32_t take() { return next < values.size() ? values[next++] : 0; }

private:
    std::vector<card::ControlAddress> addresses;
    std::vector<uint32_t> values;
    size_t next = 0;
};

} // namespace orva
