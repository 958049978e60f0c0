#pragma once

// The support text's description of the computer: system and version, processors, memory in KB.

#include "orva/platform/SystemInformation.h"

#include <string>
#include <vector>

namespace orva::legacy::dialogs
{

// Each line without its end; no system line when the system's name is unknown.
std::vector<std::string> computerLines(const platform::SystemInformation& info);

} // namespace orva::legacy::dialogs
