/*
 * Maps a mixer library to its single DLL name; the overload taking a registry ignores it and gives
 * the same answer.
 */
#ifdef _WIN32

#include "orva/platform/MixerLibrary.h"

namespace orva::platform
{

std::vector<std::string> mixerLibraryCandidates(MixerLibrary library, const Registry&)
{
    return mixerLibraryCandidates(library);
}

std::vector<std::string> mixerLibraryCandidates(MixerLibrary library)
{
    return {library == MixerLibrary::Driver ? "OrvaWDM.Dll" : "WINMM.DLL"};
}

} // namespace orva::platform

#endif
