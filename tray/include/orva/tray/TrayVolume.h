#pragma once

// The program's state without its windows: the four hot-key sets, their registration with the
// desktop's global hot keys, the actions the keys run, and the edits the dialogs make.

#include "orva/platform/GlobalHotKeys.h"
#include "orva/platform/Registry.h"
#include "orva/tray/CMixer.h"
#include "orva/tray/HotKeyActions.h"
#include "orva/tray/HotKeySet.h"

namespace orva::tray
{

// 0 when the program can run on this machine's mixers, else its exit code (1): no devices, or
// none that reports the cards' maker.
int startupExitCode(CMixer& mixer);

class TrayVolume
{
public:
    TrayVolume(CMixer& mixer, platform::Registry& registry);

    // Loads the sets (zeroed when nothing is stored) and registers the keys of the active ones.
    void start(platform::GlobalHotKeys& hotKeys);

    // Registers every key of every active set; one that cannot be had is left out silently.
    void registerHotKeys();
    // All sixteen, when they are registered.
    void unregisterHotKeys();
    bool hotKeysRegistered() const { return registered; }

    // A press of a registered key. A set that is not active does nothing; a mixer that cannot be
    // opened (gone since the set was made) leaves the press without effect.
    ActionResult hotKeyPressed(int id);

    const HotKeySets& sets() const { return hotKeySets; }

    // The settings dialog's edits; each takes effect at once.
    void toggleActive(int set);
    void selectMixer(int set, uint32_t mixer);
    void clickChannel(int set, int channel, bool shiftHeld, bool ctrlHeld);
    // False, and the function keeps its key, for a key without a code on this platform (0).
    bool learnKey(int id, uint32_t virtualKey, uint32_t modifiers);
    // Writes all four sets when the settings dialog closes; false when nothing could be written.
    bool saveSets();

private:
    CMixer& mixer;
    platform::Registry& registry;
    platform::GlobalHotKeys* hotKeys = nullptr;
    HotKeySets hotKeySets{};
    bool registered = false;
};

} // namespace orva::tray
