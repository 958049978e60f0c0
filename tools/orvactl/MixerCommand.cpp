// orvactl mm: the cards as the multimedia-mixer view shows them, through the same binding as the
// legacy mixer, the tray program and the registration wizard.

#include "Arguments.h"
#include "Commands.h"
#include "Driver.h"
#include "MixerBinding.h"
#include "orva/mixerapi/CMixerAPI.h"
#include "orva/mixerapi/LineControls.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvactl
{
namespace
{

using orva::mixerapi::CMixerAPI;

// More values than any control of a card has channels times items.
constexpr size_t maxValues = 4096;

// One row of a lookup table: a mixer constant and the text printed for it. nameOf searches these
// rows.
struct Named
{
    DWORD value;
    const char* name;
};

// Line component types, named as in the multimedia headers without their common prefix. The DST_
// and SRC_ parts stay, since names such as DIGITAL and LINE occur on both sides.
constexpr Named componentTypes[] = {
    {MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "DST_UNDEFINED"},
    {MIXERLINE_COMPONENTTYPE_DST_DIGITAL, "DST_DIGITAL"},
    {MIXERLINE_COMPONENTTYPE_DST_LINE, "DST_LINE"},
    {MIXERLINE_COMPONENTTYPE_DST_MONITOR, "DST_MONITOR"},
    {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "DST_SPEAKERS"},
    {MIXERLINE_COMPONENTTYPE_DST_HEADPHONES, "DST_HEADPHONES"},
    {MIXERLINE_COMPONENTTYPE_DST_TELEPHONE, "DST_TELEPHONE"},
    {MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "DST_WAVEIN"},
    {MIXERLINE_COMPONENTTYPE_DST_VOICEIN, "DST_VOICEIN"},
    {MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED, "SRC_UNDEFINED"},
    {MIXERLINE_COMPONENTTYPE_SRC_DIGITAL, "SRC_DIGITAL"},
    {MIXERLINE_COMPONENTTYPE_SRC_LINE, "SRC_LINE"},
    {MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, "SRC_MICROPHONE"},
    {MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, "SRC_SYNTHESIZER"},
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, "SRC_COMPACTDISC"},
    {MIXERLINE_COMPONENTTYPE_SRC_TELEPHONE, "SRC_TELEPHONE"},
    {MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER, "SRC_PCSPEAKER"},
    {MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, "SRC_WAVEOUT"},
    {MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY, "SRC_AUXILIARY"},
    {MIXERLINE_COMPONENTTYPE_SRC_ANALOG, "SRC_ANALOG"},
};

// Control types by their full value, class and units included. A type without a row still prints,
// as a hexadecimal number.
constexpr Named controlTypes[] = {
    {MIXERCONTROL_CONTROLTYPE_CUSTOM, "CUSTOM"},
    {MIXERCONTROL_CONTROLTYPE_BOOLEANMETER, "BOOLEANMETER"},
    {MIXERCONTROL_CONTROLTYPE_SIGNEDMETER, "SIGNEDMETER"},
    {MIXERCONTROL_CONTROLTYPE_PEAKMETER, "PEAKMETER"},
    {MIXERCONTROL_CONTROLTYPE_UNSIGNEDMETER, "UNSIGNEDMETER"},
    {MIXERCONTROL_CONTROLTYPE_BOOLEAN, "BOOLEAN"},
    {MIXERCONTROL_CONTROLTYPE_ONOFF, "ONOFF"},
    {MIXERCONTROL_CONTROLTYPE_MUTE, "MUTE"},
    {MIXERCONTROL_CONTROLTYPE_MONO, "MONO"},
    {MIXERCONTROL_CONTROLTYPE_LOUDNESS, "LOUDNESS"},
    {MIXERCONTROL_CONTROLTYPE_STEREOENH, "STEREOENH"},
    {MIXERCONTROL_CONTROLTYPE_BUTTON, "BUTTON"},
    {MIXERCONTROL_CONTROLTYPE_DECIBELS, "DECIBELS"},
    {MIXERCONTROL_CONTROLTYPE_SIGNED, "SIGNED"},
    {MIXERCONTROL_CONTROLTYPE_UNSIGNED, "UNSIGNED"},
    {MIXERCONTROL_CONTROLTYPE_PERCENT, "PERCENT"},
    {MIXERCONTROL_CONTROLTYPE_SLIDER, "SLIDER"},
    {MIXERCONTROL_CONTROLTYPE_PAN, "PAN"},
    {MIXERCONTROL_CONTROLTYPE_QSOUNDPAN, "QSOUNDPAN"},
    {MIXERCONTROL_CONTROLTYPE_FADER, "FADER"},
    {MIXERCONTROL_CONTROLTYPE_VOLUME, "VOLUME"},
    {MIXERCONTROL_CONTROLTYPE_BASS, "BASS"},
    {MIXERCONTROL_CONTROLTYPE_TREBLE, "TREBLE"},
    {MIXERCONTROL_CONTROLTYPE_EQUALIZER, "EQUALIZER"},
    {MIXERCONTROL_CONTROLTYPE_SINGLESELECT, "SINGLESELECT"},
    {MIXERCONTROL_CONTROLTYPE_MUX, "MUX"},
    {MIXERCONTROL_CONTROLTYPE_MULTIPLESELECT, "MULTIPLESELECT"},
    {MIXERCONTROL_CONTROLTYPE_MIXER, "MIXER"},
    {MIXERCONTROL_CONTROLTYPE_MICROTIME, "MICROTIME"},
    {MIXERCONTROL_CONTROLTYPE_MILLITIME, "MILLITIME"},
};

// Scans the table in order and returns the first match. A value without a row comes back as eight
// hexadecimal digits, so 0x1234 gives "0x00001234", which takes 11 of the 16 bytes with its
// terminator.
template <size_t N> std::string nameOf(const Named (&table)[N], DWORD value)
{
    for (const Named& entry : table)
        if (entry.value == value)
            return entry.name;
    char hex[16];
    std::snprintf(hex, sizeof(hex), "0x%08x", value);
    return hex;
}

// A record's name field, terminated or not.
std::string text(const CHAR* field, size_t capacity)
{
    // The scan stops at the field's capacity, so a name that fills the whole field without a
    // terminator is not read past its end.
    return {field, strnlen(field, capacity)};
}

// Decides from the units bits of the type, not from a list of types. PAN and SLIDER carry signed
// units and DECIBELS its own, so these print as signed; VOLUME has unsigned units and does not.
// Both the bounds and the values printed depend on this.
bool isSigned(const MIXERCONTROLA& control)
{
    const DWORD units = control.dwControlType & MIXERCONTROL_CT_UNITS_MASK;
    return units == MIXERCONTROL_CT_UNITS_SIGNED || units == MIXERCONTROL_CT_UNITS_DECIBELS;
}

bool isCustom(const MIXERCONTROLA& control)
{
    return control.dwControlType == MIXERCONTROL_CONTROLTYPE_CUSTOM;
}

// A uniform control has one setting for all channels of its line; otherwise each channel has its
// own.
DWORD channelsOf(const MIXERLINEA& line, const MIXERCONTROLA& control)
{
    return (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0 ? 1 : line.cChannels;
}

// The number of values in one read or write of the control. Three items on a stereo line make 2 *
// 3 = 6, or 3 if the control is uniform. An item count of zero means a plain control and counts as
// one. The buffers for GetValue and SetValue are sized from this.
DWORD valueCount(const MIXERLINEA& line, const MIXERCONTROLA& control)
{
    return channelsOf(line, control) * (control.cMultipleItems != 0 ? control.cMultipleItems : 1);
}

// Every destination, each followed by its sources.
std::vector<MIXERLINEA> allLines(CMixerAPI& api)
{
    std::vector<MIXERLINEA> lines;
    UINT id = 0;
    MIXERCAPSA caps{};
    // The device id comes from the binding, so the caller needs a device open. If either call
    // fails the list is empty.
    if (api.GetID(&id, 0) != MMSYSERR_NOERROR || api.GetDevCaps(id, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return lines;
    for (DWORD d = 0; d < caps.cDestinations; ++d)
    {
        MIXERLINEA destination{};
        destination.cbStruct = sizeof(destination);
        destination.dwDestination = d;
        // A destination that cannot be read is skipped along with its sources, and the walk goes
        // on with the next one.
        if (api.GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            continue;
        lines.push_back(destination);
        for (DWORD s = 0; s < destination.cConnections; ++s)
        {
            MIXERLINEA source{};
            source.cbStruct = sizeof(source);
            source.dwDestination = d;
            source.dwSource = s;
            // Sources are numbered from 0 within their destination, so both numbers are needed to
            // ask for one. A source that fails is left out alone.
            if (api.GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE) == MMSYSERR_NOERROR)
                lines.push_back(source);
        }
    }
    return lines;
}

std::vector<MIXERCONTROLA> controlsOf(CMixerAPI& api, const MIXERLINEA& line)
{
    // A failed read gives an empty list, so callers see it as a line without controls.
    return orva::mixerapi::readLineControls(api, line).value_or(std::vector<MIXERCONTROLA>{});
}

// LINE: a line id (decimal or 0x hexadecimal), else the first line whose short name begins so.
std::optional<MIXERLINEA> findLine(CMixerAPI& api, const std::string& argument)
{
    MIXERLINEA line{};
    // A number is tried as a line id first. If the device has no such line, the same text goes on
    // to the name search, so a short name that begins with digits can still be found.
    if (const auto id = parseValue(argument))
    {
        line.cbStruct = sizeof(line);
        line.dwLineID = *id;
        if (api.GetLineInfo(&line, MIXER_GETLINEINFOF_LINEID) == MMSYSERR_NOERROR)
            return line;
    }
    if (api.FindLineByName(argument.c_str(), &line))
        return line;
    return std::nullopt;
}

// A control with the line it belongs to. The two travel together because the channel count is in
// the line record, and GetValue and SetValue take both.
struct LineControl
{
    MIXERLINEA line;
    MIXERCONTROLA control;
};

// Searches by reading the controls of one line after another until the id turns up, so a late or
// missing id costs a walk over the whole device. The result holds copies, since the vectors being
// walked are gone on return.
std::optional<LineControl> findControl(CMixerAPI& api, DWORD controlId)
{
    for (const MIXERLINEA& line : allLines(api))
        for (const MIXERCONTROLA& control : controlsOf(api, line))
            if (control.dwControlID == controlId)
                return LineControl{line, control};
    return std::nullopt;
}

// Needs only the binding, without an open device, because the capabilities are asked for by index.
void printDevices(CMixerAPI& api)
{
    const UINT count = api.GetNumDevs();
    for (UINT device = 0; device < count; ++device)
    {
        MIXERCAPSA caps{};
        // A device that does not answer is left out, but the others keep their own index, which is
        // the N the other commands take.
        if (api.GetDevCaps(device, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
            continue;
        std::printf("%u  mid %u  pid 0x%04x  %u destinations  %s\n", device, caps.wMid, caps.wPid,
                    caps.cDestinations, text(caps.szPname, sizeof(caps.szPname)).c_str());
    }
}

void printLines(CMixerAPI& api)
{
    for (const MIXERLINEA& line : allLines(api))
    {
        // A destination prints as its number alone, a source as destination and source number,
        // indented: source 1 of destination 0 gives "  0.1".
        const bool source = (line.fdwLine & MIXERLINE_LINEF_SOURCE) != 0;
        char place[32];
        if (source)
            std::snprintf(place, sizeof(place), "  %u.%u", line.dwDestination, line.dwSource);
        else
            std::snprintf(place, sizeof(place), "%u", line.dwDestination);
        std::printf("%-7s id 0x%08x  user 0x%08x  %-14s  %uch  %2u controls  %-8s  \"%s\"  %s\n", place,
                    line.dwLineID, line.dwUser, nameOf(componentTypes, line.dwComponentType).c_str(),
                    line.cChannels, line.cControls,
                    (line.fdwLine & MIXERLINE_LINEF_ACTIVE) != 0 ? "active" : "inactive",
                    text(line.szShortName, sizeof(line.szShortName)).c_str(),
                    text(line.szName, sizeof(line.szName)).c_str());
    }
}

void printControls(CMixerAPI& api, const MIXERLINEA& line)
{
    for (const MIXERCONTROLA& control : controlsOf(api, line))
    {
        // Three fixed places for uniform, multiple and disabled, with a dash for a flag that is
        // not set: a uniform list that is enabled shows "UM-".
        const std::string flags =
            std::string((control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? "U" : "-") +
            ((control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? "M" : "-") +
            ((control.fdwControl & MIXERCONTROL_CONTROLF_DISABLED) ? "D" : "-");
        char bounds[48];
        // The bounds are a union, so the control's kind decides which member to read. The same
        // bits 0xFFFFFFFF are -1 as a signed bound and 4294967295 as an unsigned one. A custom
        // control shows its data size instead.
        if (isCustom(control))
            std::snprintf(bounds, sizeof(bounds), "%u bytes", control.Metrics.cbCustomData);
        else if (isSigned(control))
            std::snprintf(bounds, sizeof(bounds), "%d..%d", control.Bounds.lMinimum, control.Bounds.lMaximum);
        else
            std::snprintf(bounds, sizeof(bounds), "%u..%u", control.Bounds.dwMinimum,
                          control.Bounds.dwMaximum);
        // The driver column is taken from the third reserved word, which lies past the two bounds
        // in the union. Only its low 16 bits are shown.
        std::printf("%5u  %-14s  %s  %3u items  %-16s  driver %3u  \"%s\"  %s\n", control.dwControlID,
                    nameOf(controlTypes, control.dwControlType).c_str(), flags.c_str(),
                    control.cMultipleItems, bounds, control.Bounds.dwReserved[2] & 0xFFFF,
                    text(control.szShortName, sizeof(control.szShortName)).c_str(),
                    text(control.szName, sizeof(control.szName)).c_str());
        if (control.cMultipleItems == 0)
            continue;
        // GetListText receives a pointer and no length, so the room for every item has to be made
        // here.
        std::vector<MIXERCONTROLDETAILS_LISTTEXTA> texts(control.cMultipleItems);
        // Without the texts the control's own row still stands; only its items are missing.
        if (!api.GetListText(&control, texts.data()))
            continue;
        for (DWORD item = 0; item < control.cMultipleItems; ++item)
            std::printf("         item %u  %s\n", item,
                        text(texts[item].szName, sizeof(texts[item].szName)).c_str());
    }
}

// Returns false, with nothing printed, when the read fails; the message and exit code are left to
// the caller.
bool printValue(CMixerAPI& api, const LineControl& found)
{
    if (isCustom(found.control))
    {
        // Widened to size_t before multiplying, so the product is not cut to 32 bits.
        const size_t bytes =
            size_t{valueCount(found.line, found.control)} * found.control.Metrics.cbCustomData;
        // Rounded up to whole words: 10 bytes need (10 + 3) / 4 = 3 words. A vector of DWORD also
        // keeps the buffer aligned for callers that treat it as words.
        std::vector<DWORD> buffer((bytes + 3) / 4);
        if (!api.GetValue(&found.line, &found.control, buffer.data(), found.control.Metrics.cbCustomData))
            return false;
        const auto* raw = reinterpret_cast<const uint8_t*>(buffer.data());
        // Sixteen bytes to a row. With 20 bytes the row breaks after byte 15 and again after the
        // last one; with exactly 32 both conditions meet on the last byte, so no blank row
        // follows.
        for (size_t i = 0; i < bytes; ++i)
            std::printf("%02x%s", raw[i], (i % 16 == 15 || i + 1 == bytes) ? "\n" : " ");
        return true;
    }
    std::vector<DWORD> values(valueCount(found.line, found.control));
    if (!api.GetValue(&found.line, &found.control, values.data(), sizeof(DWORD)))
        return false;
    for (size_t i = 0; i < values.size(); ++i)
    {
        // The stored words are the same either way; 0xFFFFFFFE prints as -2 for a signed control
        // and as 4294967294 for an unsigned one.
        if (isSigned(found.control))
            std::printf("%s%d", i ? " " : "", static_cast<int32_t>(values[i]));
        else
            std::printf("%s%u", i ? " " : "", values[i]);
    }
    std::printf("\n");
    return true;
}

void addDevicesCommand(Command& mm, Context& context)
{
    mm.subcommand("devices", "List the mixer devices: index, maker, product, destinations, name")
        .onRun(
            [&context]
            {
                // No device is named, so openMixer only binds the library and there is no device
                // to close afterwards.
                if (const auto api = openMixer(context, std::nullopt))
                    printDevices(*api);
            });
}

void addLinesCommand(Command& mm, Context& context)
{
    // The parser writes through a reference after this function has returned; the copy of the
    // pointer in the action keeps the string alive until then.
    auto device = std::make_shared<std::string>();
    mm.subcommand("lines", "List a device's destinations, each with its sources")
        .argument("N", *device, "mixer device index")
        .onRun(
            [&context, device]
            {
                // The index is checked before the library is bound, so a malformed one ends here
                // with its message and exit code set.
                const auto index = parseDevice(*device, context);
                if (!index)
                    return;
                if (const auto api = openMixer(context, index))
                {
                    printLines(*api);
                    api->Close();
                }
            });
}

void addControlsCommand(Command& mm, Context& context)
{
    auto args = std::make_shared<std::vector<std::string>>();
    // Exactly two words, the fewest and the most being equal, so the action may index both without
    // checking.
    mm.subcommand("controls", "List a line's controls, with the items of each list")
        .arguments("ARGS", *args, "N LINE: device index; line id, or the beginning of its short name", 2, 2)
        .onRun(
            [&context, args]
            {
                const auto index = parseDevice((*args)[0], context);
                if (!index)
                    return;
                const auto api = openMixer(context, index);
                if (!api)
                    return;
                if (const auto line = findLine(*api, (*args)[1]))
                    printControls(*api, *line);
                else
                {
                    std::cerr << "orvactl: no line \"" << (*args)[1] << "\" on mixer device " << *index
                              << "\n";
                    // The argument was well formed but the device has no such line, hence the
                    // refused code and not the bad-argument one.
                    context.exitCode = exitRefused;
                }
                api->Close();
            });
}

// The control of that id on device N, or null with the exit code set.
std::optional<LineControl> openControl(Context& context, const std::vector<std::string>& args,
                                       std::unique_ptr<CMixerAPI>& api)
{
    // Callers have to look at both results. A null binding means no device was opened; a binding
    // without a control means the device is open and must still be closed. The message and the
    // exit code are set in each failing case.
    const auto index = parseDevice(args[0], context);
    if (!index)
        return std::nullopt;
    // Parsed before the device is opened, so a malformed id never reaches the driver.
    const auto id = parseValue(args[1]);
    if (!id)
    {
        std::cerr << "orvactl: bad control id \"" << args[1] << "\"\n";
        context.exitCode = exitBadArgument;
        return std::nullopt;
    }
    api = openMixer(context, index);
    if (!api)
        return std::nullopt;
    const auto found = findControl(*api, *id);
    if (!found)
    {
        // The device stays open on this path; the caller closes it through the binding it was
        // handed.
        std::cerr << "orvactl: no control " << *id << " on mixer device " << *index << "\n";
        context.exitCode = exitRefused;
    }
    return found;
}

void addGetCommand(Command& mm, Context& context)
{
    auto args = std::make_shared<std::vector<std::string>>();
    mm.subcommand("get",
                  "Print a control's values: every channel's (items within), or its custom bytes in hex")
        .arguments("ARGS", *args, "N CONTROL: device index, mixer control id", 2, 2)
        .onRun(
            [&context, args]
            {
                std::unique_ptr<CMixerAPI> api;
                const auto found = openControl(context, *args, api);
                // An empty result has already been reported by openControl, so only a failed read
                // is reported here.
                if (found && !printValue(*api, *found))
                {
                    std::cerr << "orvactl: the driver refused the read\n";
                    context.exitCode = exitRefused;
                }
                // Tests the binding and not the control, because the device is also open when the
                // control was not found.
                if (api)
                    api->Close();
            });
}

void addSetCommand(Command& mm, Context& context)
{
    auto args = std::make_shared<std::vector<std::string>>();
    // The word limits count N and CONTROL as well: 3 is the two of them with one value, and the
    // upper limit leaves room for maxValues values.
    mm.subcommand("set", "Write a control's values")
        .arguments("ARGS", *args,
                   "N CONTROL VALUE...: device index, mixer control id, one value for every channel and item "
                   "or one value each (decimal, signed, or 0x hexadecimal)",
                   3, 2 + maxValues)
        .onRun(
            [&context, args]
            {
                std::vector<DWORD> given;
                // All values are parsed before the device is opened, so one bad word stops the
                // command with no value written. Words 0 and 1 are left to openControl.
                for (size_t i = 2; i < args->size(); ++i)
                {
                    const auto value = parseValue((*args)[i]);
                    if (!value)
                    {
                        std::cerr << "orvactl: bad value \"" << (*args)[i] << "\"\n";
                        context.exitCode = exitBadArgument;
                        return;
                    }
                    given.push_back(*value);
                }
                std::unique_ptr<CMixerAPI> api;
                const auto found = openControl(context, *args, api);
                if (!found)
                {
                    if (api)
                        api->Close();
                    return;
                }
                const DWORD count = valueCount(found->line, found->control);
                // The number of values can be judged only now that the control is known. Three
                // items on a stereo line accept 1 or 6 values; 2 or 5 are turned down. Custom
                // controls are turned down whatever the count.
                if (isCustom(found->control) || (given.size() != 1 && given.size() != count))
                {
                    if (isCustom(found->control))
                        std::cerr << "orvactl: control " << found->control.dwControlID
                                  << " takes custom bytes\n";
                    else
                        std::cerr << "orvactl: control " << found->control.dwControlID << " takes 1 or "
                                  << count << " values\n";
                    // Replaces the success code that openMixer set, and the device has to be
                    // closed on this way out too.
                    context.exitCode = exitBadArgument;
                    api->Close();
                    return;
                }
                // One value is spread over every channel and item: 5 for a count of 6 gives six
                // fives. given[0] exists because the command line requires at least three words.
                std::vector<DWORD> values(count, given[0]);
                // A full set replaces the spread values and keeps the order typed. With a count of
                // 1 both ways give the same result.
                if (given.size() == count)
                    values = given;
                if (!api->SetValue(&found->line, &found->control, values.data(), sizeof(DWORD)))
                {
                    std::cerr << "orvactl: the driver refused the write\n";
                    context.exitCode = exitRefused;
                }
                api->Close();
            });
}

} // namespace

// Checks in turn that the library is bound, that devices exist, that the index is in range and
// that the device opens. A caller that named a device closes it when done.
std::unique_ptr<CMixerAPI> openMixer(Context& context, std::optional<UINT> device)
{
    // Done before the binding is made, so that the binding sees the chosen directory.
    applyDeviceDir(context);
    auto api = context.mixerLibraries != nullptr ? std::make_unique<CMixerAPI>(*context.mixerLibraries)
                                                 : std::make_unique<CMixerAPI>();
    // Set ahead of the checks so that each early return carries it; the end of the function puts
    // success back. Any code set earlier is overwritten, so callers record their own failures
    // after this call.
    context.exitCode = exitRefused;
    if (!api->IsAttached())
    {
        std::cerr << "orvactl: Unable to locate mixer device driver.\n";
        return nullptr;
    }
    const UINT count = api->GetNumDevs();
    if (count == 0)
    {
        std::cerr << "orvactl: No mixer device drivers are available.\n";
        return nullptr;
    }
    if (device)
    {
        // Indexes start at 0: with 2 devices, 0 and 1 pass and 2 is turned down.
        if (*device >= count)
        {
            std::cerr << "orvactl: no mixer device " << *device << " (" << count << " devices)\n";
            return nullptr;
        }
        // CALLBACK_NULL asks for no change notifications, as each command does its work once and
        // ends.
        if (const MMRESULT result = api->Open(*device, 0, 0, CALLBACK_NULL); result != MMSYSERR_NOERROR)
        {
            std::cerr << "orvactl: mixer device " << *device << " does not open (result " << result << ")\n";
            return nullptr;
        }
    }
    context.exitCode = exitSuccess;
    return api;
}

// Leaves the exit code alone on success. On failure the empty result must stop the caller: passed
// on to openMixer, it would mean no device at all.
std::optional<UINT> parseDevice(const std::string& argument, Context& context)
{
    const auto device = parseUnsigned(argument, 0xFFFF);
    if (!device)
    {
        std::cerr << "orvactl: bad mixer device \"" << argument << "\"\n";
        context.exitCode = exitBadArgument;
    }
    return device;
}

void addMixerCommand(Command& app, Context& context)
{
    Command mm = app.subcommand("mm", "The cards through the multimedia-mixer view (libOrvaWDM.so)");
    // mm has no action of its own, so one of the commands added below must be named.
    mm.requireSubcommand();
    addDevicesCommand(mm, context);
    addLinesCommand(mm, context);
    addControlsCommand(mm, context);
    addGetCommand(mm, context);
    addSetCommand(mm, context);
}

} // namespace orvactl
