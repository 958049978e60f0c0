/*
 * Keeps four hot-key sets in memory and turns key presses into mixer actions. start loads the sets
 * from the registry and registers their keys; a press then arrives as an identifier that
 * hotKeyPressed splits into set and function. The edits change the same sets in memory, and only
 * saveSets writes them back.
 */
#include "orva/tray/TrayVolume.h"

#include "orva/tray/ChannelSelection.h"
#include "orva/tray/HotKeySetStore.h"

namespace orva::tray
{

int startupExitCode(CMixer& mixer)
{
    const UINT count = mixer.GetNumDevs();
    for (UINT device = 0; device < count; ++device)
    {
        // A device whose capabilities cannot be read is passed over; one match is enough, and zero
        // devices fall through to 1.
        MIXERCAPSA caps{};
        if (mixer.GetDevCaps(device, &caps, sizeof(caps)) == MMSYSERR_NOERROR && caps.wMid == cardMakerId)
            return 0;
    }
    return 1;
}

TrayVolume::TrayVolume(CMixer& mixer, platform::Registry& registry) : mixer(mixer), registry(registry) {}

void TrayVolume::start(platform::GlobalHotKeys& keys)
{
    // Only the address is kept, so the hot-key object must outlive its use here.
    hotKeys = &keys;
    hotKeySets = loadHotKeySets(registry);
    registerHotKeys();
}

void TrayVolume::registerHotKeys()
{
    if (hotKeys == nullptr)
        return;
    for (int s = 0; s < hotKeySetCount; ++s)
    {
        const HotKeySet& set = hotKeySets[static_cast<size_t>(s)];
        // Inactive sets and functions with key 0 register nothing.
        if (set.active == 0)
            continue;
        for (int f = 0; f < hotKeyFunctionCount; ++f)
            if (set.key[static_cast<size_t>(f)] != 0)
                hotKeys->registerHotKey(hotKeyId(s, f), set.modifiers[static_cast<size_t>(f)],
                                        set.key[static_cast<size_t>(f)]);
    }
    registered = true;
}

void TrayVolume::unregisterHotKeys()
{
    if (!registered || hotKeys == nullptr)
        return;
    // Goes through all sixteen identifiers rather than the active sets, since the sets may have
    // changed after registration.
    for (int s = 0; s < hotKeySetCount; ++s)
        for (int f = 0; f < hotKeyFunctionCount; ++f)
            hotKeys->unregisterHotKey(hotKeyId(s, f));
    registered = false;
}

ActionResult TrayVolume::hotKeyPressed(int id)
{
    if (!isHotKeyId(id))
        return ActionResult::Done;
    // For example, 1119 gives set (1119 - 1000) / 100 = 1 and function 1119 - 1018 - 100 = 1,
    // volume up.
    const HotKeySet& set = hotKeySets[static_cast<size_t>(setOfHotKeyId(id))];
    if (set.active == 0)
        return ActionResult::Done;
    switch (static_cast<HotKeyFunction>(functionOfHotKeyId(id)))
    {
    case HotKeyFunction::VolMax:
        return runVolumeStep(mixer, set.mixer, set.channels, VolumeDirection::Max);
    case HotKeyFunction::VolUp:
        return runVolumeStep(mixer, set.mixer, set.channels, VolumeDirection::Up);
    case HotKeyFunction::VolDn:
        return runVolumeStep(mixer, set.mixer, set.channels, VolumeDirection::Down);
    case HotKeyFunction::Mute:
        return runMuteToggle(mixer, set.mixer, set.channels);
    }
    return ActionResult::Done;
}

void TrayVolume::toggleActive(int set)
{
    // Releasing first keeps registerHotKeys from registering identifiers that are still held.
    unregisterHotKeys();
    auto& active = hotKeySets[static_cast<size_t>(set)].active;
    active = active != 0 ? 0 : 1;
    registerHotKeys();
}

void TrayVolume::selectMixer(int set, uint32_t mixerIndex)
{
    // No new registration is needed: hotKeyPressed reads the mixer and channels at each press.
    hotKeySets[static_cast<size_t>(set)].mixer = mixerIndex;
}

void TrayVolume::clickChannel(int set, int channel, bool shiftHeld, bool ctrlHeld)
{
    auto& channels = hotKeySets[static_cast<size_t>(set)].channels;
    // The qualifier is needed because this method's own name hides the free function.
    channels = tray::clickChannel(channels, channel, shiftHeld, ctrlHeld);
}

bool TrayVolume::learnKey(int id, uint32_t virtualKey, uint32_t modifiers)
{
    // A key this platform has no code for would be stored as 0, which clears the function's key.
    if (!isHotKeyId(id) || virtualKey == 0)
        return false;
    HotKeySet& set = hotKeySets[static_cast<size_t>(setOfHotKeyId(id))];
    const auto f = static_cast<size_t>(functionOfHotKeyId(id));
    // Only stored here; the desktop learns of the key when registerHotKeys next runs.
    set.key[f] = virtualKey;
    set.modifiers[f] = modifiers;
    return true;
}

bool TrayVolume::saveSets()
{
    return saveHotKeySets(registry, hotKeySets);
}

} // namespace orva::tray
