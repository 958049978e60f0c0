#include "orva/panels/view/MonitorSourceParts.h"

#include "orva/panels/adapter/Adapter.h"
#include "orva/panels/strips/MonitorSourceInputs.h"
#include "orva/panels/strips/MonitorSourceOutputs.h"
#include "orva/panels/strips/MonitorSourcePlay.h"
#include "orva/panels/view/MonitorSource.h"

// Each part is made here by its own folder's class (adapter/, strips/). A part whose class is not
// in the build yet stays empty; the view then gives it no room.

namespace orva
{

std::unique_ptr<MonitorSourceSection> createAdapterPanel(CMixerAPI& api, int adapter)
{
    return std::make_unique<Adapter>(api, adapter);
}

std::unique_ptr<MonitorSourceSection> createInputsSection(CMixerAPI& api, int adapter)
{
    return std::make_unique<MonitorSourceInputs>(api, adapter);
}

std::unique_ptr<MonitorSourceSection> createPlaysSection(CMixerAPI& api, int adapter)
{
    return std::make_unique<MonitorSourcePlay>(api, adapter);
}

std::unique_ptr<MonitorSourceSection> createOutputsSection(CMixerAPI& api, int adapter, MonitorSource& view)
{
    return std::make_unique<MonitorSourceOutputs>(api, adapter,
                                                  dynamic_cast<SendStripSection*>(view.inputs()),
                                                  dynamic_cast<SendStripSection*>(view.plays()));
}

} // namespace orva
