#pragma once

// Where the multimedia-mixer entry points come from: the card driver's own library first, the
// system's mixer library second.

#include "orva/platform/LibraryLoader.h"
#include "orva/platform/Registry.h"

#include <memory>
#include <string>
#include <vector>

namespace orva::platform
{

enum class MixerLibrary
{
    Driver, // "OrvaWDM.Dll" on Windows, "libOrvaWDM.so" elsewhere; exports "Omixer..."
    System  // "WINMM.DLL" on Windows; elsewhere the library the setting below names
};

// This platform has no system mixer library: the file is named by the environment variable, else
// by the machine's registry value; with neither, there is none.
inline constexpr char systemMixerLibraryVariable[] = "ORVA_SYSTEM_MIXER_LIBRARY";
inline constexpr char systemMixerLibraryKey[] = "Software\\Orva\\Mixer Interface";
inline constexpr char systemMixerLibraryValue[] = "System Library";

// The files tried for a library, in order. Windows: the bare name, found by the system's search
// (which starts in the program's folder). Elsewhere the driver library is "libOrvaWDM.so" by the
// loader's search, then beside the running program, then in the lib folder beside that one.
std::vector<std::string> mixerLibraryCandidates(MixerLibrary library, const Registry& registry);
// The same with this machine's settings (systemRegistry() elsewhere; Windows reads none).
std::vector<std::string> mixerLibraryCandidates(MixerLibrary library);

class MixerLibraryLoader
{
public:
    virtual ~MixerLibraryLoader() = default;
    // The first candidate that loads; null when none does.
    virtual std::unique_ptr<LoadedLibrary> load(MixerLibrary library) = 0;
};

// Loads the candidates of this machine, its settings read at each load.
MixerLibraryLoader& systemMixerLibraryLoader();

} // namespace orva::platform
