#ifdef _WIN32

#include "WideText.h"
#include "orva/platform/SystemInformation.h"

#include <windows.h>

namespace orva::platform
{
namespace
{

// The system's own version: GetVersionEx answers with the version the program's manifest declares,
// not the one that runs, so the kernel's record is asked first.
OSVERSIONINFOEXW systemVersion()
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    if (const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll"))
        if (const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
                reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion"))))
            if (rtlGetVersion(&version) == 0)
                return version;
    version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version)))
        version = {};
    return version;
}

// The 64-bit x86 family counts as "Intel", as a 32-bit program sees it under WOW64.
std::string architectureName(WORD architecture)
{
    switch (architecture)
    {
    case PROCESSOR_ARCHITECTURE_INTEL:
    case PROCESSOR_ARCHITECTURE_AMD64:
        return "Intel";
    case PROCESSOR_ARCHITECTURE_MIPS:
        return "MIPS";
    case PROCESSOR_ARCHITECTURE_ALPHA:
        return "Alpha";
    case PROCESSOR_ARCHITECTURE_PPC:
        return "PPC";
    case PROCESSOR_ARCHITECTURE_ARM:
        return "ARM";
    case PROCESSOR_ARCHITECTURE_IA64:
        return "IA64";
    case PROCESSOR_ARCHITECTURE_ARM64:
        return "ARM64";
    default:
        return "Unknown";
    }
}

} // namespace

SystemInformation systemInformation()
{
    SystemInformation info;
    const OSVERSIONINFOEXW version = systemVersion();
    const bool nt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    info.systemName = nt ? "Windows NT" : "Win32 on Windows";
    info.majorVersion = version.dwMajorVersion;
    info.minorVersion = version.dwMinorVersion;
    // Before NT the high word of the build number repeats the version.
    info.buildText = std::to_string(nt ? version.dwBuildNumber : version.dwBuildNumber & 0xFFFF);
    info.servicePackText = narrow(version.szCSDVersion);

    SYSTEM_INFO processors{};
    GetNativeSystemInfo(&processors);
    info.processorCount = processors.dwNumberOfProcessors;
    info.architectureName = architectureName(processors.wProcessorArchitecture);
    info.processorLevel = processors.wProcessorLevel;
    info.processorRevision = processors.wProcessorRevision;

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    if (GlobalMemoryStatusEx(&memory))
    {
        info.physicalBytes = memory.ullTotalPhys;
        info.availablePhysicalBytes = memory.ullAvailPhys;
        info.pageFileBytes = memory.ullTotalPageFile;
        info.availablePageFileBytes = memory.ullAvailPageFile;
    }
    return info;
}

} // namespace orva::platform

#endif
