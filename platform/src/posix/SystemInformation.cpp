#include "orva/platform/SystemInformation.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

// The processor's family, model and stepping from the kernel's description of the first processor.
void readProcessorIdentity(SystemInformation& info)
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    unsigned model = 0, stepping = 0;
    while (std::getline(in, line) && !line.empty())
    {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        const std::string value = line.substr(colon + 1);
        if (key == "cpu family")
            info.processorLevel = std::atoi(value.c_str());
        else if (key == "model")
            model = unsigned(std::atoi(value.c_str()));
        else if (key == "stepping")
            stepping = unsigned(std::atoi(value.c_str()));
    }
    info.processorRevision = (model & 0xFF) << 8 | (stepping & 0xFF);
}

} // namespace

SystemInformation systemInformation()
{
    SystemInformation info;
    utsname names{};
    if (::uname(&names) == 0)
    {
        info.systemName = names.sysname;
        std::sscanf(names.release, "%lu.%lu", &info.majorVersion, &info.minorVersion);
        info.buildText = names.release;
        info.servicePackText = names.version;
        const std::string machine = names.machine;
        info.architectureName =
            machine == "x86_64" || machine == "i686" || machine == "i386" ? "Intel" : machine;
    }
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    info.processorCount = processors > 0 ? static_cast<unsigned long>(processors) : 1;
    readProcessorIdentity(info);
    struct sysinfo memory
    {
    };
    if (::sysinfo(&memory) == 0)
    {
        const unsigned long long unit = memory.mem_unit != 0 ? memory.mem_unit : 1;
        info.physicalBytes = memory.totalram * unit;
        info.availablePhysicalBytes = (memory.freeram + memory.bufferram) * unit;
        info.pageFileBytes = memory.totalswap * unit;
        info.availablePageFileBytes = memory.freeswap * unit;
    }
    return info;
}

} // namespace orva::platform
