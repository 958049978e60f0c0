/*
 * Fills a table of typed function pointers from a shared library at run time. The first call of
 * orvaWDMLibrary loads the library and binds the names, and later calls return the same table. A
 * failed load or a missing name leaves null pointers, so complete() has to be true before a test
 * calls through them.
 */
#pragma once

// Test support: libOrvaWDM.so as a program binds it, loaded by path (ORVA_WDM_LIBRARY) once per
// test process, the nine entry points looked up by name.

#include "orva/platform/MultimediaMixer.h"

#include <dlfcn.h>

namespace orva::sim::testing
{

struct OrvaWDMLibrary
{
    void* handle = nullptr;
    platform::mm::GetNumDevsFn getNumDevs = nullptr;
    platform::mm::GetIDFn getID = nullptr;
    platform::mm::GetDevCapsFn getDevCaps = nullptr;
    platform::mm::OpenFn open = nullptr;
    platform::mm::CloseFn close = nullptr;
    platform::mm::GetLineInfoFn getLineInfo = nullptr;
    platform::mm::GetLineControlsFn getLineControls = nullptr;
    platform::mm::GetControlDetailsFn getControlDetails = nullptr;
    platform::mm::SetControlDetailsFn setControlDetails = nullptr;

    OrvaWDMLibrary()
    {
        // RTLD_NOW makes an unresolved symbol fail here and not at some later call; RTLD_LOCAL
        // keeps the library's symbols from resolving those of others loaded afterwards.
        handle = ::dlopen(ORVA_WDM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return;
        bind(getNumDevs, "OmixerGetNumDevs");
        bind(getID, "OmixerGetID");
        bind(getDevCaps, "OmixerGetDevCaps");
        bind(open, "OmixerOpen");
        bind(close, "OmixerClose");
        bind(getLineInfo, "OmixerGetLineInfo");
        bind(getLineControls, "OmixerGetLineControls");
        bind(getControlDetails, "OmixerGetControlDetails");
        bind(setControlDetails, "OmixerSetControlDetails");
    }
    template <typename F> void bind(F& f, const char* name)
    {
        // F comes from the member passed in. The cast cannot check it against the real function,
        // so the member's type must match the library's signature.
        f = reinterpret_cast<F>(::dlsym(handle, name));
    }
    bool complete() const
    {
        return getNumDevs && getID && getDevCaps && open && close && getLineInfo && getLineControls &&
               getControlDetails && setControlDetails;
    }
};

inline OrvaWDMLibrary& orvaWDMLibrary()
{
    static OrvaWDMLibrary library;
    return library;
}

} // namespace orva::sim::testing
