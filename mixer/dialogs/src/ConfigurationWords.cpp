/*
 * Reads and stores configuration words by mapping a card's registers for the length of one call. A
 * read also records in storesWord whether that card keeps a word, and the next store relies on it.
 */
#include "orva/dialogs/ConfigurationWords.h"

#include "orva/dialogs/ConfigurationWord.h"
#include "orva/dialogs/ConfigurationWordStore.h"
#include "orva/dialogs/RegisterWindow.h"
#include "orva/driver/CMixerAPI.h"

namespace orva
{

CardConfigurationWords::CardConfigurationWords(CMixerAPI& mixerApi, MillisecondClock& millisecondClock)
    : api(mixerApi), clock(millisecondClock)
{
}

uint32_t CardConfigurationWords::ReadConfigurationWord(int adapter)
{
    void* base = api.MapAdapterMemory(adapter);
    if (base == nullptr)
    {
        storesWord = false;
        // Each path unmaps, even when mapping gave null.
        api.UnmapAdapterMemory(adapter);
        return configuration_word::none;
    }
    const RegisterWindow window(base);
    storesWord = configuration_word::cardStoresWord(window.read16(card::registers::deviceId),
                                                    window.read16(card::registers::firmwareRevision));
    // The value is copied out before the unmapping below, after which the window must not be used.
    const uint32_t word =
        storesWord ? window.read32(card::registers::configurationWord) : configuration_word::none;
    api.UnmapAdapterMemory(adapter);
    return word;
}

int CardConfigurationWords::StoreConfigurationWord(int adapter, uint32_t word)
{
    void* base = api.MapAdapterMemory(adapter);
    // storesWord comes from the last read, so a store without a preceding read fails with 1.
    if (base == nullptr || !storesWord)
    {
        api.UnmapAdapterMemory(adapter);
        return 1;
    }
    RegisterWindow window(base);
    const int result = storeConfigurationWord(window, word, clock);
    api.UnmapAdapterMemory(adapter);
    return result;
}

} // namespace orva
