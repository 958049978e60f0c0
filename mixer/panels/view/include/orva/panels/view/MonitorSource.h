#pragma once

// The whole mixer view of one adapter: the adapter panel and the input, play and output sections.
// It holds no mixer logic; it places its parts, lends them the polled blocks and lets them keep
// their link masks in scenes and settings.

#include "orva/panels/view/MonitorSourceLayout.h"
#include "orva/panels/view/MonitorSourceParts.h"
#include "orva/panels/MonitorSourceSection.h"

#include <memory>

namespace orva
{

class CMixerAPI;
class MonitorSource;

// The main component, as the views see it: it owns the show flags and sizes the window to the
// view that is shown.
class MonitorSourceHost
{
public:
    virtual ~MonitorSourceHost() = default;
    virtual ShowFlags showFlags() const = 0;
    virtual void monitorSourceResized(MonitorSource& view, int width, int height) = 0;
};

class MonitorSource : public juce::Component
{
public:
    // Without a host every part counts as shown and size changes are not reported.
    MonitorSource(CMixerAPI& api, int adapter, MonitorSourceHost* host,
                  const MonitorSourcePartMakers& makers = {});
    ~MonitorSource() override;

    void paint(juce::Graphics&) override {}
    void resized() override;

    void layoutSections(bool childrenOnly);
    void updateFromBlock(const card::SharedControlsBlock& block);

    void restoreScene(const juce::XmlElement& adapterElement);
    void saveScene(juce::XmlElement& adapterElement);
    void restoreLinkSettings(juce::PropertySet& settings);
    void saveLinkSettings(juce::PropertySet& settings) const;

    int adapterIndex() const { return adapter; }
    CMixerAPI& deviceChannel() const { return api; }

    // The output section reaches its siblings through these; null while a part does not exist.
    MonitorSourceSection* adapterPanel() const { return adapterSection.get(); }
    MonitorSourceSection* inputs() const { return inputsSection.get(); }
    MonitorSourceSection* plays() const { return playsSection.get(); }
    MonitorSourceSection* outputs() const { return outputsSection.get(); }

private:
    ShowFlags currentFlags() const;
    MonitorSourceSizes currentSizes() const;
    void forEachStripSection(const std::function<void(MonitorSourceSection&)>& action) const;

    CMixerAPI& api;
    const int adapter;
    MonitorSourceHost* host;

    // Destroyed in reverse order of creation.
    std::unique_ptr<MonitorSourceSection> adapterSection;
    std::unique_ptr<MonitorSourceSection> inputsSection;
    std::unique_ptr<MonitorSourceSection> playsSection;
    std::unique_ptr<MonitorSourceSection> outputsSection;

    int inputsHeight = 0;
    int playsHeight = 0;
    int outputsHeight = 0;
    int outputsWidth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MonitorSource)
};

} // namespace orva
