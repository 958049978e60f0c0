#pragma once

// The legacy about box's texts and the support text put on the clipboard, composed from what the
// cards report; the dialog only places them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orva::legacy::dialogs
{

inline constexpr const char* legacyProgramVersion = "2.00 Build 23i";
// The support text's buffer: at most this many characters, the last one kept for the terminator.
inline constexpr size_t supportTextCapacity = 4096;
inline constexpr int aboutRows = 8;
inline constexpr const char* makerNotice = "Copyright \xC2\xA9 Orva Audio Systems. All rights reserved.";

// The compiler's date ("Dec  1 2026") as the box shows it ("Dec 01 2026").
std::string buildDateText(const char* compilerDate);

// "Orva Tessel", "Orva OT-TB", ... or "Unknown!".
std::string cardModelName(uint32_t deviceId);
// "Jan" .. "Dec"; any index outside 0..11 gives "Dec".
const char* monthName(int index);

// A card's identity line without the line end, e.g. "Orva Tessel Serial Number: 2406330456 Rev: B".
std::string cardIdentityText(const std::string& name, uint32_t serial, uint32_t pcbRevision,
                             bool batchCorrection);
// "Firmware Version: 3.2   Date: Oct 15, 2009".
std::string firmwareText(uint32_t firmwareRevision, uint32_t firmwareDate);

struct OLinkModule
{
    uint32_t deviceId = 0; // 0: no module
    uint32_t pcbRevision = 0;
    uint32_t firmwareRevision = 0;
};

struct ExternalConverter
{
    uint32_t deviceId = 0;
    uint32_t pcbRevision = 0;
    uint32_t firmwareRevision = 0;
    uint32_t serial = 0;
};

// What one card reports; values a card lacks keep these defaults.
struct CardFacts
{
    uint32_t serial = 0xFFFFFFFF;
    uint32_t deviceId = 0;
    uint32_t pcbRevision = 0;
    uint32_t firmwareDate = 0;
    uint32_t firmwareRevision = 0;
    OLinkModule olink[2];
    // Read only on Tessel, Tessel-e and OT-TB cards, when the converter line answers.
    std::optional<ExternalConverter> converter;
};

struct AboutFacts
{
    std::string buildDate; // "Sep 25 2017"
    // The first document's binding: to the driver library, or none open (true), or to the
    // system's (false).
    bool driverLibrary = true;
    bool wow64 = false;
    std::string libraryVersion;
    std::string driverVersion;
    std::vector<CardFacts> cards;
    std::string notice;
    // The computer's lines of the support text (platform, processor, memory), each without its end.
    std::vector<std::string> computerLines;
};

struct AboutTexts
{
    std::string version;   // item 200
    std::string buildDate; // item 201
    std::string library;   // item 202
    std::string driver;    // item 203
    // First and second text of each row (items 204 + r and 212 + r); rows beyond the box's eight
    // are left out of the box but kept in the support text.
    std::vector<std::pair<std::string, std::string>> rows;
    std::string notice; // item 220
    std::string supportText;
};

// The library and driver file names: "OrvaWDM.Dll" / "OrvaWDM.Sys", "OrvaTWO.Dll" / "OrvaTWO.Sys",
// the driver file "OrvaV264.Sys" for a 32-bit process on 64-bit Windows.
std::string driverLibraryName(bool driverLibrary);
std::string driverFileName(bool driverLibrary, bool wow64);

AboutTexts composeAboutTexts(const AboutFacts& facts);

} // namespace orva::legacy::dialogs
