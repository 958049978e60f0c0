#pragma once

// What the simulated machine keeps between runs: each card's stored configuration word and the
// control values that differ from the factory ones. Cards are known by their place in the machine
// description, since a restart may give them other adapter indices.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva::sim
{

struct CardState
{
    int describedIndex = 0; // the card's "index" in the machine description
    uint16_t deviceId = 0;
    uint32_t storedWord = 0xFFFFFFFF;
    struct Value
    {
        uint16_t destination, source, control, channel;
        int32_t value;
    };
    std::vector<Value> values;
};

struct MachineState
{
    std::vector<CardState> cards;

    const CardState* card(int describedIndex, uint16_t deviceId) const
    {
        for (const CardState& c : cards)
            if (c.describedIndex == describedIndex && c.deviceId == deviceId)
                return &c;
        return nullptr;
    }
};

// A missing file is an empty state; a damaged one (no regular file, or larger than
// maxStateFileBytes) is reported and nothing is loaded.
inline constexpr size_t maxStateFileBytes = 16 * 1024 * 1024;
struct StateLoadResult
{
    std::optional<MachineState> state;
    std::string error;
};
StateLoadResult loadState(const std::filesystem::path& file);
// The same from the file's text; `name` starts the messages.
StateLoadResult parseState(std::string_view text, const std::string& name);

// Written atomically (a new file beside `file`, never through a link, renamed over it).
bool saveState(const MachineState& state, const std::filesystem::path& file, std::string& error);

} // namespace orva::sim
