/*
 * Loads a DLL by its UTF-8 or plain name and wraps the module handle in an object that frees it on
 * destruction.
 */
#ifdef _WIN32

#include "WideText.h"
#include "orva/platform/LibraryLoader.h"

#include <windows.h>

namespace orva::platform
{
namespace
{

class Win32LoadedLibrary : public LoadedLibrary
{
public:
    explicit Win32LoadedLibrary(HMODULE module) : module(module) {}
    // Addresses obtained from resolve() must not be used after this, since the module may be
    // unmapped.
    ~Win32LoadedLibrary() override { FreeLibrary(module); }
    Win32LoadedLibrary(const Win32LoadedLibrary&) = delete;
    Win32LoadedLibrary& operator=(const Win32LoadedLibrary&) = delete;

    // Null when the module exports no such name.
    void* resolve(const char* name) const override
    {
        return reinterpret_cast<void*>(GetProcAddress(module, name));
    }

private:
    HMODULE module;
};

} // namespace

std::unique_ptr<LoadedLibrary> loadLibrary(const std::string& name)
{
    const HMODULE module = LoadLibraryW(widen(name).c_str());
    // Returning here keeps a null handle out of the wrapper, whose destructor frees without
    // checking.
    if (module == nullptr)
        return nullptr;
    return std::make_unique<Win32LoadedLibrary>(module);
}

} // namespace orva::platform

#endif
