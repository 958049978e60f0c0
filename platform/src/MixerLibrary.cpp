/*
 * Tries the candidate names for a mixer library in their given order and hands back the first that
 * loads, or null when none does; one static loader is shared by the callers.
 */
#include "orva/platform/MixerLibrary.h"

namespace orva::platform
{
namespace
{

class CandidateMixerLibraryLoader : public MixerLibraryLoader
{
public:
    std::unique_ptr<LoadedLibrary> load(MixerLibrary library) override
    {
        for (const std::string& name : mixerLibraryCandidates(library))
            if (auto loaded = loadLibrary(name))
                return loaded;
        return nullptr;
    }
};

} // namespace

MixerLibraryLoader& systemMixerLibraryLoader()
{
    static CandidateMixerLibraryLoader loader;
    return loader;
}

} // namespace orva::platform
