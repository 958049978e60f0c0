#include "orva/platform/LibraryLoader.h"

#include <dlfcn.h>

namespace orva::platform
{
namespace
{

class PosixLoadedLibrary : public LoadedLibrary
{
public:
    explicit PosixLoadedLibrary(void* handle) : handle(handle) {}
    ~PosixLoadedLibrary() override { ::dlclose(handle); }
    PosixLoadedLibrary(const PosixLoadedLibrary&) = delete;
    PosixLoadedLibrary& operator=(const PosixLoadedLibrary&) = delete;

    void* resolve(const char* name) const override { return ::dlsym(handle, name); }

private:
    void* handle;
};

} // namespace

std::unique_ptr<LoadedLibrary> loadLibrary(const std::string& name)
{
    // Bound at once, so that a library missing what it needs fails here and not in a later call;
    // local, so that two mixer libraries exporting the same names never resolve into each other.
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return nullptr;
    return std::make_unique<PosixLoadedLibrary>(handle);
}

} // namespace orva::platform
