/*
 * Keeps an editable copy of the cards' order and channel modes between reading their configuration
 * words and storing them again. The constructor fills one entry per adapter found, the selection
 * and move methods change only these entries, and ApplySettings writes the differences to the
 * cards. Entries are indexed by adapter number while rows are positions, and adapterAt translates
 * between the two.
 */
#include "orva/dialogs/AdapterSettingsModel.h"

#include "orva/dialogs/ConfigurationWord.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <algorithm>

namespace orva
{

namespace cw = configuration_word;

AdapterSettingsModel::AdapterSettingsModel(CMixerAPI& mixerApi, ConfigurationWords& configurationWords,
                                           MillisecondClock& millisecondClock)
    : api(mixerApi), words(configurationWords), clock(millisecondClock)
{
    int first = -1;
    for (int i = 0; i < rowCount; ++i)
    {
        char name[CMixerAPI::adapterTextCapacity] = {};
        char location[CMixerAPI::adapterTextCapacity] = {};
        // A nonzero result means no adapter here; its entry keeps its defaults and is skipped by
        // adapterAt.
        if (api.GetAdapterLocation(i, name, location) != 0)
            continue;
        AdapterEntry& e = entries[size_t(i)];
        e.present = true;
        e.name = name;
        e.location = location;
        if (first < 0)
            first = i;
        e.deviceId = api.GetDeviceID(i);
        e.maxChannelMode = static_cast<uint16_t>(card::GetMaxChannelMode(e.deviceId));
        const uint32_t word = words.ReadConfigurationWord(i);
        if (word == cw::none)
        {
            // Nothing stored: 16 channels, or the card's largest mode when it has fewer, so that a
            // first save never stores a mode the card cannot run.
            e.position = uint16_t(i);
            e.channelMode = std::min(cw::defaultChannelMode, e.maxChannelMode);
        }
        else
        {
            // For example, the word 0x1002 gives position 2 and channel mode 0x10 = 16.
            e.position = cw::positionOf(word);
            e.channelMode = cw::channelModeOf(word);
        }
    }
    // SelectRow takes a position, so the first adapter found is selected through its place in the
    // order.
    if (first >= 0)
        SelectRow(entries[size_t(first)].position);
}

// Returns the adapter number, or -1 for an empty position. If two entries hold the same position,
// the lower adapter number is found.
int AdapterSettingsModel::adapterAt(int position) const
{
    for (int i = 0; i < rowCount; ++i)
    {
        if (entries[size_t(i)].present && entries[size_t(i)].position == position)
            return i;
    }
    return -1;
}

std::optional<std::string> AdapterSettingsModel::rowLabel(int row) const
{
    const int i = adapterAt(row);
    if (i < 0)
        return std::nullopt;
    const AdapterEntry& e = entries[size_t(i)];
    return std::to_string(row + 1) + ": " + e.name + " in " + e.location;
}

int AdapterSettingsModel::selectedRow() const
{
    return selected < 0 ? -1 : entries[size_t(selected)].position;
}

void AdapterSettingsModel::SelectRow(int position)
{
    const int i = adapterAt(position);
    if (i >= 0)
        selected = i;
}

bool AdapterSettingsModel::canMoveUp() const
{
    return selected >= 0 && entries[size_t(selected)].position != 0;
}

bool AdapterSettingsModel::canMoveDown() const
{
    return selected >= 0 && entries[size_t(selected)].position < rowCount - 1;
}

void AdapterSettingsModel::move(int delta)
{
    AdapterEntry& e = entries[size_t(selected)];
    const int p = e.position;
    const int q = p + delta;
    // Looked up before e.position changes, or the search could find the moving card itself. Moving
    // up from 2 gives p = 2 and q = 1: a card at 1 goes to 2, then this one takes 1. If 1 is
    // empty, the card just moves there. The callers have checked the selection and the range.
    const int other = adapterAt(q);
    if (other >= 0)
        entries[size_t(other)].position = uint16_t(p);
    e.position = uint16_t(q);
    SelectRow(q);
}

void AdapterSettingsModel::MoveUp()
{
    if (canMoveUp())
        move(-1);
}

void AdapterSettingsModel::MoveDown()
{
    if (canMoveDown())
        move(+1);
}

bool AdapterSettingsModel::channelModesShown() const
{
    return selected >= 0 && cw::offersChannelModes(entries[size_t(selected)].deviceId);
}

bool AdapterSettingsModel::modeOffered(int k) const
{
    // A card with a maximum of 16 is offered 2, 4, 8 and 16, but not 24 or 32.
    return channelModesShown() && cw::channelModes[size_t(k)] <= entries[size_t(selected)].maxChannelMode;
}

bool AdapterSettingsModel::modeChosen(int k) const
{
    return selected >= 0 && cw::channelModes[size_t(k)] == entries[size_t(selected)].channelMode;
}

void AdapterSettingsModel::SetChannelMode(uint16_t mode)
{
    if (selected >= 0)
        entries[size_t(selected)].channelMode = mode;
}

// Sends a pulse on the identify control: on, 32 ms wait, off. The caller is held up for that time,
// and adapters without a Zephra are left alone.
void AdapterSettingsModel::IdentifyAdapter(int adapter)
{
    if (!HasZephra(api, adapter))
        return;
    const card::ControlAddress identify = card::lineControl(card::LINE_ZEPHRA, card::CONTROL_IDENTIFY);
    api.SetControl(adapter, identify, 1);
    clock.sleep(32);
    api.SetControl(adapter, identify, 0);
}

void AdapterSettingsModel::ApplySettings(bool clearWords)
{
    for (int i = 0; i < rowCount; ++i)
    {
        // The read must come first for each adapter, because cardStoresWord and
        // StoreConfigurationWord refer to the adapter read last. Its value also spares the card a
        // store when nothing changed.
        const uint32_t stored = words.ReadConfigurationWord(i);
        if (!words.cardStoresWord())
            continue;
        const AdapterEntry& e = entries[size_t(i)];
        const uint32_t word = clearWords ? cw::none : cw::compose(e.channelMode, e.position);
        // A failed store is not reported: the card keeps its old word.
        if (word != stored)
            words.StoreConfigurationWord(i, word);
    }
}

} // namespace orva
