/*
 * Turns system facts into text lines: the system, if its name is known, then the processors and
 * the memory.
 */
#include "orva/legacy/dialogs/ComputerDescription.h"

#include <cstdio>

namespace orva::legacy::dialogs
{

std::vector<std::string> computerLines(const platform::SystemInformation& info)
{
    std::vector<std::string> lines;
    char text[512];
    if (!info.systemName.empty())
    {
        // snprintf cuts a line at 511 characters plus the terminator, so long build or service
        // pack texts lose their end instead of overrunning the buffer.
        std::snprintf(text, sizeof text, "%s %lu.%lu Build %s %s", info.systemName.c_str(), info.majorVersion,
                      info.minorVersion, info.buildText.c_str(), info.servicePackText.c_str());
        lines.emplace_back(text);
    }
    std::snprintf(text, sizeof text, "Processor: %lu %s Level %d Rev %04x", info.processorCount,
                  info.architectureName.empty() ? "Unknown" : info.architectureName.c_str(),
                  info.processorLevel, info.processorRevision);
    lines.emplace_back(text);
    // Whole kilobytes, rounded down: 2048 bytes give 2 and 1023 give 0.
    std::snprintf(text, sizeof text, "Memory: Phys %llu Avail %llu Page %llu Avail %llu",
                  info.physicalBytes / 1024, info.availablePhysicalBytes / 1024, info.pageFileBytes / 1024,
                  info.availablePageFileBytes / 1024);
    lines.emplace_back(text);
    return lines;
}

} // namespace orva::legacy::dialogs
