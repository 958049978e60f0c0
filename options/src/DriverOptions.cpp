/*
 * Keeps the options dialog's view in step with the settings stored for each card. enumerate()
 * builds the card list and loads the first card; load() fills `shown` from the store, and the
 * click, text and step handlers then act on the card in `current`. Each write opens the card's key
 * anew, goes through writeValue and is undone in `shown` if it fails. Typed, stepped and loaded
 * wave numbers all pass through waveTextChanged, so the same limits apply to each.
 */
#include "orva/options/DriverOptions.h"

#include "orva/card/WaveDeviceSettings.h"
#include "orva/options/CardIdentity.h"
#include "orva/options/WaveDeviceCount.h"

namespace orva::options
{

using platform::DeviceKey;
using platform::DeviceKeyAccess;

// Only a reference to the device list is kept, so the list must outlive this object. Nothing is
// read until enumerate() is called.
DriverOptions::DriverOptions(platform::PciDeviceList& devices,
                             std::function<void(const OptionsMessage&)> showMessage)
    : devices(devices), showMessage(std::move(showMessage))
{
}

void DriverOptions::enumerate()
{
    cards.clear();
    listLines.clear();
    const auto& all = devices.devices();
    // The limit counts the cards accepted, not the devices looked at.
    for (size_t i = 0; i < all.size() && cards.size() < maxCards; ++i)
    {
        const uint16_t deviceId = makerDeviceId(all[i].hardwareId);
        if (deviceId == 0)
            continue;
        // The device's own index is kept because skipped devices shift the numbering: if device 0
        // is another vendor's, the first card listed has index 1. `cards` and `listLines` grow
        // together, so a row number serves for both.
        cards.push_back({i, deviceId});
        listLines.push_back(cardListLine(listedModelName(deviceId), all[i].location, all[i].uiNumber));
    }
    if (!cards.empty())
        load(0);
}

std::optional<uint32_t> DriverOptions::stored(const DeviceKey& key, const char* name) const
{
    return key.readDword(settingsSubkey, name);
}

void DriverOptions::load(int index)
{
    if (index < 0 || size_t(index) >= cards.size())
        return;
    current = index;
    const Card& card = cards[size_t(index)];
    const auto key = devices.openHardwareKey(card.deviceIndex, DeviceKeyAccess::Read);
    if (!key)
        return;
    shown.cardLoaded = true;
    // A missing topology value counts as on, and any stored number other than 0 does too. The MIDI
    // default depends on the card's family instead.
    shown.topology = stored(*key, topologyValue).value_or(1) != 0;
    shown.midi = stored(*key, midiValue).value_or(defaultMidi(card.deviceId)) != 0;
    // The field's limits and its first number are those the driver takes from the same store.
    shown.deviceCount = card::takenDeviceCount(stored(*key, deviceCountValue));
    // Setting the up-down position writes the field, whose change then applies the number.
    shown.waveText =
        std::to_string(card::takenWaveDevices(stored(*key, waveDevicesValue), shown.deviceCount));
    // This can write to the store, not just read it. The device count must be set by now, since it
    // limits the number.
    waveTextChanged(shown.waveText);
}

bool DriverOptions::writeValue(DeviceKey& key, const char* name, uint32_t value, bool announce)
{
    // `announce` silences only the message box; the caller learns of the failure either way.
    switch (key.writeDword(settingsSubkey, name, value))
    {
    case DeviceKey::WriteOutcome::Written:
        return true;
    case DeviceKey::WriteOutcome::SubkeyNotCreated:
        if (announce)
            showMessage({"WriteRegValue: RegCreateKeyEx Failed!", "Settings", false});
        return false;
    case DeviceKey::WriteOutcome::ValueNotSet:
        if (announce)
            showMessage({"RegSetValueEx Failed!", name, false});
        return false;
    }
    return false;
}

void DriverOptions::checkBoxClicked(const char* value, const char* handler, bool checked, bool& shownState)
{
    if (current < 0)
        return;
    shownState = checked;
    // `shownState` refers to the field in `shown`, so the click is visible at once and is reversed
    // below if nothing was written.
    const auto key = devices.openHardwareKey(cards[size_t(current)].deviceIndex, DeviceKeyAccess::AllAccess);
    bool written = false;
    if (!key)
        showMessage({std::string(handler) + ": SetupDiOpenDevRegKey Failed!", "Error", true});
    else
        written = writeValue(*key, value, checked ? 1 : 0, true);
    // The box shows what the card's settings hold, so a write that failed takes the click back.
    if (!written)
        shownState = !checked;
}

void DriverOptions::topologyClicked(bool checked)
{
    checkBoxClicked(topologyValue, "OnBnClickedTopologyDriver", checked, shown.topology);
}

void DriverOptions::midiClicked(bool checked)
{
    checkBoxClicked(midiValue, "OnBnClickedMIDIDriver", checked, shown.midi);
}

void DriverOptions::waveTextChanged(std::string_view text)
{
    // With no card selected there is no limit to apply and nowhere to store, so the text is kept
    // as typed.
    if (current < 0)
    {
        shown.waveText = std::string(text);
        return;
    }
    const auto key = devices.openHardwareKey(cards[size_t(current)].deviceIndex, DeviceKeyAccess::AllAccess);
    // Read before the write, as it serves twice: it decides whether a default number gets stored,
    // and it is what the field returns to if the write fails.
    const std::optional<uint32_t> before = key ? stored(*key, waveDevicesValue) : std::nullopt;
    const WaveDeviceChange change = applyWaveDeviceText(text, shown.deviceCount, before.has_value());
    shown.waveText = std::to_string(change.shown);
    // Without a key the field still shows the corrected number. With nothing stored, the default 8
    // also ends here unwritten.
    if (!key || !change.written)
        return;
    // Each keystroke is a write; a store that refuses them says so once, and the field goes
    // back to what the store holds.
    if (!writeValue(*key, waveDevicesValue, *change.written, !waveFailureAnnounced))
    {
        // Nothing here clears this again, so later failures stay silent, on other cards too.
        waveFailureAnnounced = true;
        shown.waveText = std::to_string(card::takenWaveDevices(before, shown.deviceCount));
    }
}

void DriverOptions::waveStepped(int delta)
{
    if (current < 0)
        return;
    // A step is handled as if its result had been typed, which brings the same limits and the same
    // write.
    waveTextChanged(std::to_string(steppedWaveDevices(shown.waveText, delta, shown.deviceCount)));
}

} // namespace orva::options
