/*
 * Loads and saves the hot key sets under the current user's trayVolumeKey, one registry value per
 * set. Loading flattens whatever type a value has into bytes and decodes those; saving writes
 * binary records. A missing key, a missing value or one that can't be decoded leaves the set at
 * its default, so loading reports no error.
 */
#include "orva/tray/HotKeySetStore.h"

#include <vector>

namespace orva::tray
{
namespace
{

using platform::RegistryRoot;
using platform::RegistryValue;

// The value's data as the registry holds it, whatever its type: a word is four little-endian bytes,
// a string its characters and the terminating zero.
std::vector<uint8_t> rawData(const RegistryValue& value)
{
    switch (value.type)
    {
    case RegistryValue::Type::Dword:
        return {static_cast<uint8_t>(value.dword), static_cast<uint8_t>(value.dword >> 8),
                static_cast<uint8_t>(value.dword >> 16), static_cast<uint8_t>(value.dword >> 24)};
    case RegistryValue::Type::String:
    {
        std::vector<uint8_t> bytes(value.string.begin(), value.string.end());
        bytes.push_back(0);
        return bytes;
    }
    case RegistryValue::Type::Binary:
        return value.binary;
    }
    return {};
}

} // namespace

// Sets count from 0 in the code and from 1 in the registry: set 0 is "Set 1".
std::string hotKeySetValueName(int set)
{
    return "Set " + std::to_string(set + 1);
}

HotKeySets loadHotKeySets(const platform::Registry& registry)
{
    HotKeySets sets{};
    if (!registry.keyExists(RegistryRoot::CurrentUser, trayVolumeKey))
        return sets;
    for (int s = 0; s < hotKeySetCount; ++s)
    {
        const auto value = registry.get(RegistryRoot::CurrentUser, trayVolumeKey, hotKeySetValueName(s));
        // A gap doesn't end the loop, as later sets may still be there.
        if (!value)
            continue;
        if (const auto set = decodeHotKeySet(rawData(*value)))
            sets[static_cast<size_t>(s)] = *set;
    }
    return sets;
}

bool saveHotKeySets(platform::Registry& registry, const HotKeySets& sets)
{
    if (!registry.createKey(RegistryRoot::CurrentUser, trayVolumeKey))
        return false;
    bool written = true;
    for (int s = 0; s < hotKeySetCount; ++s)
    {
        const HotKeySetRecord record = encodeHotKeySet(sets[static_cast<size_t>(s)]);
        // The &= has no short circuit, so the remaining sets are still written after one fails,
        // and the result stays false.
        written &= registry.set(RegistryRoot::CurrentUser, trayVolumeKey, hotKeySetValueName(s),
                                RegistryValue::ofBinary({record.begin(), record.end()}));
    }
    return written;
}

} // namespace orva::tray
