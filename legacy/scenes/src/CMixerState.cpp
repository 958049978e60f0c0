/*
 * Turns the state of several mixer cards into scene text and back. Both directions walk the same
 * tree, card, destination line, source line, control, and share the helpers that read names, lines
 * and value counts, so what a save writes is sized the way a restore reads it. Saving builds the
 * whole text in memory and hands it to an atomic write if no driver loss was counted meanwhile.
 * Restoring parses the text twice over one shared cache of card data: once to count unknown cards,
 * then again to apply controls to whichever line the last header selected.
 */
#include "orva/legacy/scenes/CMixerState.h"

#include "orva/legacy/scenes/SceneText.h"
#include "orva/legacy/values/ControlWriteability.h"
#include "orva/mixerapi/LineControls.h"
#include "orva/platform/AtomicFile.h"
#include "orva/platform/BoundedFile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace orva::legacy::scenes
{

using mixerapi::CMixerAPI;

namespace
{
constexpr const char* caption = "Orva Mixer";

// A record's name field, which the platform does not promise to terminate.
std::string_view nameOf(const char* field, size_t capacity)
{
    // strnlen stops at the capacity, so a name that fills its field still ends there. The view
    // points into the record, which must outlive it.
    return {field, strnlen(field, capacity)};
}

bool isOpen(CMixerAPI* binding)
{
    return binding != nullptr && binding->IsOpen();
}

bool capsOf(CMixerAPI* binding, MIXERCAPSA& caps)
{
    UINT id = 0;
    caps = MIXERCAPSA{};
    // GetDevCaps wants a device number, not a binding, so GetID has to succeed first.
    return binding->GetID(&id, 0) == MMSYSERR_NOERROR &&
           binding->GetDevCaps(id, &caps, sizeof caps) == MMSYSERR_NOERROR;
}

bool destinationAt(CMixerAPI* binding, DWORD index, MIXERLINEA& line)
{
    line = MIXERLINEA{};
    // The mixer API requires cbStruct to hold the record's size before the call; the flag makes it
    // select the line by dwDestination.
    line.cbStruct = sizeof line;
    line.dwDestination = index;
    return binding->GetLineInfo(&line, MIXER_GETLINEINFOF_DESTINATION) == MMSYSERR_NOERROR;
}

bool sourceAt(CMixerAPI* binding, const MIXERLINEA& destination, DWORD index, MIXERLINEA& line)
{
    line = MIXERLINEA{};
    line.cbStruct = sizeof line;
    // A source index counts within its destination, so both numbers are needed: source 0 of
    // destination 1 is another line than source 0 of destination 0.
    line.dwDestination = destination.dwDestination;
    line.dwSource = index;
    return binding->GetLineInfo(&line, MIXER_GETLINEINFOF_SOURCE) == MMSYSERR_NOERROR;
}

// What a restore reads of the cards, each once however often the file names it: a file of
// repeated headers costs one read of every card's capabilities and lines, not one per header.
class RestoreLines
{
public:
    explicit RestoreLines(const std::vector<CMixerAPI*>& bindings)
    {
        for (CMixerAPI* binding : bindings)
        {
            // Nothing is read from a driver here. The vector does not grow after construction,
            // which keeps the references into its cards valid for the life of this object.
            cards.emplace_back();
            cards.back().binding = binding;
        }
    }

    // The first open card whose product name is `name`.
    CMixerAPI* bindingNamed(std::string_view name)
    {
        for (Card& card : cards)
        {
            if (!card.capsRead)
            {
                // Set before the read, so a closed or failing card is remembered as having no
                // capabilities and is not asked again.
                card.capsRead = true;
                card.hasCaps = isOpen(card.binding) && capsOf(card.binding, card.caps);
            }
            // The comparison is exact, case included. Of two cards with the same product name the
            // first in binding order is found.
            if (card.hasCaps && nameOf(card.caps.szPname, sizeof card.caps.szPname) == name)
                return card.binding;
        }
        return nullptr;
    }

    // The lines of a card found by bindingNamed; failed reads stay unset.
    const std::vector<std::optional<MIXERLINEA>>& destinationsOf(CMixerAPI* binding)
    {
        // The destination count comes from the capabilities that bindingNamed read. Called before
        // it, this would see a count of 0 and cache an empty list.
        Card& card = cardOf(binding);
        if (!card.destinations)
        {
            // Filling the optional before the loop marks the list as read even when the card has
            // no destinations.
            card.destinations.emplace();
            for (DWORD d = 0; d < card.caps.cDestinations; ++d)
            {
                MIXERLINEA read{};
                card.destinations->push_back(destinationAt(binding, d, read) ? std::optional(read)
                                                                             : std::nullopt);
            }
        }
        return *card.destinations;
    }

    const std::vector<std::optional<MIXERLINEA>>& sourcesOf(CMixerAPI* binding, const MIXERLINEA& destination)
    {
        Card& card = cardOf(binding);
        // Insertion succeeds the first time a destination is asked for, and later calls return the
        // stored list. Map entries do not move, so a returned reference survives the reading of
        // other destinations.
        const auto [found, added] = card.sources.try_emplace(destination.dwDestination);
        if (added)
            for (DWORD s = 0; s < destination.cConnections; ++s)
            {
                MIXERLINEA read{};
                found->second.push_back(sourceAt(binding, destination, s, read) ? std::optional(read)
                                                                                : std::nullopt);
            }
        return found->second;
    }

private:
    struct Card
    {
        CMixerAPI* binding = nullptr;
        bool capsRead = false;
        bool hasCaps = false;
        MIXERCAPSA caps{};
        std::optional<std::vector<std::optional<MIXERLINEA>>> destinations;
        std::map<DWORD, std::vector<std::optional<MIXERLINEA>>> sources;
    };

    Card& cardOf(CMixerAPI* binding)
    {
        // The result is dereferenced unchecked: the binding must be one the constructor was given,
        // as those returned by bindingNamed are.
        return *std::find_if(cards.begin(), cards.end(),
                             [&](const Card& card) { return card.binding == binding; });
    }

    std::vector<Card> cards;
};

// More cards than this named in a file and found in no document: the file is damaged.
constexpr size_t maxUnknownCards = 5;

std::string damagedText(const std::string& path)
{
    return "Unable to restore '" + path + "': the file is damaged!";
}

bool isMux(const MIXERCONTROLA& control)
{
    return control.dwControlType == MIXERCONTROL_CONTROLTYPE_MUX;
}

DWORD channelsOf(const MIXERLINEA& line, const MIXERCONTROLA& control)
{
    // A uniform control has one value for all channels: on a stereo line it counts 1 channel, any
    // other control 2.
    return (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) != 0 ? 1 : line.cChannels;
}

// The words of a value read: one per channel, times the items of a multiple-item control, so that
// the read never writes past its buffer.
size_t wordsOf(const MIXERLINEA& line, const MIXERCONTROLA& control)
{
    // Worked out in 64 bits so that a large product cannot wrap to a small one. Two channels with
    // no items give 2 words, a uniform control with 4 items gives 4. The result 0 tells both
    // callers to leave the control alone.
    const uint64_t items = control.cMultipleItems != 0 ? control.cMultipleItems : 1;
    const uint64_t words = uint64_t{channelsOf(line, control)} * items;
    return words > maxSceneValues ? 0 : static_cast<size_t>(words);
}

bool writesOneValue(const MIXERCONTROLA& control)
{
    const std::string_view name = nameOf(control.szShortName, sizeof control.szShortName);
    return name == "Source Left" || name == "Source Right";
}

bool withinBounds(const MIXERCONTROLA& control, uint32_t value)
{
    // Bounds is a union, and a negative minimum marks the range as signed. With -960 to 120, the
    // word 0xFFFFFFC4 is compared as -60 and accepted; compared unsigned it would exceed any such
    // maximum.
    if (control.Bounds.lMinimum < 0)
        return static_cast<int32_t>(value) >= control.Bounds.lMinimum &&
               static_cast<int32_t>(value) <= control.Bounds.lMaximum;
    if (control.Bounds.dwMaximum > control.Bounds.dwMinimum)
        return value >= control.Bounds.dwMinimum && value <= control.Bounds.dwMaximum;
    // Bounds whose maximum is not above the minimum, such as 0 and 0, describe no range, so the
    // value passes.
    return true;
}

void applyControlLine(CMixerAPI* binding, const MIXERLINEA& line, const SceneItem& item)
{
    MIXERCONTROLA control{};
    const std::string name(item.name);
    // The length is tested before the lookup, so an overlong name is dropped here. The lookup
    // receives a name but no line; it relies on RestoreText having called EnumerateControls for
    // this line.
    if (item.values.empty() || name.size() >= sizeof control.szShortName ||
        !binding->FindControlByShortName(name.c_str(), &control) || !values::IsControlWriteable(control))
        return;
    if (isMux(control))
    {
        const uint32_t selected = item.values.front();
        // With 4 items, 0 to 3 are accepted and 4 is dropped. A saved -1 comes back as the word
        // for noMuxItem and deselects every item.
        if (selected != CMixerAPI::noMuxItem && selected >= control.cMultipleItems)
            return;
        binding->SetMuxItem(&line, &control, selected);
        return;
    }
    const size_t words = wordsOf(line, control);
    if (words == 0)
        return;
    // All values are checked before anything is written, so one bad value leaves every channel as
    // it was. Values beyond the control's word count are not looked at.
    for (size_t i = 0; i < std::min(words, item.values.size()); ++i)
        if (control.cMultipleItems == 0 && !withinBounds(control, item.values[i]))
            return;
    // Channels the line does not name keep what the card has.
    std::vector<DWORD> values(words, 0);
    // For "Volume: 5" on a card holding 1000 2000, the read fetches both and 5 2000 is written. If
    // the read fails nothing is written, because the zeros in the buffer would reach the unnamed
    // channels.
    if (item.values.size() < words && !binding->GetValue(&line, &control, values.data(), sizeof(DWORD)))
        return;
    std::copy_n(item.values.begin(), std::min(words, item.values.size()), values.begin());
    binding->SetValue(&line, &control, values.data(), sizeof(DWORD));
}
} // namespace

// The bindings and the message box are borrowed, not owned, and must outlive this object.
CMixerState::CMixerState(std::vector<CMixerAPI*> bindings, mixerapi::MessageBoxService& messageBox)
    : m_bindings(std::move(bindings)), m_messageBox(messageBox)
{
}

void CMixerState::message(const std::string& text)
{
    m_messageBox.show(text, caption);
}

bool CMixerState::SaveLineControls(CMixerAPI* binding, std::string& out, const MIXERLINEA& line)
{
    if (binding == nullptr)
        return false;
    // Nothing is appended before the controls are read, so `out` is unchanged when the result is
    // false.
    const auto controls = mixerapi::readLineControls(*binding, line);
    if (!controls)
        return false;
    for (const MIXERCONTROLA& control : *controls)
    {
        if (!values::IsControlWriteable(control))
            continue;
        const std::string_view name = nameOf(control.szShortName, sizeof control.szShortName);
        if (isMux(control))
        {
            // Starts as noMuxItem, so if the read fails without setting it, the line is written as
            // -1.
            DWORD selected = CMixerAPI::noMuxItem;
            binding->GetMuxItem(&line, &control, &selected);
            out += controlLine(name, {selected});
            continue;
        }
        const size_t words = wordsOf(line, control);
        std::vector<DWORD> values(words, 0);
        // A value the card did not give is left out rather than saved as 0.
        if (words == 0 || !binding->GetValue(&line, &control, values.data(), sizeof(DWORD)))
            continue;
        if (writesOneValue(control))
            values.resize(1);
        // The values pass as plain words; controlLine prints them signed, so 0xFFFFFFC4 appears as
        // -60.
        out += controlLine(name, std::vector<uint32_t>(values.begin(), values.end()));
    }
    return true;
}

std::string CMixerState::SceneText()
{
    std::string text;
    for (CMixerAPI* binding : m_bindings)
    {
        MIXERCAPSA caps{};
        if (!isOpen(binding) || !capsOf(binding, caps))
            continue;
        text += mixerHeader(nameOf(caps.szPname, sizeof caps.szPname));
        for (DWORD d = 0; d < caps.cDestinations; ++d)
        {
            MIXERLINEA destination{};
            // Component types are filtered on saving alone: RestoreText looks lines up by name and
            // applies such a section if a file contains it. Skipping a destination skips its
            // sources too.
            if (!destinationAt(binding, d, destination) ||
                destination.dwComponentType == MIXERLINE_COMPONENTTYPE_DST_LINE)
                continue;
            text += destinationHeader(nameOf(destination.szShortName, sizeof destination.szShortName));
            SaveLineControls(binding, text, destination);
            for (DWORD s = 0; s < destination.cConnections; ++s)
            {
                MIXERLINEA source{};
                if (!sourceAt(binding, destination, s, source) ||
                    source.dwComponentType == MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT)
                    continue;
                text += sourceHeader(nameOf(source.szShortName, sizeof source.szShortName));
                SaveLineControls(binding, text, source);
            }
        }
    }
    return text;
}

unsigned long CMixerState::driverLosses() const
{
    unsigned long losses = 0;
    for (CMixerAPI* binding : m_bindings)
        if (isOpen(binding))
            losses += binding->DriverLossCount();
    return losses;
}

bool CMixerState::Save(const std::filesystem::path& path)
{
    // Taken before SceneText runs, because the reads of that walk are what can raise the count.
    // The difference matters, not the total, so earlier losses do not block a save.
    const unsigned long lossesBefore = driverLosses();
    const std::string text = SceneText();
    // A control the card refuses is only left out; reads that found no driver leave a scene that
    // would replace a good file with an incomplete one.
    const bool driverWentAway = driverLosses() != lossesBefore;
    std::string error;
    // The loss is tested first, so after one the write is not attempted and the existing file
    // stays untouched.
    if (driverWentAway || !platform::writeFileAtomically(path, text, error, 0644))
    {
        message("Unable to Save Mixer State.");
        return false;
    }
    return true;
}

bool CMixerState::Restore(const std::filesystem::path& path)
{
    std::string contents;
    switch (platform::readRegularFile(path, maxSceneFileBytes, contents))
    {
    case platform::FileRead::read:
        return RestoreText(contents, path.string());
    case platform::FileRead::tooLarge:
        message(damagedText(path.string()));
        return false;
    case platform::FileRead::missing:
    case platform::FileRead::notRegular:
    case platform::FileRead::failed:
        break;
    }
    message("Unable to open '" + path.string() + "'!");
    return false;
}

bool CMixerState::RestoreText(std::string_view text, const std::string& path)
{
    // Shared by both passes, so the capabilities read while counting serve again when applying.
    RestoreLines cards(m_bindings);
    // Each card a file names but the machine lacks has a box of its own; a file that names more
    // is no scene of any machine, and a box for each would hold the user for as long.
    size_t unknownCards = 0;
    for (size_t position = 0; position < text.size();)
    {
        const SceneItem item = ParseLine(text, position);
        // Headers are counted, not distinct names: the sixth unmatched one ends the restore, even
        // if it repeats an earlier name. No control has been written by then.
        if (item.kind == SceneItemKind::mixer && cards.bindingNamed(item.name) == nullptr &&
            ++unknownCards > maxUnknownCards)
        {
            message(damagedText(path));
            return false;
        }
    }

    // These variables are the cursor of the second pass. The lists belong to the current binding
    // and destination, and hasLine implies an open control enumeration on `binding` for `line`.
    CMixerAPI* binding = nullptr;
    const std::vector<std::optional<MIXERLINEA>>* destinations = nullptr;
    const std::vector<std::optional<MIXERLINEA>>* sources = nullptr;
    MIXERLINEA destination{};
    MIXERLINEA line{};
    bool hasDestination = false;
    bool hasLine = false;
    const auto clearLine = [&]
    {
        // Ends the enumeration on the current binding, so it has to run before `binding` is
        // replaced.
        if (binding != nullptr)
            binding->EnumerateControlsComplete();
        hasLine = false;
    };
    const auto firstNamed = [](const std::vector<std::optional<MIXERLINEA>>* lines, std::string_view name)
    {
        if (lines != nullptr)
            for (const std::optional<MIXERLINEA>& candidate : *lines)
                if (candidate && nameOf(candidate->szShortName, sizeof candidate->szShortName) == name)
                    return candidate;
        return std::optional<MIXERLINEA>{};
    };

    size_t position = 0;
    while (position < text.size())
    {
        const SceneItem item = ParseLine(text, position);
        switch (item.kind)
        {
        case SceneItemKind::mixer:
        {
            // The old destination and its sources are dropped, so a source header right after this
            // one cannot match a line of the previous card.
            clearLine();
            hasDestination = false;
            sources = nullptr;
            binding = cards.bindingNamed(item.name);
            destinations = binding != nullptr ? &cards.destinationsOf(binding) : nullptr;
            if (binding == nullptr)
                message("Unable to locate '" + std::string(item.name) + "' specified in '" + path + "'!");
            break;
        }
        case SceneItemKind::destination:
        {
            clearLine();
            // Reset before the lookup: after an unknown destination, the sources and controls that
            // follow are passed over instead of landing on the previous one.
            hasDestination = false;
            sources = nullptr;
            const std::optional<MIXERLINEA> found = firstNamed(destinations, item.name);
            if (binding == nullptr || !found)
                break;
            hasDestination = true;
            destination = *found;
            // Controls directly under a destination header belong to the destination itself until
            // a source header replaces `line`.
            line = destination;
            hasLine = binding->EnumerateControls(&line);
            sources = &cards.sourcesOf(binding, destination);
            break;
        }
        case SceneItemKind::source:
        {
            // hasDestination stays set, so several sources can follow one destination. An unknown
            // source leaves no current line, and its controls do not fall back to the destination.
            clearLine();
            const std::optional<MIXERLINEA> found = firstNamed(sources, item.name);
            if (binding == nullptr || !hasDestination || !found)
                break;
            line = *found;
            hasLine = binding->EnumerateControls(&line);
            break;
        }
        case SceneItemKind::control:
            if (binding != nullptr && hasLine)
                applyControlLine(binding, line, item);
            break;
        case SceneItemKind::other:
        case SceneItemKind::none:
            break;
        }
    }
    clearLine();
    // True also when sections were passed over or cards were not found; a text judged damaged has
    // already returned false.
    return true;
}

} // namespace orva::legacy::scenes
