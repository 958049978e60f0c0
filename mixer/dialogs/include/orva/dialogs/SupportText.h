#pragma once

// The lines of the about box and the support text put on the clipboard: the program, the driver's
// files, every card with its modules and units, and the computer.

#include "orva/platform/DriverFiles.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace orva
{

class CMixerAPI;

struct SystemDescription
{
    std::string operatingSystem;
    std::string userRegion;
    std::string userLanguage;
    std::string displayLanguage;
    bool is64Bit = false;
    int cpuCount = 0;
    int memoryMegabytes = 0;
    std::string cpuVendor;
    int cpuMegahertz = 0;
};

struct AboutFacts
{
    std::string applicationName;
    std::string applicationVersion;
    std::string buildDate;   // "Sep 25 2017"
    std::string timeAndDate; // "13 Nov 2017 3:07:05pm"
    platform::DriverFile driverLibrary;
    platform::DriverFile driverFile;
    std::vector<int> adapters; // the adapters with a tab, in tab order
    SystemDescription system;
    std::string executablePath;
};

struct AboutLine
{
    std::string text;
    bool endsGroup = false; // a blank line follows
};

struct AboutContent
{
    std::array<AboutLine, 4> headers;
    std::vector<AboutLine> lines; // the cards' lines
    std::string supportText;      // UTF-8
};

// Reads every card's identity (a failed read counts as 0) and assembles the lines and the text.
AboutContent buildAboutContent(CMixerAPI& api, const AboutFacts& facts);

// "Firmware Version: 12.11   Date: Mar 05, 2015"
std::string firmwareLineText(uint32_t revision, uint32_t date);
// 99 -> "99", 123 -> "1.23", 105 -> "1.5"
std::string unitFirmwareText(uint32_t revision);
// "13 Nov 2017 3:07:05pm"
std::string supportTimeText(const std::tm& local);
// "Sep  5 2017" (the compiler's date) -> "Sep 05 2017"
std::string buildDateText(const char* compilerDate);

} // namespace orva
