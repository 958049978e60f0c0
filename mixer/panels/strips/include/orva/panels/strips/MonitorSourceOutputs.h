#pragma once

// The output section: one strip per output channel with its level, overload count, master volume
// and mute. It owns the selected output pair that the input and play strips mix into.

#include "orva/panels/strips/PollReads.h"
#include "orva/panels/strips/SendStripSection.h"

#include <optional>

namespace orva
{

class MonitorSourceOutputs : public StripSection
{
public:
    // The input and play sections (either may be absent) follow the selected pair; they outlive
    // this section.
    MonitorSourceOutputs(CMixerAPI& api, int adapter, SendStripSection* inputs, SendStripSection* plays);
    ~MonitorSourceOutputs() override;

    void updateFromBlock(const card::SharedControlsBlock& block) override;
    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;

    void selectOutputPair(int pair);
    int selectedPair() const { return selected; }
    bool isReady() const { return ready; }

    SliderFaderBitmap& fader(int strip) { return *faders[size_t(strip)]; }
    OrvaButton& mute(int strip) { return *mutes[size_t(strip)]; }
    Indicator& levelDisplay(int strip) { return *levels[size_t(strip)]; }
    LevelMeter& meter(int strip) { return *meters[size_t(strip)]; }
    Indicator& selectButton(int pair) { return *selects[size_t(pair)]; }
    juce::ImageButton& linkButton(int pair) { return *linkButtons[size_t(pair)]; }

    static constexpr int height = 248;

private:
    // Clears the ready flag while a handler of this section runs, so the poll never fights it.
    struct Busy
    {
        explicit Busy(MonitorSourceOutputs& s) : section(s) { section.ready = false; }
        ~Busy() { section.ready = true; }
        MonitorSourceOutputs& section;
    };

    void buildStrip(int strip);
    void labelPairs();
    void writeVolume(int strip, double db);
    void writeMute(int strip, bool muted);
    void faderMoved(int strip);
    void muteClicked(int strip);

    SendStripSection* const inputs;
    SendStripSection* const plays;
    int selected = 0;
    uint16_t deviceId = 0;
    uint16_t unitId = 0;
    bool ready = false;

    std::array<std::unique_ptr<Indicator>, maxStrips> levels;
    std::array<std::unique_ptr<LevelMeter>, maxStrips> meters;
    std::array<std::unique_ptr<SliderFaderBitmap>, maxStrips> faders;
    std::array<std::unique_ptr<OrvaButton>, maxStrips> mutes;
    std::array<std::unique_ptr<Indicator>, maxPairs> selects;
    // The volume each strip last showed from the card; empty until the first slow poll and after
    // a user write, so a refused or clamped write is corrected by the next one.
    std::array<std::optional<int32_t>, maxStrips> lastVolumes{};
    PollReads reads;
};

} // namespace orva
