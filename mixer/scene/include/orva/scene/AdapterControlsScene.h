#pragma once

// The driver part of one "Adapter" element of a scene: every scene-writable control of every line
// and line pair the card has, channel by channel.

#include <cstddef>
#include <juce_core/juce_core.h>

namespace orva
{
class CMixerAPI;
}

namespace orva::scene
{

struct SceneWalkStats
{
    size_t requests = 0;
};

// Writes "Card", "DeviceID", "Name" and the destination elements into `adapterElement`.
void saveAdapterControls(CMixerAPI& api, int adapter, juce::XmlElement& adapterElement,
                         SceneWalkStats* stats = nullptr);

// Writes the controls of `adapterElement` to the card, after clearing the mixer lock. Returns false
// and changes nothing when the element belongs to another kind of card or to a Vanta unit.
bool restoreAdapterControls(CMixerAPI& api, int adapter, const juce::XmlElement& adapterElement,
                            SceneWalkStats* stats = nullptr);

// The first child of `root` whose "Card" is the adapter index in decimal, or null.
const juce::XmlElement* findAdapterElement(const juce::XmlElement& root, int adapter);

} // namespace orva::scene
