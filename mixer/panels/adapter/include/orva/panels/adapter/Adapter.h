#pragma once

#include "orva/driver/CMixerAPI.h"
#include "orva/panels/MonitorSourceSection.h"
#include "orva/panels/adapter/AdapterPanelModel.h"
#include "orva/panels/adapter/ProgressDisplay.h"
#include "orva/panels/widgets/Indicator.h"
#include "orva/panels/widgets/OrvaButton.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace orva
{

// The left-hand panel of an adapter tab: sample clock, TrueLock, preferred clock source, sample
// rate converters, analog trims and Identify, as the card's family has them. Buttons write at
// once; displays follow the status blocks.
class Adapter : public MonitorSourceSection, private juce::Button::Listener
{
public:
    static constexpr int panelWidth = 218;

    Adapter(CMixerAPI& api, int adapter);
    ~Adapter() override;

    void updateFromBlock(const card::SharedControlsBlock& block) override;

    // A panel shown again reads the slow block at once, so it is current before the next poll.
    void visibilityChanged() override;
    void paint(juce::Graphics&) override {}
    void resized() override {}

    const AdapterPanelModel& model() const { return state; }
    // The button carrying this command id, or null.
    juce::Button* buttonFor(int cmdid) const;
    const Indicator& frequencyDisplay(int index) const { return *displays[size_t(index)]; }
    const Indicator& currentSourceDisplay() const { return *currentSource; }
    const Indicator& srcRatioDisplay(int row) const { return *ratioDisplays[size_t(row)]; }
    const ProgressDisplay& trueLockProgress() const { return *progress; }

private:
    void buttonClicked(juce::Button* button) override;
    void build();
    void showState();
    juce::Label& addLabel(const juce::String& text, juce::Rectangle<int> bounds, juce::Colour colour,
                          juce::Justification justification);
    OrvaButton& addButton(int cmdid, juce::Rectangle<int> bounds);
    Indicator& addDisplay(juce::Rectangle<int> bounds);
    template <typename T> T& own(std::unique_ptr<T> component);

    CMixerAPI& api;
    int adapter;
    AdapterPanelModel state;

    std::vector<std::unique_ptr<juce::Component>> children;
    std::map<int, OrvaButton*> buttons;
    std::array<Indicator*, AdapterPanelModel::displayCount> displays{};
    std::array<Indicator*, AdapterPanelModel::maxSrcRows> ratioDisplays{};
    Indicator* currentSource = nullptr;
    ProgressDisplay* progress = nullptr;
    // Displays that are not built for this card still need a home.
    std::unique_ptr<Indicator> unusedDisplay;
    bool shownBefore = false;
};

} // namespace orva
