#pragma once

// The adapter settings without a window: the adapters' order and channel modes as the cards
// store them, the selected row, moving rows and writing back only what changed.

#include "orva/card/DriverRecords.h"
#include "orva/dialogs/ConfigurationWords.h"
#include "orva/dialogs/MillisecondClock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orva
{

class CMixerAPI;

struct AdapterEntry
{
    bool present = false;
    uint16_t position = 0;
    uint16_t channelMode = 0;
    uint16_t maxChannelMode = 0;
    std::string name;
    std::string location;
    uint16_t deviceId = 0;
};

class AdapterSettingsModel
{
public:
    static constexpr int rowCount = card::maxAdapters;

    AdapterSettingsModel(CMixerAPI& api, ConfigurationWords& words,
                         MillisecondClock& clock = systemMillisecondClock());

    const AdapterEntry& entry(int adapter) const { return entries[size_t(adapter)]; }
    // Index of the selected adapter, -1 when no adapter is present.
    int selectedAdapter() const { return selected; }

    // "1: Orva Tessel-e in Slot 3" for the adapter shown in the row; nothing for an empty row.
    std::optional<std::string> rowLabel(int row) const;
    int selectedRow() const;

    void SelectRow(int position);
    bool canMoveUp() const;
    bool canMoveDown() const;
    void MoveUp();
    void MoveDown();

    bool channelModesShown() const;
    // Mode button k (2, 4, 8, 16, 24, 32) is offered up to the card's largest mode.
    bool modeOffered(int k) const;
    bool modeChosen(int k) const;
    void SetChannelMode(uint16_t mode);

    // A short identify pulse to the Zephra behind the adapter, when it has one.
    void IdentifyAdapter(int adapter);

    // Stores the changed words; with `clearWords` every card that keeps a word gets 0xFFFFFFFF.
    void ApplySettings(bool clearWords);

private:
    int adapterAt(int position) const;
    void move(int delta);

    CMixerAPI& api;
    ConfigurationWords& words;
    MillisecondClock& clock;
    std::array<AdapterEntry, rowCount> entries;
    int selected = -1;
};

} // namespace orva
