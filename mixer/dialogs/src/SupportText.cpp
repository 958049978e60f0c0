#include "orva/dialogs/SupportText.h"

#include "orva/card/SerialNumber.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <cstdio>

namespace orva
{

using namespace orva::card;
namespace
{

constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr char blockMark[] = "******\n";
constexpr char doNotEdit[] = ">>> PLEASE DO NOT EDIT ANY TEXT IN THIS BLOCK!\n";

const char* olinkModuleName(uint32_t id)
{
    switch (id)
    {
    case 1:
        return "OL-ADAT";
    case 2:
        return "OL-AES";
    case 38:
        return "Zephra 16";
    case 39:
        return "Zephra 8";
    default:
        return "Unknown!";
    }
}

const char* unitName(uint32_t id)
{
    switch (id)
    {
    case unit_ids::zephra16:
        return "Zephra 16";
    case unit_ids::zephra8:
        return "Zephra 8";
    case unit_ids::vanta:
        return "Vanta";
    case unit_ids::zephraN:
        return "Zephra(n)";
    case unit_ids::brio:
        return "Brio";
    default:
        return "Unknown!";
    }
}

const char* oslotModuleName(uint32_t id)
{
    switch (id)
    {
    case 19:
        return "OT-MADI";
    case 20:
        return "OT-TB";
    case 21:
        return "OT-DANTE";
    case 24:
        return "OT-HD";
    case 25:
        return "OT-FW";
    case 50:
        return "OT-USB";
    default:
        return "Unknown!";
    }
}

std::string serialPart(uint32_t serial, bool batchCorrection)
{
    if (serial == noSerialNumber)
        return {};
    return " Serial Number: " + serialNumberText(serial, batchCorrection);
}

// Collects the lines in order and the support text beside them.
class Assembler
{
public:
    void textOnly(const std::string& s) { text += s; }
    void line(const std::string& s, bool endsGroup)
    {
        lines.push_back({s, endsGroup});
        text += s;
        text += endsGroup ? "\n\n" : "\n";
    }

