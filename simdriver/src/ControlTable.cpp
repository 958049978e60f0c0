#include "orva/sim/ControlTable.h"

#include <algorithm>

namespace orva::sim
{

int ControlTable::add(ControlSpec spec)
{
    const int i = static_cast<int>(specs.size());
    index[key(spec.destination, spec.source, spec.control)] = i;
    offsets.push_back(values.size());
    specs.push_back(std::move(spec));
    values.resize(values.size() + specs.back().channels);
    resetToFactory(specs.size() - 1);
    return i;
}

bool ControlTable::accepts(int i, int32_t v) const
{
    const ControlSpec& s = specs[size_t(i)];
    if (!s.allowed.empty())
        return std::find(s.allowed.begin(), s.allowed.end(), v) != s.allowed.end();
    return v >= s.minimum && v <= s.maximum;
}

void ControlTable::resetToFactory(size_t i)
{
    const ControlSpec& s = specs[i];
    for (uint16_t c = 0; c < s.channels; ++c)
        values[offsets[i] + c] = c < s.channelFactory.size() ? s.channelFactory[c] : s.factory;
}

void ControlTable::restoreFactory()
{
    for (size_t i = 0; i < specs.size(); ++i)
        resetToFactory(i);
}

} // namespace orva::sim
