/*
 * Composes the texts of the about box and the longer support text from facts the caller has
 * gathered. composeAboutTexts walks the facts once and adds each line to the bounded support
 * buffer while it collects the rows for the box. Each card contributes its own row, then its OLink
 * modules, then its external converter if that is a known model. The smaller functions format
 * single names, dates and revisions and keep no state.
 */
#include "orva/legacy/dialogs/AboutText.h"

#include "orva/card/AdapterModels.h"
#include "orva/card/SerialNumber.h"
#include "orva/legacy/values/StatusTexts.h"

#include <array>
#include <cstdio>

namespace orva::legacy::dialogs
{

namespace
{
constexpr std::array<const char*, 12> gpMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool isZephra(uint32_t deviceId)
{
    return deviceId == card::unit_ids::zephra16 || deviceId == card::unit_ids::zephra8;
}

// The ADAT and AES modules report a board revision and firmware; others only their id.
bool hasRevision(const OLinkModule& module)
{
    return module.deviceId == card::olink_ids::olAdat || module.deviceId == card::olink_ids::olAes;
}

// Collects the support text without ever exceeding 4095 characters, one less than the capacity;
// whatever does not fit is cut off without notice.
class SupportText
{
public:
    void add(const std::string& text, const char* ending)
    {
        append(text);
        append(ending);
    }
    const std::string& text() const { return m_text; }

private:
    void append(const std::string& part)
    {
        // The subtraction cannot wrap around, because an append never adds more than the room
        // left. With 4090 characters stored, a line of 10 adds its first 5, and later appends add
        // nothing.
        const size_t room = supportTextCapacity - 1 - m_text.size();
        m_text.append(part, 0, std::min(room, part.size()));
    }
    std::string m_text;
};

std::string olinkRowFirst(int port, const OLinkModule& module)
{
    const std::string name = values::olinkModuleName(module.deviceId, "Unknown!");
    // Ports count from 0 in the facts and from 1 in the text.
    const std::string prefix = "OLink " + std::to_string(port + 1) + ": " + name;
    if (hasRevision(module))
        return prefix + card::revisionText(module.pcbRevision);
    return prefix;
}
} // namespace

std::string cardModelName(uint32_t deviceId)
{
    switch (deviceId)
    {
    // These four ids share one name, so the text alone does not tell them apart.
    case card::device_ids::otTB:
    case card::device_ids::zephra16:
    case card::device_ids::zephra8:
    case card::device_ids::vanta:
        return "Orva OT-TB";
    case card::device_ids::orvaTwoA:
        return "OrvaTWO-A";
    case card::device_ids::orvaTwoB:
        return "OrvaTWO-B";
    case card::device_ids::orvaTwoC:
        return "OrvaTWO-C";
    case card::device_ids::pico:
        return "Orva Pico";
    case card::device_ids::tessel:
        return "Orva Tessel";
    case card::device_ids::tesselSrc:
        return "Orva Tessel-SRC";
    case card::device_ids::tesselE:
        return "Orva Tessel-e";
    case card::device_ids::tesselESrc:
        return "Orva Tessel-e-SRC";
    case card::device_ids::tesselE50:
        return "Orva Tessel-e-50";
    default:
        return "Unknown!";
    }
}

const char* monthName(int index)
{
    // firmwareText passes the month minus one, so a month field of 0 arrives as -1 and must not
    // reach the table.
    return index >= 0 && index < static_cast<int>(gpMonths.size()) ? gpMonths[static_cast<size_t>(index)]
                                                                   : "Dec";
}

std::string cardIdentityText(const std::string& name, uint32_t serial, uint32_t pcbRevision,
                             bool batchCorrection)
{
    // A card without a serial number gets only its name and revision.
    if (serial == card::noSerialNumber)
        return name + card::revisionText(pcbRevision);
    // Without a board revision there is no batch to correct.
    const bool corrected = batchCorrection && pcbRevision != 0;
    return name + " Serial Number: " + card::serialNumberText(serial, corrected) +
           card::revisionText(pcbRevision);
}

std::string firmwareText(uint32_t firmwareRevision, uint32_t firmwareDate)
{
    // The day is in bits 0 to 4, the month in bits 8 to 11 and the years since 2000 in bits 12 to
    // 15. 0x9A0F reads as day 15, month 10, year 2009, and 2015 is the latest year that fits.
    const int day = firmwareDate & 0x1F;
    const int month = (firmwareDate >> 8) & 0xF;
    const int year = 2000 + ((firmwareDate >> 12) & 0xF);
    char text[80];
    // The major number is the low byte and the minor the next one: 0x0203 is shown as 3.2.
    std::snprintf(text, sizeof text, "Firmware Version: %u.%u   Date: %s %02d, %04d", firmwareRevision & 0xFF,
                  (firmwareRevision >> 8) & 0xFF, monthName(month - 1), day, year);
    return text;
}

std::string buildDateText(const char* compilerDate)
{
    std::string date = compilerDate != nullptr ? compilerDate : "";
    // The compiler pads a one-digit day with a space at index 4, which becomes a zero; in "Dec 11
    // 2026" that place holds a digit and stays. A null date gives an empty text.
    if (date.size() > 4 && date[4] == ' ')
        date[4] = '0';
    return date;
}

std::string driverLibraryName(bool driverLibrary)
{
    return driverLibrary ? "OrvaWDM.Dll" : "OrvaTWO.Dll";
}

std::string driverFileName(bool driverLibrary, bool wow64)
{
    // This is tested first, so a 32-bit process on 64-bit Windows gets this name with either
    // library.
    if (wow64)
        return "OrvaV264.Sys";
    return driverLibrary ? "OrvaWDM.Sys" : "OrvaTWO.Sys";
}

AboutTexts composeAboutTexts(const AboutFacts& facts)
{
    AboutTexts texts;
    SupportText support;
    texts.version = std::string("Orva Mixer Version: ") + legacyProgramVersion;
    support.add(texts.version, "\n");
    texts.buildDate = "Build Date: " + facts.buildDate;
    support.add(texts.buildDate, "\n\n");
    texts.library = driverLibraryName(facts.driverLibrary) + " Version: " + facts.libraryVersion;
    support.add(texts.library, "\n");
    texts.driver = driverFileName(facts.driverLibrary, facts.wow64) + " Version: " + facts.driverVersion;
    support.add(texts.driver, "\n\n");

    std::vector<std::pair<std::string, std::string>> rows;
    // The support text must take both strings before they are moved into the row. A row without a
    // second line keeps an empty second text but adds no blank line to the support text.
    const auto addRow = [&](std::string first, std::string second, bool secondLine)
    {
        support.add(first, "\n");
        if (secondLine)
            support.add(second, "\n");
        rows.emplace_back(std::move(first), std::move(second));
    };
    for (const CardFacts& card : facts.cards)
    {
        addRow(cardIdentityText(cardModelName(card.deviceId), card.serial, card.pcbRevision, true),
               firmwareText(card.firmwareRevision, card.firmwareDate), true);
        for (int port = 0; port < 2; ++port)
        {
            const OLinkModule& module = card.olink[port];
            // An empty port is skipped without renumbering, so a lone module on the second port
            // still reads "OLink 2".
            if (module.deviceId == 0)
                continue;
            const bool withRevision = hasRevision(module);
            addRow(olinkRowFirst(port, module),
                   withRevision ? "Firmware Rev: " + std::to_string(module.firmwareRevision) : std::string(),
                   withRevision);
        }
        if (card.converter && isZephra(card.converter->deviceId))
        {
            const std::string name = values::olinkModuleName(card.converter->deviceId, "Unknown!");
            // Batch correction applies to a card's serial number but not to a converter's.
            addRow(cardIdentityText(name, card.converter->serial, card.converter->pcbRevision, false),
                   name + " Firmware Rev: " + std::to_string(card.converter->firmwareRevision), true);
        }
        support.add("", "\n");
    }
    texts.rows = std::move(rows);
    // The cut comes after the loop, so the support text has already taken each row. Three cards
    // with two modules each make nine rows: the box drops the ninth.
    if (texts.rows.size() > aboutRows)
        texts.rows.resize(aboutRows);

    texts.notice = facts.notice;
    support.add(texts.notice, "\n");
    // The computer's lines come last, so they are the first to be lost when a long card list fills
    // the buffer.
    for (const std::string& line : facts.computerLines)
        support.add(line, "\n");
    texts.supportText = support.text();
    return texts;
}

} // namespace orva::legacy::dialogs
