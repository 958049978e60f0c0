#include "orva/panels/MonitorSourceParts.h"

// Each part is made here by its own folder's class (adapter/, strips/). A part whose class is not
// in the build yet stays empty; the view then gives it no room.

namespace orva
{

std::unique_ptr<MonitorSourceSection> createAdapterPanel(CMixerAPI&, int)
{
    return nullptr;
}

std::unique_ptr<MonitorSourceSection> createInputsSection(CMixerAPI&, int)
{
    return nullptr;
}

std::unique_ptr<MonitorSourceSection> createPlaysSection(CMixerAPI&, int)
{
    return nullptr;
}

std::unique_ptr<MonitorSourceSection> createOutputsSection(CMixerAPI&, int, MonitorSource&)
{
    return nullptr;
}

} // namespace orva
