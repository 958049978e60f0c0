#pragma once

// Start-up decision: which program serves this machine. This mixer takes it when at least one
// adapter is one of its own; otherwise the legacy mixer and the Vanta remote are started.

#include "orva/platform/ProgramLauncher.h"

#include <functional>
#include <string>
#include <vector>

namespace orva
{
class CMixerAPI;
}

namespace orva::app
{

inline constexpr const char* vantaSwitchText = "VANTA";
inline constexpr const char* legacyMixerProgram = "OMixer";
inline constexpr const char* vantaRemoteProgram = "VantaRemote";
inline constexpr const char* driverOptionsProgram = "OMixerOptions";
inline constexpr const char* unsupportedMachineMessage =
    "This application only supports the Tessel-e, Sela-A, Sela-B and OT-TB audio cards.";

// Exit codes when the mixer does not serve the machine.
inline constexpr int exitHandedOver = -1;
inline constexpr int exitNoAdapterTab = -2;

// Case-sensitive, anywhere in the command line.
bool hasVantaSwitch(const std::string& commandLine);

struct MachineClassification
{
    int supportedAdapters = 0;
    bool needLegacyMixer = false;
    bool needVantaRemote = false;
};

// `modifiersHeld` is asked only for a Vanta unit, at the moment it is classified. An API that is
// not open finds nothing.
MachineClassification classifyMachine(CMixerAPI& api, bool vantaSwitch,
                                      const std::function<bool()>& modifiersHeld);

// Starts a program by its plain name and, when that fails, from the install folder.
bool startProgram(platform::ProgramLauncher& launcher, const std::string& program);

// Starts the Vanta remote, then the legacy mixer, as the machine needs them; true when the
// message box must explain that nothing suitable was found or a start failed.
bool handOverToOtherPrograms(platform::ProgramLauncher& launcher, const MachineClassification& machine);

// Driver Options is offered when the program is in the current folder or in the install folder.
bool driverOptionsAvailable(const platform::ProgramLauncher& launcher);

} // namespace orva::app
