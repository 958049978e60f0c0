/*
 * Keeps control definitions, their channel values in one flat array, and an open-addressed hash
 * from key to definition index. add() fills all three together, so indexes stay valid as the table
 * grows.
 */
#include "orva/sim/ControlTable.h"

#include <algorithm>

namespace orva::sim
{

void ControlTable::insert(uint64_t k, int i)
{
    size_t at = bucketOf(k);
    // Probing wraps by mask, so the bucket count must be a power of two. A repeated key gets the
    // newer index.
    while (buckets[at].index >= 0 && buckets[at].key != k)
        at = (at + 1) & (buckets.size() - 1);
    buckets[at] = {k, i};
}

int ControlTable::add(ControlDefinition def)
{
    const int i = static_cast<int>(definitions.size());
    // Growing at half load keeps empty buckets to end each probe: with 16 buckets, the ninth add
    // doubles them.
    if (2 * (definitions.size() + 1) > buckets.size())
    {
        std::vector<Bucket> old = std::move(buckets);
        buckets.assign(old.size() * 2, Bucket{});
        --shift;
        for (const Bucket& b : old)
            if (b.index >= 0)
                insert(b.key, b.index);
    }
    insert(key(def.destination, def.source, def.control), i);
    offsets.push_back(values.size());
    definitions.push_back(std::move(def));
    values.resize(values.size() + definitions.back().channels);
    resetToFactory(definitions.size() - 1);
    return i;
}

bool ControlTable::accepts(int i, int32_t v) const
{
    const ControlDefinition& s = definitions[size_t(i)];
    // A non-empty list replaces the range check.
    if (!s.allowed.empty())
        return std::find(s.allowed.begin(), s.allowed.end(), v) != s.allowed.end();
    return v >= s.minimum && v <= s.maximum;
}

void ControlTable::resetToFactory(size_t i)
{
    const ControlDefinition& s = definitions[i];
    for (uint16_t c = 0; c < s.channels; ++c)
        values[offsets[i] + c] = c < s.channelFactory.size() ? s.channelFactory[c] : s.factory;
}

void ControlTable::restoreFactory()
{
    for (size_t i = 0; i < definitions.size(); ++i)
        resetToFactory(i);
}

} // namespace orva::sim
