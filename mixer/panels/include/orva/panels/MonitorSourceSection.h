#pragma once

#include "orva/card/SharedControlsBlock.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

// One part of an adapter's mixer view: the adapter panel or one of the strip sections. The view
// lends it every polled block and asks it to keep its link masks in scenes and settings.
class MonitorSourceSection : public juce::Component
{
public:
    // The block is only lent for the call.
    virtual void updateFromBlock(const card::SharedControlsBlock& block) = 0;

    // Link masks of the strip sections; the adapter panel has none.
    virtual void restoreLinks(const juce::XmlElement& /*adapterElement*/) {}
    virtual void saveLinks(juce::XmlElement& /*adapterElement*/) const {}
    virtual void restoreLinkSettings(juce::PropertySet& /*settings*/) {}
    virtual void saveLinkSettings(juce::PropertySet& /*settings*/) const {}
};

} // namespace orva
