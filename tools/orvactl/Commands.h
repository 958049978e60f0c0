#pragma once

// The commands of orvactl. Each command lives in its own source file and adds itself to the
// application through one registration function listed in main.cpp.

#include "CommandLine.h"

#include <string>

namespace orva::platform
{
class MixerLibraryLoader;
}

namespace orvactl
{

// Exit codes: 0 success, 1 the driver refused or is absent, 2 a bad argument.
inline constexpr int exitSuccess = 0;
inline constexpr int exitRefused = 1;
inline constexpr int exitBadArgument = 2;

// Shared by every command: options of the whole tool and the exit code of the one that ran.
struct Context
{
    std::string deviceDir;
    int exitCode = exitSuccess;
    // Where the mm commands bind the mixer entry points; null: this machine's libraries.
    orva::platform::MixerLibraryLoader* mixerLibraries = nullptr;
};

void addAdaptersCommand(Command& app, Context& context);
void addControlCommands(Command& app, Context& context);
void addBlockCommand(Command& app, Context& context);
void addSimCommand(Command& app, Context& context);
void addSceneCommand(Command& app, Context& context);
void addMixerCommand(Command& app, Context& context);
// Built with the legacy mixer (ORVACTL_LEGACY_SCENES).
void addLegacySceneCommand(Command& app, Context& context);

} // namespace orvactl
