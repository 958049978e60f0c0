/*
 * Lists the adapters the mixer handles and saves or restores them as one scene. The list from
 * servedAdapters is passed to the other two functions, which do the work adapter by adapter
 * through the single-card functions. Adapters are matched to scene elements by their index, not by
 * their place in the list.
 */
#include "orva/scene/ServedAdapters.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFormat.h"
#include "orva/scene/SettingsFile.h"

#include <juce_data_structures/juce_data_structures.h>

namespace orva::scene
{

std::vector<ServedAdapter> servedAdapters(CMixerAPI& api, bool vantaOverride)
{
    std::vector<ServedAdapter> served;
    for (int adapter = 0; adapter < card::maxAdapters; ++adapter)
    {
        char label[80] = {};
        // An index without a name is skipped, not taken as the end, so adapters after a gap are
        // still found.
        if (api.GetAdapterName(adapter, label, sizeof(label)) != 0)
            continue;
        if (ClassifyAdapter(api, adapter, vantaOverride) == card::AdapterClass::Supported)
            served.push_back({adapter, label});
    }
    return served;
}

std::unique_ptr<juce::XmlElement> saveMachineScene(CMixerAPI& api, const std::vector<ServedAdapter>& adapters,
                                                   const juce::PropertySet* settings, SceneWalkStats* stats)
{
    auto root = std::make_unique<juce::XmlElement>(sceneTag);
    root->setAttribute(versionAttribute, applicationVersion);
    for (const ServedAdapter& served : adapters)
    {
        juce::XmlElement* element = root->createNewChildElement(adapterTag);
        // The link masks are kept in the settings, not read from the card, so they are added here,
        // ahead of the controls.
        for (const char* name : linkStateNames)
            element->setAttribute(name,
                                  settings != nullptr ? readLinkMask(*settings, name, served.adapter) : -1);
        saveAdapterControls(api, served.adapter, *element, stats);
    }
    return root;
}

int restoreMachineScene(CMixerAPI& api, const std::vector<ServedAdapter>& adapters,
                        const juce::XmlElement& root, SceneWalkStats* stats)
{
    int restored = 0;
    for (const ServedAdapter& served : adapters)
        if (const juce::XmlElement* element = findAdapterElement(root, served.adapter))
            restored += restoreAdapterControls(api, served.adapter, *element, stats) ? 1 : 0;
    return restored;
}

} // namespace orva::scene
