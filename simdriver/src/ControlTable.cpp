#include "orva/sim/ControlTable.h"

#include <algorithm>

namespace orva::sim
{

int ControlTable::add(ControlDefinition def)
{
    const int i = static_cast<int>(definitions.size());
    index[key(def.destination, def.source, def.control)] = i;
    offsets.push_back(values.size());
    definitions.push_back(std::move(def));
    values.resize(values.size() + definitions.back().channels);
    resetToFactory(definitions.size() - 1);
    return i;
}

bool ControlTable::accepts(int i, int32_t v) const
{
    const ControlDefinition& s = definitions[size_t(i)];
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
