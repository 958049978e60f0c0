/*
 * Loads the fake mixer libraries, gives tests access to the script inside each, and hands them to
 * bindings while counting those still loaded. The paths are macros that must be defined when this
 * is compiled. FakeMixerLibrary resets the script as it loads, so a test creates it before filling
 * the script or binding.
 */
#include "FakeMixerLibraries.h"

#include <stdexcept>

namespace orva::mixerapi::testing
{
namespace
{

// Wraps a loaded library so that the loader's count follows its lifetime. The count is held by
// reference, so the loader must outlive each library it handed out.
class CountedLibrary : public platform::LoadedLibrary
{
public:
    CountedLibrary(std::unique_ptr<platform::LoadedLibrary> library, int& count)
        : library(std::move(library)), count(count)
    {
        ++count;
    }
    ~CountedLibrary() override { --count; }
    void* resolve(const char* name) const override { return library->resolve(name); }

private:
    std::unique_ptr<platform::LoadedLibrary> library;
    int& count;
};

} // namespace

std::string fakeDriverLibraryPath()
{
    return ORVA_FAKE_DRIVER_LIBRARY;
}

std::string fakeSystemLibraryPath()
{
    return ORVA_FAKE_SYSTEM_LIBRARY;
}

std::string fakeDriverLibraryWithoutPath(int entryPoint)
{
    switch (entryPoint)
    {
    case 1:
        return ORVA_FAKE_DRIVER_LIBRARY_WITHOUT_1;
    case 6:
        return ORVA_FAKE_DRIVER_LIBRARY_WITHOUT_6;
    case 9:
        return ORVA_FAKE_DRIVER_LIBRARY_WITHOUT_9;
    default:
        throw std::invalid_argument("no fake library lacks entry point " + std::to_string(entryPoint));
    }
}

FakeMixerLibrary::FakeMixerLibrary(const std::string& path) : library(platform::loadLibrary(path))
{
    if (!library)
        throw std::runtime_error("cannot load the fake mixer library " + path);
    const auto scriptOf = reinterpret_cast<FakeMixerScript* (*)()>(library->resolve("orvaFakeMixerScript"));
    if (scriptOf == nullptr)
        throw std::runtime_error(path + " is no fake mixer library");
    state = scriptOf();
    // The script is a global inside the library, so a module still in memory may carry devices and
    // calls from earlier use.
    state->reset();
}

FakeMixerLoader::FakeMixerLoader(std::string driverPath, std::string systemPath)
    : driverPath(std::move(driverPath)), systemPath(std::move(systemPath))
{
}

std::unique_ptr<platform::LoadedLibrary> FakeMixerLoader::load(platform::MixerLibrary library)
{
    // Recorded before the load, so requests for a missing library are listed too.
    requests.push_back(library);
    const std::string& path = library == platform::MixerLibrary::Driver ? driverPath : systemPath;
    auto loaded = path.empty() ? nullptr : platform::loadLibrary(path);
    if (!loaded)
        return nullptr;
    return std::make_unique<CountedLibrary>(std::move(loaded), loadedNow);
}

} // namespace orva::mixerapi::testing
