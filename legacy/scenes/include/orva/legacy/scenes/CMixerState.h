#pragma once

// Saves the writeable controls of every card into a text scene file and applies such a file,
// straight through each card's binding; the widgets follow through the driver's notifications.

#include "orva/mixerapi/CMixerAPI.h"
#include "orva/mixerapi/MessageBoxService.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace orva::legacy::scenes
{

// Far more than the scene of any machine, as for the mixer's own scenes.
inline constexpr size_t maxSceneFileBytes = 16 * 1024 * 1024;

class CMixerState
{
public:
    // The cards' bindings in the order of the document table; null or closed ones are skipped.
    CMixerState(std::vector<mixerapi::CMixerAPI*> bindings, mixerapi::MessageBoxService& messageBox);

    // Writes the scene of all cards, replacing the file whole or not at all; nothing when a read
    // found no driver behind a binding.
    bool Save(const std::filesystem::path& path);
    // Applies a scene file; sections that match no card, line or control are passed over. Only a
    // regular file of at most maxSceneFileBytes is read; a larger one is damaged.
    bool Restore(const std::filesystem::path& path);
    // The scene of all cards as text, and the application of such a text (`path` names it in
    // messages). A text that names more than a few cards the machine lacks is damaged and applies
    // nothing: false, with one message.
    std::string SceneText();
    bool RestoreText(std::string_view text, const std::string& path);

    // Appends the control lines of one line; false without binding, or when its controls
    // cannot be read.
    static bool SaveLineControls(mixerapi::CMixerAPI* binding, std::string& out, const MIXERLINEA& line);

private:
    void message(const std::string& text);
    unsigned long driverLosses() const;

    std::vector<mixerapi::CMixerAPI*> m_bindings;
    mixerapi::MessageBoxService& m_messageBox;
};

} // namespace orva::legacy::scenes
