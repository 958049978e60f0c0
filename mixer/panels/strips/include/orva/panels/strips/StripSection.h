#pragma once

// What the input, play and output sections share: a row of mono strips in stereo pairs, the pair
// links and their persistence, the modifier keys and the section frame.

#include "orva/driver/CMixerAPI.h"
#include "orva/panels/MonitorSourceSection.h"
#include "orva/panels/widgets/LinkMask.h"

#include <array>
#include <memory>

namespace orva
{

class StripSection : public MonitorSourceSection, public juce::Slider::Listener, public juce::Button::Listener
{
public:
    ~StripSection() override;

    int stripCount() const { return strips; }
    bool isLinked(int pair) const { return linkStates[static_cast<size_t>(pair)]; }

    // The mask is an attribute of the adapter's scene element, and a "...LinkState<adapter>" key of
    // the application settings; a missing value links every pair.
    void restoreLinks(const juce::XmlElement& adapterElement) override;
    void saveLinks(juce::XmlElement& adapterElement) const override;
    void restoreLinkSettings(juce::PropertySet& settings) override;
    void saveLinkSettings(juce::PropertySet& settings) const override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    static constexpr int stripWidth = 48;
    static constexpr int maxStrips = 32;
    static constexpr int maxPairs = 16;

protected:
    // `linkName` is "InputsLinkState", "PlaysLinkState" or "OutputsLinkState".
    StripSection(CMixerAPI& api, int adapter, const char* linkName);

    static int partner(int strip) { return strip ^ 1; }
    static bool shiftHeld();
    static bool ctrlHeld();
    bool linkedOrShift(int strip) const { return shiftHeld() || isLinked(strip / 2); }

    // Adds a control of one strip, at bounds given in the section. Each strip's controls sit in a
    // column of their own, and the columns in groups of eight: JUCE tests a component's children
    // against the bounding box of everything to be painted, so a few meter bands far apart would
    // otherwise have every strip between them visited; this way a group without a change is passed
    // over whole, and in a group only the strips that changed are visited.
    void addToStrip(int strip, juce::Component& control, juce::Rectangle<int> boundsInSection);

    juce::ImageButton& addLinkButton(int pair, int x, int y, const juce::String& tooltip);
    // The link click: toggles the pair, and with Ctrl every other pair to the same state.
    void toggleLink(int pair);

    CMixerAPI& api;
    const int adapter;
    int strips = 0;
    LinkStates linkStates;
    std::array<std::unique_ptr<juce::ImageButton>, maxPairs> linkButtons;

private:
    void applyMask(int64_t mask);

    static constexpr int stripsPerGroup = 8;
    std::array<std::unique_ptr<juce::Component>, maxStrips / stripsPerGroup> groups;
    std::array<std::unique_ptr<juce::Component>, maxStrips> columns;

    const char* const linkName;
};

} // namespace orva
