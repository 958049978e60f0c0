/*
 * Reports the names and file versions of the driver's library and system file. Each version is
 * read from the file's version resource; a missing file or resource leaves it empty while the name
 * is still returned. Kernel functions for 32-bit processes on 64-bit Windows are looked up at run
 * time.
 */
#ifdef _WIN32

#include "WideText.h"
#include "orva/platform/DriverFiles.h"

#include <windows.h>
#include <string>
#include <vector>

namespace orva::platform
{
namespace
{

// The FileVersion string of the file's version resource; the last language that has one wins.
std::optional<std::string> fileVersion(const wchar_t* fileName)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(fileName, &handle);
    if (size == 0)
        return std::nullopt;
    std::vector<unsigned char> block(size);
    if (!GetFileVersionInfoW(fileName, 0, size, block.data()))
        return std::nullopt;
    // Mirrors the entries of the resource's translation table, so the order and size of the fields
    // must stay.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &length))
        return std::nullopt;
    std::optional<std::string> version;
    // `length` is in bytes: 8 bytes hold two entries of 4.
    for (UINT i = 0; i < length / sizeof(Translation); ++i)
    {
        wchar_t query[64];
        // Language 0x0409 with code page 0x04B0 asks for \StringFileInfo\040904b0\FileVersion.
        swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\FileVersion", translations[i].language,
                 translations[i].codePage);
        wchar_t* value = nullptr;
        UINT valueLength = 0;
        // The value points into `block`, so it is converted to a string of its own before the
        // block goes.
        if (VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &valueLength) &&
            valueLength > 0)
            version = narrow(value);
    }
    return version;
}

// Gives null when the system does not export the name, so callers must test the result before
// calling it.
template <typename Function> Function kernelFunction(const char* name)
{
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    if (kernel == nullptr)
        return nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(kernel, name)));
}

// A system without the query counts as not WOW64.
bool isWow64()
{
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64Process = kernelFunction<IsWow64ProcessFunction>("IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64Process != nullptr && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

} // namespace

// No version is looked up on this platform, whatever the argument.
std::optional<std::string> sharedLibraryVersion(const std::string&)
{
    return std::nullopt;
}

// The first folder that holds the library decides, even if its version cannot be read. A folder
// that cannot be examined is passed over, since the error code overload does not throw.
DriverFile driverLibraryIn(const std::vector<std::filesystem::path>& folders)
{
    for (const std::filesystem::path& folder : folders)
    {
        const std::filesystem::path candidate = folder / L"OrvaWDM.Dll";
        std::error_code error;
        if (std::filesystem::exists(candidate, error))
            return {"OrvaWDM.Dll", fileVersion(candidate.c_str())};
    }
    return {"OrvaWDM.Dll", std::nullopt};
}

DriverFile driverLibrary()
{
    // A bare name leaves the choice of folder to the system's search order.
    return {"OrvaWDM.Dll", fileVersion(L"OrvaWDM.Dll")};
}

DriverFile driverFile()
{
    const bool wow64 = isWow64();
    const wchar_t* name = wow64 ? L"OrvaV264.Sys" : L"OrvaWDM.Sys";
    const std::wstring relative = std::wstring(L"Drivers\\") + name;
    // A 32-bit process on 64-bit Windows would otherwise look in the 32-bit system folder.
    using DisableFunction = BOOL(WINAPI*)(PVOID*);
    using RevertFunction = BOOL(WINAPI*)(PVOID);
    const auto disable = kernelFunction<DisableFunction>("Wow64DisableWow64FsRedirection");
    const auto revert = kernelFunction<RevertFunction>("Wow64RevertWow64FsRedirection");
    PVOID saved = nullptr;
    // Redirection is switched off only when it can also be switched back on. The setting belongs
    // to the calling thread and affects its other file access too, so it spans just the version
    // query.
    const bool redirected = wow64 && disable != nullptr && revert != nullptr && disable(&saved);
    std::optional<std::string> version = fileVersion(relative.c_str());
    if (redirected)
        revert(saved);
    return {narrow(name), version};
}

} // namespace orva::platform

#endif
