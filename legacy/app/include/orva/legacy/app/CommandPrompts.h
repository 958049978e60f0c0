#pragma once

// The status-bar prompt of each command id, shown while its menu item is highlighted.

#include <string>

namespace orva::legacy
{

// Empty for ids without a prompt.
std::string commandPrompt(int commandId);

} // namespace orva::legacy
