#pragma once

// The multimedia-mixer view of one simulated card: its destinations and sources, each with the
// controls of the card's control table that belong to it, as the records the mixer interface
// returns. The view holds no values: every read and write goes to the adapter's control table, so
// both views of a card always agree.

#include "orva/platform/MultimediaMixer.h"
#include "orva/sim/SimulatedAdapter.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orva::sim
{

namespace mixer_view
{
inline constexpr WORD manufacturerId = 163;
inline constexpr DWORD alwaysShown = 0x200000;  // dwUser: a line shown whatever its id
inline constexpr DWORD playMixLayout = 0x10000; // dwUser: outputs and mixes of cards with play mixes
} // namespace mixer_view

// The model byte (low byte of wPid) and product name (szPname) of a device id.
uint8_t mixerModelByte(uint16_t deviceId);
const char* mixerProductName(uint16_t deviceId);

// When a line counts as active (MIXERLINE_LINEF_ACTIVE).
enum class LineActivity : uint8_t
{
    Always,
    RecordStream, // its record stream runs
    PlayStream,   // its play stream runs
    Signal,       // the output carries a signal
    SendOpen,     // some channel of the send is open and not muted
    MixOpen,      // the play mix has a source, a volume and no mute
};

struct ViewControl
{
    MIXERCONTROLA record{};
    int line = 0; // index into lines
    uint16_t destination = 0, source = 0, control = 0;
    uint16_t channels = 1; // the control's own channel count
    bool readOnly = false;
    bool customBlock = false;
    // Multiplexers: the driver value each item stands for, and its text.
    std::vector<int32_t> itemValues;
    std::vector<std::string> itemTexts;
    bool hasNoSource = false; // -1 selects no item
};

struct ViewLine
{
    MIXERLINEA record{};                  // fdwLine without the active bit, which is read live
    uint16_t destination = 0, source = 0; // driver address; source LINE_NO_SOURCE for a line itself
    LineActivity activity = LineActivity::Always;
    std::vector<int> controls; // indices into controls, in driver order
    std::vector<int> sources;  // for a destination: its sources' line indices
};

class MixerView
{
public:
    explicit MixerView(const SimulatedAdapter& adapter);

    const MIXERCAPSA& caps() const { return capabilities; }
    const std::vector<ViewLine>& allLines() const { return lines; }
    const std::vector<ViewControl>& allControls() const { return controls; }
    const std::vector<int>& destinations() const { return destinationLines; }

    // Index of the line or control, or -1.
    int lineById(DWORD lineId) const;
    int controlById(DWORD controlId) const;
    // The view control at a driver address, or -1.
    int controlAt(uint16_t destination, uint16_t source, uint16_t control) const;

    bool isActive(const ViewLine& line, SimulatedAdapter& adapter, uint64_t nowNs) const;

    // The line id a source gets: destinations keep their driver line ids (0-50).
    static DWORD sourceLineId(int destinationIndex, int sourceIndex);
    static DWORD controlIdOf(DWORD lineId, uint16_t control) { return lineId << 12 | control; }

private:
    int addLine(const SimulatedAdapter& adapter, DWORD componentType, uint16_t destination, uint16_t source,
                LineActivity activity, DWORD user, const std::string& shortName, const std::string& name);
    void addControls(const SimulatedAdapter& adapter, int line);

    MIXERCAPSA capabilities{};
    std::vector<ViewLine> lines;
    std::vector<ViewControl> controls;
    std::vector<int> destinationLines;
    std::unordered_map<DWORD, int> lineIndex;
    std::unordered_map<DWORD, int> controlIndex;
    std::unordered_map<uint64_t, int> addressIndex;
    std::unordered_map<uint32_t, std::vector<int>> tableByLine; // while building: (destination, source)
};

} // namespace orva::sim
