#pragma once

// The simulated machine's PCI device tree, laid out as sysfs lays out a real one, so that programs
// pointed at it (ORVA_SYSFS_ROOT) list the simulated cards:
//   <root>/bus/pci/devices/0000:03:00.0/{vendor,device,subsystem_vendor,subsystem_device,revision}
//   <root>/bus/pci/slots/<slot>/address
// Each card's folder also holds the settings its driver took at the last start, under orva/.

#include "orva/sim/DriverSettings.h"
#include "orva/sim/MachineDescription.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orva::sim
{

// Replaces whatever an earlier publication left; false with the reason when it cannot be written.
bool publishSysfsTree(const std::filesystem::path& root,
                      const std::vector<std::pair<AdapterDescription, DriverSettings>>& cards,
                      std::string& error);

} // namespace orva::sim