    std::vector<AboutLine> lines;
    std::string text;
};

void appendAdapter(CMixerAPI& api, int m, Assembler& out)
{
    const auto adapterValue = [&](uint16_t control) { return api.GetValue(m, adapterControl(control)); };
    const auto zephraValue = [&](uint16_t control)
    { return api.GetValue(m, lineControl(LINE_ZEPHRA, control)); };
    const auto olinkValue = [&](uint16_t control)
    { return api.GetValue(m, lineControl(LINE_OLINK, control)); };

    const uint32_t serial = adapterValue(CONTROL_SERIALNUMBER);
    const uint32_t deviceId = adapterValue(CONTROL_DEVICEID);
    const uint32_t pcbRevision = adapterValue(CONTROL_PCBREV);
    const uint32_t firmwareDate = adapterValue(CONTROL_FIRMWAREDATE);
    const uint32_t olinkId = olinkValue(CONTROL_OL2_DEVICEID);
    const uint32_t unitId = zephraValue(CONTROL_DEVICEID);
    const uint32_t oslotId = zephraValue(CONTROL_OL1_DEVICEID);

    out.line(std::to_string(m + 1) + ": " + GetModelName(uint16_t(deviceId & 0xFF)) +
                 serialPart(serial, true) + revisionText(pcbRevision),
             false);
    out.line(firmwareLineText(adapterValue(CONTROL_FIRMWAREREV), firmwareDate), true);

    if (olinkId != 0 && olinkId != 255)
    {
        const std::string name = olinkModuleName(olinkId);
        if (olinkId == olink_ids::olAdat || olinkId == olink_ids::olAes)
        {
            out.line("OLink: " + name + revisionText(olinkValue(CONTROL_OL2_PCBREV)), false);
            out.line(name + " Firmware Version: " + std::to_string(olinkValue(CONTROL_OL2_FIRMWAREREV)),
                     true);
        }
        else
        {
            out.line("OLink: " + name, true);
        }
    }

    if (unitId == 0)
        return;
    std::string name = unitName(unitId);
    const uint32_t unitSerial = zephraValue(CONTROL_SERIALNUMBER);
    const uint32_t unitPcbRevision = zephraValue(CONTROL_PCBREV);
    const uint32_t unitFirmware = zephraValue(CONTROL_FIRMWAREREV);
    if (unitId != unit_ids::zephraN)
    {
        if (IsZephraVariantA(api, m))
            name += "/XA";
        if (IsZephraVariantB(api, m))
            name += "/XB";
    }
    out.line(name + serialPart(unitSerial, false) + revisionText(unitPcbRevision), false);
    out.line(name + " Firmware Version: " + unitFirmwareText(unitFirmware), true);

    if ((deviceId & 0xFF) == device_ids::otTB &&
        (unitId == unit_ids::zephra16 || unitId == unit_ids::zephra8))
    {
        const int erases = int(zephraValue(CONTROL_FW_ERASE_COUNT));
        const int completes = int(zephraValue(CONTROL_FW_COMPLETE_COUNT));
        const int stores = int(zephraValue(CONTROL_SETTINGS_STORE_COUNT));
        const int celsius = int(zephraValue(CONTROL_INT_TEMP));
        char text[96];
        std::snprintf(text, sizeof(text),
                      "(E%d/C%d/S%d) Temperature %d\xC2\xB0"
                      "C/%d\xC2\xB0"
                      "F",
                      erases, completes, stores, celsius, 9 * celsius / 5 + 32);
        out.line(text, true);
    }

    if (oslotId == 0)
        return;
    const std::string module = oslotModuleName(oslotId);
    out.line(module + revisionText(zephraValue(CONTROL_OL1_PCBREV)), false);
    out.line(module + " Firmware Version: " + std::to_string(zephraValue(CONTROL_OL1_FIRMWAREREV)), true);
}

} // namespace

std::string firmwareLineText(uint32_t revision, uint32_t date)
{
    const uint32_t day = date & 0x1F;
    const uint32_t month = (date >> 8) & 0xF;
    const uint32_t year = 2000 + 16 * ((date >> 5) & 0x7) + ((date >> 12) & 0xF);
    // Any month outside 1 to 12 shows as December.
    const char* monthName = month >= 1 && month <= 12 ? months[month - 1] : months[11];
    char text[96];
    std::snprintf(text, sizeof(text), "Firmware Version: %d.%d   Date: %s %02d, %04d", int(revision & 0xFF),
                  int((revision >> 8) & 0xFF), monthName, int(day), int(year));
    return text;
}

std::string unitFirmwareText(uint32_t revision)
{
    if (revision < 100)
        return std::to_string(revision);
    return std::to_string(revision / 100) + "." + std::to_string(revision % 100);
}

std::string supportTimeText(const std::tm& t)
{
    const int hour = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    char text[48];
    std::snprintf(text, sizeof(text), "%d %s %d %d:%02d:%02d%s", t.tm_mday, months[(t.tm_mon % 12 + 12) % 12],
                  t.tm_year + 1900, hour, t.tm_min, t.tm_sec, t.tm_hour < 12 ? "am" : "pm");
    return text;
}

std::string buildDateText(const char* compilerDate)
{
    std::string date = compilerDate;
    if (date.size() == 11 && date[4] == ' ')
        date[4] = '0';
    return date;
}

AboutContent buildAboutContent(CMixerAPI& api, const AboutFacts& facts)
{
    AboutContent content;
    Assembler out;
    out.textOnly(blockMark);
    out.textOnly(doNotEdit);
    out.textOnly("Time and Date: " + facts.timeAndDate + "\n");

    const auto versioned = [](const platform::DriverFile& file)
    { return file.version ? file.name + " Version: " + *file.version : file.name; };
    content.headers = {AboutLine{facts.applicationName + " Version: " + facts.applicationVersion, false},
                       AboutLine{"Build Date: " + facts.buildDate, true},
                       AboutLine{versioned(facts.driverLibrary), false},
                       AboutLine{versioned(facts.driverFile), true}};
    for (const AboutLine& header : content.headers)
        out.textOnly(header.text + (header.endsGroup ? "\n\n" : "\n"));

    for (int adapter : facts.adapters)
        appendAdapter(api, adapter, out);

    const SystemDescription& s = facts.system;
    out.textOnly("Operating system: " + s.operatingSystem + "\r\n");
    out.textOnly("User region:      " + s.userRegion + "\r\n");
    out.textOnly("User language:    " + s.userLanguage + "\r\n");
    out.textOnly("Display language: " + s.displayLanguage + "\r\n");
    out.textOnly(std::string("Is 64-bit:        ") + (s.is64Bit ? "Yes" : "No") + "\r\n");
    out.textOnly("Number of CPUs:   " + std::to_string(s.cpuCount) + "\r\n");
    out.textOnly("Memory size:      " + std::to_string(s.memoryMegabytes) + " MB\r\n");
    out.textOnly("CPU vendor:       " + s.cpuVendor + "\r\n");
    out.textOnly("CPU speed:        " + std::to_string(s.cpuMegahertz) + " MHz\r\n");
    out.textOnly("\nCurrent executable file: " + facts.executablePath);
    out.textOnly(std::string("\n") + doNotEdit);
    out.textOnly(blockMark);

    content.lines = std::move(out.lines);
    content.supportText = std::move(out.text);
    return content;
}

} // namespace orva
