#pragma once

// Which adapters the mixer gives a tab, and the scenes of all of them at once.

#include <juce_core/juce_core.h>
#include <memory>
#include <string>
#include <vector>

namespace juce
{
class PropertySet;
}

namespace orva
{
class CMixerAPI;
}

namespace orva::scene
{

struct SceneWalkStats;

struct ServedAdapter
{
    int adapter = 0;
    std::string label; // "1: Orva Tessel-e"
};

// Adapters that answer with a label and that this mixer serves; a Vanta unit only with the
// override (the "VANTA" switch or a held modifier key).
std::vector<ServedAdapter> servedAdapters(CMixerAPI& api, bool vantaOverride);

// A whole scene without the mixer's window: the link masks come from the settings when given
// (else -1, all pairs linked).
std::unique_ptr<juce::XmlElement> saveMachineScene(CMixerAPI& api, const std::vector<ServedAdapter>& adapters,
                                                   const juce::PropertySet* settings, SceneWalkStats* stats);

// Restores the driver controls of every served adapter that has an element; returns how many did.
int restoreMachineScene(CMixerAPI& api, const std::vector<ServedAdapter>& adapters,
                        const juce::XmlElement& root, SceneWalkStats* stats);

} // namespace orva::scene
