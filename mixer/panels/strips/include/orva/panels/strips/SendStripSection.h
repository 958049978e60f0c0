#pragma once

// The input and play sections: strips whose fader and pan stand for the two sends of a source
// channel into the selected output pair, with a mute for that path, and pairs that show their
// stream's format and dropouts.

#include "orva/panels/strips/PollReads.h"
#include "orva/panels/strips/StripSection.h"
#include "orva/panels/widgets/Indicator.h"
#include "orva/panels/widgets/LevelMeter.h"
#include "orva/panels/widgets/OrvaButton.h"
#include "orva/panels/widgets/PannerSliderBitmap.h"
#include "orva/panels/widgets/SliderFaderBitmap.h"
#include "orva/panels/widgets/StripWidgets.h"

#include <optional>

namespace orva
{

class SendStripSection : public StripSection
{
public:
    struct Layout
    {
        const char* linkName;
        uint16_t firstSourceLine;     // LINE_SRC_RECORD_0 or LINE_SRC_PLAY_0
        int top;                      // the play section is the input section moved up by 21 pixels
        const char* indicatorCaption; // "Record %02d+%02d"
        const char* muteTooltip;
        const char* linkTooltip;
    };

    ~SendStripSection() override;

    // Left line of the output pair the sends go to (LINE_OUT_1 + 2q); the output section sets it.
    void setSelectedOutputLine(int16_t line) { selectedLine = line; }
    int16_t selectedOutputLine() const { return selectedLine; }

    void sliderValueChanged(juce::Slider* slider) override;
    void buttonClicked(juce::Button* button) override;

    // Turns strip i's fader and pan into its two sends and writes them.
    void applySend(int strip);

    PannerSliderBitmap& pan(int strip) { return *pans[size_t(strip)]; }
    SliderFaderBitmap& fader(int strip) { return *faders[size_t(strip)]; }
    OrvaButton& mute(int strip) { return *mutes[size_t(strip)]; }
    Indicator& levelDisplay(int strip) { return *levels[size_t(strip)]; }
    LevelMeter* meter(int strip) { return meters[size_t(strip)].get(); }
    Indicator& pairIndicator(int pair) { return *indicators[size_t(pair)]; }
    juce::ImageButton& linkButton(int pair) { return *linkButtons[size_t(pair)]; }
    const DropoutBubble& dropoutBubble(int pair) const { return bubbles[size_t(pair)]; }

protected:
    SendStripSection(CMixerAPI& api, int adapter, const Layout& layout);

    // Builds strip i's pan, level display, fader, mute and, with its odd strip, the pair's link
    // button and indicator; with `withMeter` also its meter.
    void buildStrip(int strip, bool withMeter);

    uint16_t sourceLine(int strip) const { return static_cast<uint16_t>(layout.firstSourceLine + strip / 2); }
    static uint16_t channel(int strip) { return static_cast<uint16_t>(strip & 1); }

    // Slow-poll steps: the mute and the two sends of a strip (queued, then shown from the reads),
    // the format and dropouts of a pair.
    void queueMuteAndSends(int strip);
    void showMuteAndSends(int strip);
    void showSends(int strip, int left, int right);
    void showFormat(int pair, uint32_t format);
    void showDropout(int pair, uint32_t counter);

    // Events of the section's own controls (the source button of the inputs).
    virtual void otherButtonClicked(int /*tag*/) {}

    void setMuteWrites(int strip, bool muted);

    std::array<std::unique_ptr<PannerSliderBitmap>, maxStrips> pans;
    std::array<std::unique_ptr<Indicator>, maxStrips> levels;
    std::array<std::unique_ptr<LevelMeter>, maxStrips> meters;
    std::array<std::unique_ptr<SliderFaderBitmap>, maxStrips> faders;
    std::array<std::unique_ptr<OrvaButton>, maxStrips> mutes;
    std::array<std::unique_ptr<Indicator>, maxPairs> indicators;
    std::array<DropoutBubble, maxPairs> bubbles;

    // What each widget last showed from the card; empty until the first slow poll, and emptied by
    // a user write, so the card's answer always reaches the screen whether it took the write or not.
    std::array<std::optional<std::pair<int32_t, int32_t>>, maxStrips> lastSends{};
    std::array<std::optional<uint32_t>, maxPairs> lastFormat{};
    std::array<uint32_t, maxPairs> lastDropouts{};
    PollReads reads;

private:
    void panMoved(int strip);
    void faderMoved(int strip);
    void muteClicked(int strip);

    const Layout layout;
    int16_t selectedLine = 0;
};

} // namespace orva
