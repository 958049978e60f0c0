/*
 * Gathers from the driver the ids, serials and revisions that the about box shows for the cards,
 * their OLink modules and their external converters, and the sample count for the Play 1 timing
 * box. Each fact comes the same way: a line is found, a LineReader lists its controls once, and
 * single values are then read by driver control id. A missing line or control raises no error; it
 * becomes an empty optional or the fallback the caller names. Nothing is cached between calls, so
 * each one asks the driver anew.
 */
#include "orva/legacy/app/AboutFactsReader.h"

#include "orva/card/ControlVocabulary.h"
#include "orva/legacy/app/ViewTable.h"
#include "orva/mixerapi/LineControls.h"

#include <algorithm>

namespace orva::legacy
{
namespace
{

constexpr size_t maximumAboutCards = 8;

// The first word of a control, read with room for every channel and item it may answer with.
std::optional<DWORD> firstWord(mixerapi::CMixerAPI& api, const MIXERLINEA& line, const MIXERCONTROLA& control)
{
    // A uniform control answers with one value for all its channels, any other with one per
    // channel; the lower bound of 1 keeps room for a word when the count is 0.
    const size_t channels =
        (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0 ? 1 : std::max<DWORD>(1, line.cChannels);
    // A non-uniform control with 3 items on a line of 2 channels takes 2 * 3 = 6 words. Although
    // just the first is returned, a shorter buffer could be overrun by the full answer.
    std::vector<DWORD> words(channels * std::max<DWORD>(1, control.cMultipleItems), 0);
    if (!api.GetValue(&line, &control, words.data(), sizeof(DWORD)))
        return std::nullopt;
    return words[0];
}

// Reads controls of one line by driver id.
class LineReader
{
public:
    // A failed listing becomes an empty list, so readable() is false and each read takes its
    // fallback. The line is copied, but the api is held by reference and must outlive the reader.
    LineReader(mixerapi::CMixerAPI& api_, const MIXERLINEA& line_)
        : api(api_), line(line_),
          controls(mixerapi::readLineControls(api_, line_).value_or(std::vector<MIXERCONTROLA>{}))
    {
    }

    bool readable() const { return !controls.empty(); }

    // None when the line lacks the control or the read fails.
    std::optional<DWORD> value(uint16_t controlId) const
    {
        for (const MIXERCONTROLA& control : controls)
            if (mixerapi::driverControlId(control) == controlId)
                return firstWord(api, line, control);
        return std::nullopt;
    }
    // A 0 that the driver reports is returned as 0; the fallback stands in when the control is
    // absent or its read fails.
    DWORD read(uint16_t controlId, DWORD fallback) const { return value(controlId).value_or(fallback); }

private:
    mixerapi::CMixerAPI& api;
    MIXERLINEA line;
    std::vector<MIXERCONTROLA> controls;
};

std::optional<MIXERLINEA> lineOfType(mixerapi::CMixerAPI& api, DWORD componentType)
{
    MIXERLINEA line{};
    // The mixer structures carry their own size, which has to be set before the call.
    line.cbStruct = sizeof line;
    if (!api.GetLineIDByType(componentType, &line))
        return std::nullopt;
    return line;
}

dialogs::OLinkModule readOLinkModule(CMixerDoc& document, int port)
{
    dialogs::OLinkModule module;
    module.deviceId = document.GetOLinkDeviceID(port);
    // For ids other than 1 and 2 the revisions keep their defaults and the driver is not asked for
    // them.
    if (module.deviceId != 1 && module.deviceId != 2)
        return module;
    // The revisions are controls of the OLink view's first line, the digital destination.
    if (const auto line = lineOfType(document.binding(), MIXERLINE_COMPONENTTYPE_DST_DIGITAL))
    {
        const LineReader reader(document.binding(), *line);
        module.pcbRevision = reader.read(port == 0 ? card::CONTROL_OL1_PCBREV : card::CONTROL_OL2_PCBREV, 0);
        module.firmwareRevision =
            reader.read(port == 0 ? card::CONTROL_OL1_FIRMWAREREV : card::CONTROL_OL2_FIRMWAREREV, 0);
    }
    return module;
}

std::optional<dialogs::ExternalConverter> readConverter(mixerapi::CMixerAPI& api)
{
    const auto line = lineOfType(api, MIXERLINE_COMPONENTTYPE_DST_LINE);
    if (!line)
        return std::nullopt;
    const LineReader reader(api, *line);
    // A line without listed controls counts as no converter. Once there are controls, a single
    // missing one reads as 0 and the converter is still reported.
    if (!reader.readable())
        return std::nullopt;
    dialogs::ExternalConverter converter;
    converter.deviceId = reader.read(card::CONTROL_DEVICEID, 0);
    converter.pcbRevision = reader.read(card::CONTROL_PCBREV, 0);
    converter.firmwareRevision = reader.read(card::CONTROL_FIRMWAREREV, 0);
    converter.serial = reader.read(card::CONTROL_SERIALNUMBER, 0);
    return converter;
}

} // namespace

dialogs::CardFacts readCardFacts(CMixerDoc& document)
{
    dialogs::CardFacts facts;
    if (!document.adapterLine())
        return facts;
    const LineReader adapter(document.binding(), *document.adapterLine());
    // An unreadable serial becomes 0xFFFFFFFF, whereas the other fields fall back to 0.
    facts.serial = adapter.read(card::CONTROL_SERIALNUMBER, 0xFFFFFFFF);
    facts.deviceId = adapter.read(card::CONTROL_DEVICEID, 0);
    facts.pcbRevision = adapter.read(card::CONTROL_PCBREV, 0);
    facts.firmwareDate = adapter.read(card::CONTROL_FIRMWAREDATE, 0);
    facts.firmwareRevision = adapter.read(card::CONTROL_FIRMWAREREV, 0);
    for (int port = 0; port < 2; ++port)
        facts.olink[port] = readOLinkModule(document, port);
    const CardModel model = document.model();
    if (model.IsTessel() || model.IsTesselE() || model.IsOTTB())
        facts.converter = readConverter(document.binding());
    return facts;
}

dialogs::AboutFacts readAboutFacts(const std::vector<CMixerDoc*>& documents)
{
    dialogs::AboutFacts facts;
    // The first document speaks for all of them; the empty and null tests must come before
    // binding() is reached.
    facts.driverLibrary =
        documents.empty() || documents.front() == nullptr || documents.front()->binding().IsDriverLibrary();
    // The limit counts slots, not cards found: a null or unopened document among the first eight
    // uses up its place.
    for (size_t slot = 0; slot < documents.size() && slot < maximumAboutCards; ++slot)
        if (documents[slot] != nullptr && documents[slot]->adapterLine())
            facts.cards.push_back(readCardFacts(*documents[slot]));
    return facts;
}

// Walks each destination and its sources until it meets a wave-out source that belongs to the
// Record/Play view. A line the driver cannot describe is skipped and the search goes on.
std::optional<uint32_t> readPlay1SampleCount(CMixerDoc& document)
{
    mixerapi::CMixerAPI& api = document.binding();
    const MIXERCAPSA& caps = document.caps();
    for (DWORD d = 0; d < caps.cDestinations; ++d)
    {
        MIXERLINEA destination{};
        destination.cbStruct = sizeof destination;
        destination.dwDestination = d;
        if (api.GetLineInfo(&destination, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR)
            continue;
        for (DWORD s = 0; s < destination.cConnections; ++s)
        {
            MIXERLINEA source{};
            source.cbStruct = sizeof source;
            source.dwDestination = d;
            source.dwSource = s;
            if (api.GetLineInfo(&source, MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR ||
                source.dwComponentType != MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT ||
                viewForSource(source.dwComponentType, destination.dwComponentType,
                              document.extendedRouting()) != views::recordPlay)
                continue;
            // The first matching source decides: if its counter is absent or unreadable, the
            // result is empty and no later source is tried.
            return LineReader(api, source).value(card::CONTROL_SAMPLE_COUNT);
        }
    }
    return std::nullopt;
}

bool isDoubleRateCard(const CMixerDoc& document)
{
    const CardModel model = document.model();
    return model.IsTesselE() || model.IsOTTB();
}

} // namespace orva::legacy
