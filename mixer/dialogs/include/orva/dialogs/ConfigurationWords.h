#pragma once

#include "orva/dialogs/MillisecondClock.h"

#include <cstdint>

namespace orva
{

class CMixerAPI;

// Reads and stores the cards' configuration words.
class ConfigurationWords
{
public:
    virtual ~ConfigurationWords() = default;

    // The stored word, or 0xFFFFFFFF when the card keeps none or its window cannot be mapped;
    // also tells `cardStoresWord` about this adapter.
    virtual uint32_t ReadConfigurationWord(int adapter) = 0;
    // Whether the card of the adapter read last keeps a word.
    virtual bool cardStoresWord() const = 0;
    // Called right after ReadConfigurationWord of the same adapter. 0 success, 1 failure.
    virtual int StoreConfigurationWord(int adapter, uint32_t word) = 0;
};

// The words of the cards themselves, through their mapped register windows.
class CardConfigurationWords final : public ConfigurationWords
{
public:
    explicit CardConfigurationWords(CMixerAPI& api, MillisecondClock& clock = systemMillisecondClock());

    uint32_t ReadConfigurationWord(int adapter) override;
    bool cardStoresWord() const override { return storesWord; }
    int StoreConfigurationWord(int adapter, uint32_t word) override;

private:
    CMixerAPI& api;
    MillisecondClock& clock;
    bool storesWord = false;
};

} // namespace orva
