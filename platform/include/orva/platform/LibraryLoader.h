#pragma once

#include <memory>
#include <string>

namespace orva::platform
{

// A shared library loaded into the process; destroying it unloads it.
class LoadedLibrary
{
public:
    virtual ~LoadedLibrary() = default;
    // The exported function or object of that name, null when the library has none.
    virtual void* resolve(const char* name) const = 0;
};

// Loads a library by file name with the system's search (a plain name is looked up along the
// loader's paths, a name with a folder is taken as it is); null when it cannot be loaded.
std::unique_ptr<LoadedLibrary> loadLibrary(const std::string& name);

} // namespace orva::platform
