#pragma once

// The one place where the parts of an adapter's view are made, in the order the view needs them.

#include "orva/panels/MonitorSourceSection.h"

#include <functional>
#include <memory>

namespace orva
{

class CMixerAPI;
class MonitorSource;

std::unique_ptr<MonitorSourceSection> createAdapterPanel(CMixerAPI& api, int adapter);
std::unique_ptr<MonitorSourceSection> createInputsSection(CMixerAPI& api, int adapter);
std::unique_ptr<MonitorSourceSection> createPlaysSection(CMixerAPI& api, int adapter);
// The output section reaches the inputs and plays through its view.
std::unique_ptr<MonitorSourceSection> createOutputsSection(CMixerAPI& api, int adapter, MonitorSource& view);

} // namespace orva

namespace orva
{

// The makers a view uses; tests hand in their own parts.
struct MonitorSourcePartMakers
{
    std::function<std::unique_ptr<MonitorSourceSection>(CMixerAPI&, int)> adapterPanel = createAdapterPanel;
    std::function<std::unique_ptr<MonitorSourceSection>(CMixerAPI&, int)> inputs = createInputsSection;
    std::function<std::unique_ptr<MonitorSourceSection>(CMixerAPI&, int)> plays = createPlaysSection;
    std::function<std::unique_ptr<MonitorSourceSection>(CMixerAPI&, int, MonitorSource&)> outputs =
        createOutputsSection;
};

} // namespace orva
