#pragma once

// One card: its binding, model, views, menu and status poll.

#include "orva/legacy/app/CardCommands.h"
#include "orva/legacy/app/CardModel.h"
#include "orva/legacy/app/DocumentMenu.h"
#include "orva/legacy/app/DocumentView.h"
#include "orva/legacy/app/PollRegistry.h"
#include "orva/legacy/app/ViewTable.h"
#include "orva/mixerapi/CMixerAPI.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orva::legacy
{

class CMixerView;

class CMixerDoc
{
public:
    struct Open
    {
        UINT device = 0;
        DWORD_PTR callback = 0;
        DWORD_PTR instance = 0;
        DWORD flags = CALLBACK_FUNCTION;
    };

    explicit CMixerDoc(std::unique_ptr<mixerapi::CMixerAPI> binding);
    ~CMixerDoc();

    // Opens the card and builds its views through `frames`; false when the card cannot be used.
    bool OnOpenMixer(const Open& open, DocumentFrames& frames);

    // One tick of the status poll; false when the driver was lost (the program should close).
    bool OnTimer();

    void OnMixerLineChange(HMIXER mixer, DWORD lineId);
    void OnMixerControlChange(HMIXER mixer, DWORD controlId);
    void OnRefresh();

    // Runs a card-setting command on the adapter line (or the Zephra line); false when the line
    // or control is missing or the write fails.
    bool runCommand(const CardCommand& command);
    // Control 266 of the adapter line set to 0: the driver resets the card.
    bool restoreDefaults();
    // The menu items that show checked now, read from the card.
    std::vector<int> checkedMenuItems();

    void registerTimerControl(uint16_t controlId, bool recordLine, PolledControl* control)
    {
        pollRegistry.registerControl(controlId, recordLine, control);
    }

    bool isOpened() const { return opened; }
    HMIXER mixerHandle() const;
    const MIXERCAPSA& caps() const { return mixerCaps; }
    CardModel model() const { return CardModel::of(mixerCaps); }
    bool extendedRouting() const { return extended; }
    int recordDestinations() const { return recordCount; }
    DWORD GetOLinkDeviceID(int port);
    DWORD GetZephraDeviceID();
    const DocumentMenu& menu() const { return documentMenu; }
    bool hasView(int index) const { return viewPointers[static_cast<size_t>(index)] != nullptr; }
    DocumentView* view(int index) const
    {
        return index >= 0 && index < viewCount ? viewPointers[static_cast<size_t>(index)] : nullptr;
    }
    // The card views attach themselves by index, so that one view reaches another by its type.
    void attachMixerView(int index, CMixerView& view);
    CMixerView* mixerView(int index) const
    {
        return index >= 0 && index < viewCount ? mixerViews[static_cast<size_t>(index)] : nullptr;
    }
    std::string viewTitle(int index) const;
    const std::optional<MIXERLINEA>& adapterLine() const { return adapter; }
    mixerapi::CMixerAPI& binding() { return *api; }
    const PollRegistry& registry() const { return pollRegistry; }
    const SlowReadPacing& pacing() const { return slowPacing; }

private:
    struct LineControls
    {
        MIXERLINEA line{};
        std::vector<MIXERCONTROLA> controls;
        const MIXERCONTROLA* find(uint16_t id) const;
    };

    std::optional<LineControls> readLineControls(const MIXERLINEA& line);
    const LineControls* lineFor(const CardCommand& command) const;
    bool readWord(const LineControls& line, const MIXERCONTROLA& control, std::vector<DWORD>& words);
    void addMenuItems(const LineControls& line, bool zephra);

    std::unique_ptr<mixerapi::CMixerAPI> api;
    MIXERCAPSA mixerCaps{};
    bool opened = false;
    bool extended = false;
    int recordCount = 0;
    std::array<DocumentView*, viewCount> viewPointers{};
    std::array<CMixerView*, viewCount> mixerViews{};
    std::optional<MIXERLINEA> adapter;
    std::optional<LineControls> adapterControls;
    std::optional<LineControls> zephraControls;
    DocumentMenu documentMenu;
    PollRegistry pollRegistry;
    SlowReadPacing slowPacing;
    std::vector<uint8_t> block;
};

} // namespace orva::legacy
