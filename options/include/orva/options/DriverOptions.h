#pragma once

// What the driver options dialog does, without the window: the list of the maker's cards, the
// loaded card's settings as the controls show them, and every write with its failure messages.

#include "orva/platform/PciDeviceList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::options
{

// A warning message box: owned by the dialog, or by nothing.
struct OptionsMessage
{
    std::string text;
    std::string caption;
    bool ownedByDialog = false;
    bool operator==(const OptionsMessage&) const = default;
};

inline constexpr const char* settingsSubkey = "Settings";
inline constexpr const char* topologyValue = "Topology";
inline constexpr const char* midiValue = "MIDI";
inline constexpr const char* deviceCountValue = "DeviceCount";
inline constexpr const char* waveDevicesValue = "NumWaveDevices";

class DriverOptions
{
public:
    static constexpr size_t maxCards = 256;

    // What the controls show.
    struct View
    {
        bool cardLoaded = false;
        bool topology = true;
        bool midi = true;
        uint32_t deviceCount = 16;
        std::string waveText;
    };

    DriverOptions(platform::PciDeviceList& devices, std::function<void(const OptionsMessage&)> showMessage);

    // Lists every card of the maker's vendor once and loads the first.
    void enumerate();
    const std::vector<std::string>& lines() const { return listLines; }
    int currentCard() const { return current; }
    const View& view() const { return shown; }

    void load(int index);
    void topologyClicked(bool checked);
    void midiClicked(bool checked);
    // The field's text changed (typed, or set by a load or a step); the view then shows
    // view().waveText, which is set without a new change.
    void waveTextChanged(std::string_view text);
    void waveStepped(int delta);

private:
    struct Card
    {
        size_t deviceIndex;
        uint16_t deviceId;
    };

    void checkBoxClicked(const char* value, const char* handler, bool checked, bool& shownState);
    bool writeValue(platform::DeviceKey& key, const char* name, uint32_t value, bool announce);
    std::optional<uint32_t> stored(const platform::DeviceKey& key, const char* name) const;

    platform::PciDeviceList& devices;
    std::function<void(const OptionsMessage&)> showMessage;
    std::vector<Card> cards;
    std::vector<std::string> listLines;
    int current = -1;
    View shown;
    bool waveFailureAnnounced = false;
};

} // namespace orva::options
