#pragma once

#include <string>
#include <vector>

namespace orva::platform
{

struct RestartOutcome
{
    bool started = false;
    std::string message; // why not, when it was not started
    // A system restart closes every program; a restart command cannot, so the caller ends itself
    // as it would be ended at a restart.
    bool callerMustEnd = false;
};

// Restarts the computer so that the cards' stored settings apply. On Windows: a restart of the
// local machine without forcing programs closed (a refusal gives no message). Elsewhere: the command in
// ORVA_RESTART_COMMAND, split at blanks and run without a shell (the demo points it at the simulated
// machine); without one nothing is restarted.
RestartOutcome restartComputer();

// ORVA_RESTART_COMMAND split into its arguments; blanks separate them, there is no quoting.
std::vector<std::string> splitCommandLine(const std::string& command);

} // namespace orva::platform
