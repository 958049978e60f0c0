#pragma once

// What the adapter panel shows and does, without a window: which rows a card gets, the state of
// every button and display after each status block, and the writes of every click.

#include "orva/card/SharedControlsBlock.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/palette/Palette.h"
#include "orva/panels/adapter/AdapterCommands.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orva
{

struct DisplayState
{
    std::string text;
    palette::DisplaySkin colours = palette::plainDisplay;
    bool enabled = true;
    std::string tooltip;
};

struct ButtonState
{
    std::string text;
    bool on = false;
};

struct ProgressState
{
    std::string text;
    uint32_t background = palette::greyDisplay.top;
    uint32_t foreground = palette::greyDisplay.bottom;
    uint32_t textColour = palette::greyDisplay.text;
    double progress = 0.0;
    friend bool operator==(const ProgressState&, const ProgressState&) = default;
};

class AdapterPanelModel
{
public:
    static constexpr int displayCount = 14; // the measured rate, then one per measurable source
    static constexpr int maxSrcRows = 8;
    static constexpr uint32_t unseen = 0xA5A5A5A5;

    struct SourceRow
    {
        int cmdid = 0;
        std::string name;
        int display = -1; // index into the displays, -1 without one
    };

    struct TrimRow
    {
        int cmdid = 0;
        std::string caption;
    };

    // Reads what the rows depend on: the device id, the Zephra behind an OT-TB card, its channel
    // count, the trims that exist.
    AdapterPanelModel(CMixerAPI& api, int adapter);

    uint16_t deviceId() const { return id; }
    AdapterFamily family() const { return adapterFamily(id); }
    bool hasAes50Row() const { return id == 48; }
    bool hasSrcSection() const { return id == 41 || id == 48; }
    int srcRowCount() const { return id == 51 ? 2 : 8; }
    int zephraChannels() const { return zephraChannelCount; }
    bool hasZephraTrimSection() const { return showsZephraTrims; }
    bool hasIdentify() const { return id == 24596; }
    bool hasSelaTrimSection() const { return family() == AdapterFamily::Sela; }

    const std::vector<SourceRow>& sourceRows() const { return sources; }
    // OT-TB and Zephra(n) buttons stand centred, without displays.
    bool sourceButtonsCentred() const;
    const std::vector<TrimRow>& trimRows() const { return trims; }

    // Applies a block; false (and nothing changes) when the block carries no status fields.
    bool update(const card::SharedControlsBlock& block);

    // A click on the button with this id: its new state, the write, and what the panel shows
    // until the next status block.
    void click(int cmdid);

    const std::string& currentSource() const { return currentSourceText; }
    const DisplayState& display(int index) const { return displays[size_t(index)]; }
    const DisplayState& srcRatio(int row) const { return srcRatios[size_t(row)]; }
    const ProgressState& trueLockProgress() const { return progress; }
    // Every button of the panel by command id.
    const std::map<int, ButtonState>& buttons() const { return buttonStates; }
    const ButtonState& button(int cmdid) const { return buttonStates.at(cmdid); }
    int identifyTicks() const { return identifyCounter; }

    // The display of the OLink source row (Tessel-e family).
    static constexpr int olinkDisplay = 3;
    static constexpr int aes50Display = 12;

private:
    void buildSourceRows();
    void buildTrimRows();
    int probeZephraChannels();
    void setSource(int cmdid);
    int sourceCommandBase() const;
    void updateClock(const card::SharedControlsBlock& block);
    void updateTrueLock(const card::SharedControlsBlock& block);
    void updateOLink(const card::SharedControlsBlock& block);
    void updateFrequencies(const card::SharedControlsBlock& block);
    void updateSrcRows(const card::SharedControlsBlock& block);
    void updateTrims(const card::SharedControlsBlock& block);
    void updateIdentify();
    void showFrequency(int display, uint32_t hertz);
    static std::string zephraTrimText(bool on) { return on ? "-10 dBV" : "+4 dBu"; }
    static std::string selaTrimText(bool on) { return on ? "Variable" : "+20 dBu FS"; }

    CMixerAPI& api;
    int adapter;
    uint16_t id;
    bool olinkAdat;
    int zephraChannelCount = 0;
    bool showsZephraTrims = false;

    std::vector<SourceRow> sources;
    std::vector<TrimRow> trims;

    std::string currentSourceText;
    std::array<DisplayState, displayCount> displays;
    std::array<DisplayState, maxSrcRows> srcRatios;
    ProgressState progress;
    std::map<int, ButtonState> buttonStates;
    int identifyCounter = 0;

    uint32_t lastOLinkState = unseen;
    uint32_t lastAdatIn1 = unseen;
    uint32_t lastAdatIn2 = unseen;
    uint32_t lastAes50Status = unseen;
    bool olinkRowEnabled = true;
};

} // namespace orva
