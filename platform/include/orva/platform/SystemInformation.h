#pragma once

// What a support or registration text says about the machine: system name and version, processors
// and memory.

#include <string>

namespace orva::platform
{

struct SystemInformation
{
    std::string systemName; // "Windows NT", "Win32 on Windows", "Linux", ...
    unsigned long majorVersion = 0;
    unsigned long minorVersion = 0;
    std::string buildText;
    std::string servicePackText;
    unsigned long processorCount = 0;
    std::string architectureName; // "Intel", "Alpha", ..., or the machine's own name for others
    int processorLevel = 0;
    unsigned processorRevision = 0;
    unsigned long long physicalBytes = 0, availablePhysicalBytes = 0;
    unsigned long long pageFileBytes = 0, availablePageFileBytes = 0;
};

SystemInformation systemInformation();

} // namespace orva::platform
