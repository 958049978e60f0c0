/*
 * Builds the display texts of the simulated mixer: names for control ids, and words for the values
 * that selector controls take. Both public name functions go through nameOf, which tries the
 * numbered families by id range, then the two name tables, and last the card vocabulary's
 * controlName. The value texts start in itemText, which passes record and clock sources on to
 * their own functions because those depend on the card model. Nothing here keeps state, so the
 * calls need no order. The arithmetic relies on the ids of a family being consecutive and in the
 * order of its pattern tables.
 */
#include "orva/sim/MixerViewNames.h"

#include "orva/card/AdapterModels.h"
#include "orva/card/ControlVocabulary.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace orva::sim
{

using namespace orva::card;
namespace
{

// Holds views, not copies, so an entry has to point at text that outlives it, as the string
// literals in the tables do. That is also why fixedName can return it by value.
struct Names
{
    // Must not be empty in a table entry: nameOf takes an empty short name to mean that the id was
    // not found.
    std::string_view shortName;
    std::string_view longName; // empty: the short name
};

// Names of the controls that are not part of a numbered family below.
constexpr std::pair<uint16_t, Names> fixedNames[] = {
    {CONTROL_NUMCHANNELS, {"Channels", ""}},
    {CONTROL_SOURCE, {"Source", "Output Source"}},
    {CONTROL_SOURCE_LEFT, {"Source Left", ""}},
    {CONTROL_SOURCE_RIGHT, {"Source Right", ""}},
    {CONTROL_OVERLOAD, {"Overload", ""}},
    {CONTROL_PEAKMETER, {"Peak Meter", ""}},
    {CONTROL_VOLUME, {"Volume", ""}},
    {CONTROL_MUTE, {"Mute", ""}},
    {CONTROL_DITHER, {"Dither", ""}},
    {CONTROL_MONITOR, {"Monitor", ""}},
    {CONTROL_PHASE, {"Phase", ""}},
    {CONTROL_DITHER_DEPTH, {"Dither Depth", ""}},
    {CONTROL_OVERRUN_COUNT, {"Overrun", "Overrun Count"}},
    {CONTROL_SAMPLE_COUNT, {"Sample Count", ""}},
    {CONTROL_SAMPLE_FORMAT, {"Sample Format", ""}},
    {CONTROL_INPUT_SOURCE, {"Input Source", ""}},
    {CONTROL_CLOCKSOURCE, {"Current Source", "Clock Source"}},
    {CONTROL_CLOCKRATE, {"Current Rate", "Sample Rate"}},
    {CONTROL_CLOCKRATE_SELECT, {"Sample Rate", "Sample Rate Select"}},
    {CONTROL_CLOCKRATE_LOCK, {"Rate Lock", "Sample Rate Lock"}},
    {CONTROL_WIDEWIREIN, {"Wide Wire In", ""}},
    {CONTROL_WIDEWIREOUT, {"Wide Wire Out", ""}},
    {CONTROL_TRUELOCK_STATUS, {"SLStatus", "TrueLock Status"}},
    {CONTROL_AUTOCLOCKSELECT, {"Auto Clock", "Auto Clock Select"}},
    {CONTROL_CLOCKSOURCE_PREFERRED, {"Preferred Clock", "Preferred Clock Source"}},
    {CONTROL_AES50_STATUS, {"AES50Status", "AES50 Status"}},
    {CONTROL_DIGITAL_FORMAT, {"Digital Format", ""}},
    {CONTROL_SRC_MODE, {"SRC Mode", "Sample Rate Converter Mode"}},
    {CONTROL_SRC_RATIO, {"SRC Ratio", ""}},
    {CONTROL_DIGITALIN_RATE, {"Digital In Rate", ""}},
    {CONTROL_DIGITALIN_MUTE_ON_ERROR, {"Mute On Error", "Digital In Mute On Error"}},
    {CONTROL_DIGITALIN_STATUS, {"Dig In Status", "Digital In Status"}},
    {CONTROL_DIGITALOUT_STATUS, {"Dig Out Status", "Digital Out Status"}},
    {CONTROL_TRIM, {"Trim", ""}},
    {CONTROL_MONITOR_SOURCE, {"Monitor Source", ""}},
    {CONTROL_LEVELS, {"Levels", ""}},
    {CONTROL_AIN12_TRIM, {"AIn 1-2 Trim", "Analog In 1-2 Trim"}},
    {CONTROL_AIN34_TRIM, {"AIn 3-4 Trim", "Analog In 3-4 Trim"}},
    {CONTROL_AIN56_TRIM, {"AIn 5-6 Trim", "Analog In 5-6 Trim"}},
    {CONTROL_AOUT12_TRIM, {"AOut 1-2 Trim", "Analog Out 1-2 Trim"}},
    {CONTROL_AOUT34_TRIM, {"AOut 3-4 Trim", "Analog Out 3-4 Trim"}},
    {CONTROL_AOUT56_TRIM, {"AOut 5-6 Trim", "Analog Out 5-6 Trim"}},
    {CONTROL_SYNCIN_NTSC, {"Sync In NTSC", ""}},
    {CONTROL_LTCIN_LOCKED, {"LTC In Locked", ""}},
    {CONTROL_LTCIN_DIRECTION, {"LTC In Dir", "LTC In Direction"}},
    {CONTROL_LTCIN_DROPFRAME, {"LTC In Drop", "LTC In Dropframe"}},
    {CONTROL_LTCIN_FRAMERATE, {"LTC In FRate", "LTC In Frame Rate"}},
    {CONTROL_LTCIN_POSITION, {"LTC In Pos", "LTC In Position"}},
    {CONTROL_LTCOUT_ENABLE, {"LTC Out Enable", ""}},
    {CONTROL_LTCOUT_FRAMERATE, {"LTC Out FRate", "LTC Out Frame Rate"}},
    {CONTROL_LTCOUT_DROPFRAME, {"LTC Out Drop", "LTC Out Dropframe"}},
    {CONTROL_LTCOUT_SYNCSOURCE, {"LTC Out Sync", "LTC Out Sync Source"}},
    {CONTROL_LTCOUT_POSITION, {"LTC Out Pos", "LTC Out Position"}},
    {CONTROL_FP_ANALOGOUT_SOURCE, {"FP Analog Out", "Front Panel Analog Out Source"}},
    {CONTROL_FP_DIGITALOUT_SOURCE, {"FP Digital Out", "Front Panel Digital Out Source"}},
    {CONTROL_FP_METER_SOURCE, {"FP Meter", "Front Panel Meter Source"}},
    {CONTROL_OSLOT_OUT_SOURCE, {"OSlot Out", "OSlot Out Source"}},
    {CONTROL_TRIM_ORIGIN, {"Trim Origin", ""}},
    {CONTROL_FP_TRIM, {"FP Trim", "Front Panel Trim"}},
    {CONTROL_TRIM_AIN_1_4, {"AIn 1-4 Trim", "Analog In 1-4"}},
    {CONTROL_TRIM_AIN_5_8, {"AIn 5-8 Trim", "Analog In 5-8"}},
    {CONTROL_TRIM_AIN_9_12, {"AIn 9-12 Trim", "Analog In 9-12"}},
    {CONTROL_TRIM_AIN_13_16, {"AIn 13-16 Trim", "Analog In 13-16"}},
    {CONTROL_TRIM_AOUT_1_4, {"AOut 1-4 Trim", "Analog Out 1-4"}},
    {CONTROL_TRIM_AOUT_5_8, {"AOut 5-8 Trim", "Analog Out 5-8"}},
    {CONTROL_TRIM_AOUT_9_12, {"AOut 9-12 Trim", "Analog Out 9-12"}},
    {CONTROL_TRIM_AOUT_13_16, {"AOut 13-16 Trim", "Analog Out 13-16"}},
    {CONTROL_TRIM_AIN_17_20, {"AIn 17-20 Trim", "Analog In 17-20"}},
    {CONTROL_TRIM_AIN_21_24, {"AIn 21-24 Trim", "Analog In 21-24"}},
    {CONTROL_TRIM_AIN_25_28, {"AIn 25-28 Trim", "Analog In 25-28"}},
    {CONTROL_TRIM_AIN_29_32, {"AIn 29-32 Trim", "Analog In 29-32"}},
    {CONTROL_TRIM_AOUT_17_20, {"AOut 17-20 Trim", "Analog Out 17-20"}},
    {CONTROL_TRIM_AOUT_21_24, {"AOut 21-24 Trim", "Analog Out 21-24"}},
    {CONTROL_TRIM_AOUT_25_28, {"AOut 25-28 Trim", "Analog Out 25-28"}},
    {CONTROL_TRIM_AOUT_29_32, {"AOut 29-32 Trim", "Analog Out 29-32"}},
    {CONTROL_IDENTIFY, {"Identify", ""}},
    {CONTROL_INT_TEMP, {"Temperature", "Internal Temperature"}},
    {CONTROL_FW_ERASE_COUNT, {"FW Erase Count", "Firmware Erase Count"}},
    {CONTROL_FW_COMPLETE_COUNT, {"FW Done Count", "Firmware Complete Count"}},
    {CONTROL_SETTINGS_STORE_COUNT, {"Store Count", "Settings Store Count"}},
    {CONTROL_VOLUMEA, {"Volume A", ""}},
    {CONTROL_MUTEA, {"Mute A", ""}},
    {CONTROL_SOURCEA, {"Source A", ""}},
    {CONTROL_VOLUMEB, {"Volume B", ""}},
    {CONTROL_MUTEB, {"Mute B", ""}},
    {CONTROL_SOURCEB, {"Source B", ""}},
    {CONTROL_DITHER_TYPE, {"Dither Type", "Record Dither Type"}},
    {CONTROL_PLAY_DITHER, {"Play Dither", ""}},
    {CONTROL_RECORD_DITHER, {"Record Dither", ""}},
    {CONTROL_ADDA_RECALIBRATE, {"Recalibrate", ""}},
    {CONTROL_AD_RECALIBRATE, {"Recalibrate AD", ""}},
    {CONTROL_DA_RECALIBRATE, {"Recalibrate DA", ""}},
    {CONTROL_AUTO_RECALIBRATE, {"Auto Recal", "Auto Recalibrate"}},
    {CONTROL_AIN12_HPF, {"AIn 1-2 HPF", "Analog In 1-2 High Pass"}},
    {CONTROL_AIN34_HPF, {"AIn 3-4 HPF", "Analog In 3-4 High Pass"}},
    {CONTROL_AIN56_HPF, {"AIn 5-6 HPF", "Analog In 5-6 High Pass"}},
    {CONTROL_ADHPF_DISABLE, {"AD HPF Off", "AD High Pass Disable"}},
    {CONTROL_DA_AUTOMUTE, {"DA Automute", ""}},
    {CONTROL_DA_DEEMPHASIS, {"DA De-emphasis", ""}},
    {CONTROL_CLOCK_CHANGE_IF_ACTIVE, {"Change If Active", "Clock Change If Active"}},
    {CONTROL_TRUELOCK_ENABLE, {"TrueLock", "TrueLock Enable"}},
    {CONTROL_DIGITALIN_SRC_MATCHPHASE, {"Match Phase", "SRC Match Phase"}},
    {CONTROL_SYNCSTART, {"Sync Start", ""}},
    {CONTROL_MTC_SOURCE, {"MTC Source", ""}},
    {CONTROL_OLINK_DUAL_INTERNAL, {"OLink Dual Int", "OLink Dual Internal"}},
    {CONTROL_MRM_ENABLE, {"MRM Enable", ""}},
    {CONTROL_GPOUT, {"GP Out", ""}},
    {CONTROL_RESET_DIGITALIO_LOCK, {"Reset DIO Lock", "Reset Digital I/O Lock"}},
    {CONTROL_MONITOR_OFF_PLAY, {"Mon Off Play", "Monitor Off On Play"}},
    {CONTROL_MONITOR_ON_RECORD, {"Mon On Record", "Monitor On Record"}},
    {CONTROL_DEVICEID, {"Device ID", ""}},
    {CONTROL_PCBREV, {"PCB Rev", ""}},
    {CONTROL_FIRMWAREREV, {"Firmware Rev", ""}},
    {CONTROL_FIRMWAREDATE, {"Firmware Date", ""}},
    {CONTROL_SERIALNUMBER, {"Serial Number", ""}},
    {CONTROL_MFGDATE, {"Mfg Date", "Manufacturing Date"}},
};

// Searched after fixedNames, so an id present in both tables would get its name from the first
// one.
constexpr std::pair<uint16_t, Names> driverNames[] = {
    {CONTROL_DRV_VERSION, {"Driver Version", ""}},
    {CONTROL_DRV_DATE, {"Driver Date", ""}},
    {CONTROL_DRV_ASIO_BUFFERSIZE, {"Buffer Size", "ASIO Buffer Size"}},
    {CONTROL_DRV_LATENCY, {"Latency", ""}},
    {CONTROL_DRV_DEV1_NUMCHANNELS, {"Dev1 Channels", "Device 1 Channels"}},
    {CONTROL_DRV_BOOLEAN_1, {"Driver Bool 1", ""}},
    {CONTROL_DRV_BOOLEAN_2, {"Driver Bool 2", ""}},
    {CONTROL_DRV_PCIE_HWBUFFERSIZE, {"HW Buffer Size", "Hardware Buffer Size"}},
    {CONTROL_DRV_CARDID, {"Card ID", ""}},
    {CONTROL_DRV_PCICTL, {"PCI Control", ""}},
    {CONTROL_FAST_SHARED_CONTROLS, {"Fast Controls", ""}},
    {CONTROL_SLOW_SHARED_CONTROLS, {"Slow Controls", ""}},
    {CONTROL_MIXER_RESTORE_SCENE, {"Mix Restore", "Restore Defaults"}},
};

// The pattern must use exactly one %d, as snprintf cannot check its arguments against it at run
// time.
std::string format(const char* pattern, int a)
{
    // snprintf ends the text within the buffer, so a longer result is cut to 63 characters and
    // does not run over.
    char text[64];
    std::snprintf(text, sizeof(text), pattern, a);
    return text;
}

// Takes the number before the string, so the pattern needs %d and then %s: "Digital In %d %s" with
// 3 and "Right" gives "Digital In 3 Right".
std::string format(const char* pattern, int a, const char* b)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

// For patterns with two numbers, filled in the order given: "OLink %d In %d" with 2 and 1 gives
// "OLink 2 In 1".
std::string format(const char* pattern, int a, int b)
{
    char text[64];
    std::snprintf(text, sizeof(text), pattern, a, b);
    return text;
}

// Digital inputs 1-4 have status, rate, converter mode and ratio; 5-8 add an enable and a second ratio.
std::string digitalInputName(uint16_t c, bool longName)
{
    // The first id of input 5 is where the group size changes from four ids to six, so both the
    // number and the role are worked out separately on each side of it.
    const int first5 = CONTROL_DIGITALIN5_STATUS;
    // Six ids after input 1's status gives 6 / 4 + 1 = 2 with role 6 % 4 = 2, hence "DIO2SRCMode".
    // Seven ids after input 5's status gives 7 / 6 + 5 = 6 with role 1, hence "DigIn6Rate".
    const int n = c < first5 ? (c - CONTROL_DIGITALIN1_STATUS) / 4 + 1 : (c - first5) / 6 + 5;
    const int role = c < first5 ? (c - CONTROL_DIGITALIN1_STATUS) % 4 : (c - first5) % 6;
    // The position in each of these four tables is the role, so the entries must stay in the order
    // of the ids within a group.
    static constexpr const char* low[] = {"DigIn%dStatus", "DigIn%dRate", "DIO%dSRCMode", "DIO%dSRCRatio"};
    static constexpr const char* high[] = {"DigIn%dStatus",   "DigIn%dRate",  "DigIn%dSRCEnable",
                                           "DigIn%dSRCRatio", "DIO%dSRCMode", "DIO%dSRCRatio"};
    static constexpr const char* lowLong[] = {"Digital In %d Status", "Digital In %d Rate",
                                              "Digital I/O %d SRC Mode", "Digital I/O %d SRC Ratio"};
    static constexpr const char* highLong[] = {"Digital In %d Status",     "Digital In %d Rate",
                                               "Digital In %d SRC Enable", "Digital In %d SRC Ratio",
                                               "Digital I/O %d SRC Mode",  "Digital I/O %d SRC Ratio"};
    // The short and long tables of a group size have equal lengths, which lets one role index
    // serve either form.
    const char* pattern = c < first5 ? (longName ? lowLong : low)[role] : (longName ? highLong : high)[role];
    return format(pattern, n);
}

// The 37 controls of one OLink port, by offset from its device id control.
std::string olinkName(uint16_t c, bool longName)
{
    // There is no range check here: an id below port 1's device id would give a negative offset.
    // The caller tests the range first.
    const int port = c < CONTROL_OL2_DEVICEID ? 1 : 2;
    const int offset = c - (port == 1 ? CONTROL_OL1_DEVICEID : CONTROL_OL2_DEVICEID);
    // Has 13 entries, for offsets 0 to 12. The 13 in the tests below must change together with
    // this table.
    static constexpr const char* head[] = {"Device ID",  "PCB Rev",   "FW Rev",    "Out Select", "LT Mode",
                                           "ADAT Clock", "ADAT 1 Lk", "ADAT 2 Lk", "ADAT Pos",   "ADAT CP En",
                                           "ADAT CP",    "AES Clock", "AES WW"};
    // These six roles repeat for each of four digital inputs and outputs, which makes 13 + 4 * 6 =
    // 37 controls for a port.
    static constexpr const char* io[] = {"D%d Format", "DI%d SRC",    "DI%d Rate",
                                         "DI%d Ratio", "DI%d Status", "DO%d Status"};
    char name[64];
    if (offset < 13)
        std::snprintf(name, sizeof(name), "OL%d %s", port, head[offset]);
    else
    {
        // The number of the input or output goes into the role text first, and the port is put in
        // front afterwards. Offset 20 gives role (20 - 13) % 6 = 1 and number 7 / 6 + 1 = 2, so
        // port 1 yields "OL1 DI2 SRC".
        char role[32];
        std::snprintf(role, sizeof(role), io[(offset - 13) % 6], (offset - 13) / 6 + 1);
        std::snprintf(name, sizeof(name), "OL%d %s", port, role);
    }
    // Skipping two characters drops the "OL" and keeps the port number: "OL1 DI2 SRC" becomes
    // "OLink 1 DI2 SRC".
    return longName ? std::string("OLink ") + (name + 2) : std::string(name);
}

// Looks through both tables from the start and returns the first match, or empty names when
// neither has the id.
Names fixedName(uint16_t c)
{
    for (const auto& [id, names] : fixedNames)
        if (id == c)
            return names;
    for (const auto& [id, names] : driverNames)
        if (id == c)
            return names;
    return {};
}

// The range tests come before the table lookup, so a table entry for an id inside one of the
// ranges would have no effect.
std::string nameOf(uint16_t c, bool longName)
{
    // The ids count from the first counter, so adding 1 makes the names start at 1: the third id
    // is "FC3".
    if (c >= CONTROL_FREQUENCY_COUNTER_1 && c <= CONTROL_FREQUENCY_COUNTER_16)
        return format(longName ? "Frequency Counter %d" : "FC%d", c - CONTROL_FREQUENCY_COUNTER_1 + 1);
    // digitalInputName trusts its argument, so these bounds are what keeps its table index valid.
    // The same holds for the OLink range below.
    if (c >= CONTROL_DIGITALIN1_STATUS && c <= CONTROL_DIO8_SRC_RATIO)
        return digitalInputName(c, longName);
    if (c >= CONTROL_DIGITALOUT1_STATUS && c <= CONTROL_DIGITALOUT8_STATUS)
        return format(longName ? "Digital Out %d Status" : "Dig Out %d", c - CONTROL_DIGITALOUT1_STATUS + 1);
    if (c >= CONTROL_OL1_DEVICEID && c <= CONTROL_OL2_DO4_STATUS)
        return olinkName(c, longName);
    if (c == CONTROL_MIXER_SAVE_SCENE)
        return longName ? "Save Scene" : "Mix Save";
    if (c == CONTROL_MIXER_LOCK)
        return longName ? "Mixer Lock" : "Mixer Lock";
    const Names names = fixedName(c);
    // An id without an entry gets the vocabulary's own name, the same one for the short and the
    // long form.
    if (names.shortName.empty())
        return std::string(controlName(c));
    // The same text can stand for different controls in the two forms: "Sample Rate" is the long
    // name of CONTROL_CLOCKRATE and the short name of CONTROL_CLOCKRATE_SELECT.
    return std::string(longName && !names.longName.empty() ? names.longName : names.shortName);
}

// Decides which cards number their record sources as digital, OLink and AES50 inputs. Besides the
// named ids and the family test, any id whose low byte is 0x14 counts, whatever its high byte.
bool isTesselLayout(uint16_t deviceId)
{
    return deviceId == device_ids::tessel || deviceId == device_ids::tesselSrc || IsTesselEFamily(deviceId) ||
           (deviceId & 0xFF) == 0x14;
}

} // namespace

// Cuts the name to 15 characters, which with a terminator fills the 16 characters of a Windows
// mixer short name.
std::string controlShortName(uint16_t control)
{
    std::string name = nameOf(control, false);
    // "AOut 13-16 Trim" has exactly 15 characters and stays whole, while "Change If Active" has 16
    // and becomes "Change If Activ".
    if (name.size() > 15)
        name.resize(15);
    return name;
}

// Cuts the name to 63 characters, leaving room for a terminator in the 64 characters of a Windows
// mixer long name.
std::string controlLongName(uint16_t control)
{
    std::string name = nameOf(control, true);
    if (name.size() > 63)
        name.resize(63);
    return name;
}

// Names a record source by its index from 0. The layout test comes before the family test, so a
// card that passes it never reaches the Legacy numbering.
std::string recordSourceText(const CardModel& model, int i)
{
    // Used only for the digital inputs, where two successive indexes share one stereo input: 4 is
    // "Digital In 3 Left" and 5 is "Digital In 3 Right".
    const char* side = i % 2 == 0 ? "Left" : "Right";
    if (isTesselLayout(model.deviceId))
    {
        if (i < 16)
            return format("Digital In %d %s", i / 2 + 1, side);
        // Indexes 16 to 31 become OLink inputs 1 to 16, and everything from 32 up becomes AES50
        // inputs counted from 1.
        if (i < 32)
            return format("OLink In %d", i - 15);
        return format("AES50 In %d", i - 31);
    }
    // The first eight sources of a Legacy card are analog and fall through to the last line. After
    // them each port takes 16: index 8 is "OLink 1 In 1" and index 24 is "OLink 2 In 1".
    if (model.family == CardFamily::Legacy && i >= 8)
        return format("OLink %d In %d", (i - 8) / 16 + 1, (i - 8) % 16 + 1);
    return format("Analog In %d", i + 1);
}

// Turns a clock source index into text. Index 0 is the internal clock for every family, and what
// the others mean depends on the family.
std::string clockSourceText(const CardModel& model, int index)
{
    if (index == 0)
        return "Internal";
    switch (model.family)
    {
    // Digital inputs 1 to 8 take indexes 4 to 11, and any higher index reads as AES50.
    case CardFamily::TesselE:
        if (index <= 3)
            return index == 1 ? "External" : index == 2 ? "Header" : "OLink";
        if (index <= 11)
            return format("Digital In %d", index - 3);
        return "AES50";
    // This family has only two sources before the digital inputs, so index 3 is already "Digital
    // In 1".
    case CardFamily::Sela:
        if (index <= 2)
            return index == 1 ? "External" : "Header";
        return format("Digital In %d", index - 2);
    // Indexes 2 and 3 are the external clock with a divisor, so the digital inputs start at index
    // 4.
    case CardFamily::Thunderbolt:
        if (index <= 3)
            return index == 1 ? "External" : index == 2 ? "External/2" : "External/4";
        return format("Digital In %d", index - 3);
    // Leaves the switch, so any index other than 0 gives "Digital In 1".
    case CardFamily::Legacy:
        break;
    }
    return "Digital In 1";
}

// Gives the text for one value of a control. The argument is the driver's value and not the item's
// position in a list, which matters where the values do not start at 0.
std::string itemText(const CardModel& model, uint16_t control, int32_t value)
{
    switch (control)
    {
    // Values 0 to 15 are record channels 1 to 16, and play channels start at 16: 16 - 15 gives
    // "Play 1".
    case CONTROL_SOURCE:
        return value < 16 ? format("Record %d", value + 1) : format("Play %d", value - 15);
    case CONTROL_SOURCE_LEFT:
    case CONTROL_SOURCE_RIGHT:
        return recordSourceText(model, value);
    case CONTROL_CLOCKSOURCE:
        return clockSourceText(model, value);
    // Preferred sources are numbered from a base that the card model supplies. Taking it off gives
    // the index clockSourceText expects, so a value equal to the base reads "Internal".
    case CONTROL_CLOCKSOURCE_PREFERRED:
        return clockSourceText(model, value - model.preferredBase);
    case CONTROL_LTCOUT_FRAMERATE:
        return format("%d fps", value);
    case CONTROL_LTCOUT_SYNCSOURCE:
    case CONTROL_MTC_SOURCE:
        return value == 0 ? "Internal" : value == 1 ? "LTC In" : "Sync Start";
    case CONTROL_OL1_ADAT_CLKSRC:
    case CONTROL_OL2_ADAT_CLKSRC:
        return format("ADAT In %d", value + 1);
    // Value 0 is taken by the internal clock, so the value is the input number itself. The ADAT
    // case above has no such entry and therefore adds 1.
    case CONTROL_OL1_AES_CLKSRC:
    case CONTROL_OL2_AES_CLKSRC:
        return value == 0 ? std::string("Internal") : format("AES In %d", value);
    // Each value selects a block of eight outputs: value 1 gives 8 * 1 + 1 = 9 and 8 * 1 + 8 = 16,
    // hence "Outputs 9-16".
    case CONTROL_OL1_OUTSEL:
    case CONTROL_OL2_OUTSEL:
        return format("Outputs %d-%d", 8 * value + 1, 8 * value + 8);
    // Each value selects a stereo pair, so value 1 is "Output 3-4".
    case CONTROL_FP_ANALOGOUT_SOURCE:
    case CONTROL_FP_DIGITALOUT_SOURCE:
        return format("Output %d-%d", 2 * value + 1, 2 * value + 2);
    case CONTROL_FP_METER_SOURCE:
        return value == 0 ? "Inputs" : value == 1 ? "Outputs" : value == 2 ? "Record" : "Play";
    default:
        break;
    }
    // Trims are recognised by two id ranges, ends included, so every id between those ends gets a
    // level text. Value 0 is "+4 dBu" and any other value is "-10 dBV".
    if ((control >= CONTROL_AIN12_TRIM && control <= CONTROL_AOUT56_TRIM) ||
        (control >= CONTROL_TRIM_AIN_1_4 && control <= CONTROL_TRIM_AOUT_29_32))
        return value == 0 ? "+4 dBu" : "-10 dBV";
    // Controls without words of their own show the plain number.
    return format("%d", value);
}

} // namespace orva::sim
