#include "orva/sim/MachineState.h"

#include "orva/platform/AtomicFile.h"
#include "orva/platform/BoundedFile.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace orva::sim
{

using nlohmann::json;

namespace
{

// A whole number that fits T; anything else (a fraction, 1e30, a negative count) has no value,
// since converting it would be undefined and be saved back as garbage.
template <typename T> std::optional<T> integer(const json& v)
{
    // The JSON library keeps parsed whole numbers without a minus sign as unsigned, so they are
    // handled here and negative ones below.
    if (v.is_number_unsigned())
    {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer())
    {
        const int64_t i = v.get<int64_t>();
        // The test for i > 0 keeps a negative number from turning into a huge one in the unsigned
        // comparison. For uint16_t, -1 already fails against the minimum of 0.
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return std::nullopt;
        return static_cast<T>(i);
    }
    return std::nullopt;
}

template <typename T> std::string rangeText()
{
    return "a whole number of " + std::to_string(std::numeric_limits<T>::min()) + " to " +
           std::to_string(std::numeric_limits<T>::max());
}

} // namespace

StateLoadResult parseState(std::string_view text, const std::string& name)
{
    const json root = json::parse(text, nullptr, false);
    const auto damaged = [&](const std::string& what) {
        return StateLoadResult{std::nullopt, name + ": " + what};
    };
    if (root.is_discarded() || !root.is_object() || !root.contains("cards") || !root["cards"].is_array())
        return damaged("not a state file of the simulated machine");
    MachineState state;
    for (const json& c : root["cards"])
    {
        if (!c.is_object())
            return damaged("a card is not an object");
        // All four keys must be known to exist before the constant object is indexed with them
        // below.
        for (const char* key : {"index", "deviceId", "storedWord", "values"})
            if (!c.contains(key))
                return damaged(std::string("a card has no \"") + key + "\"");
        CardState card;
        const auto index = integer<int>(c["index"]);
        const auto deviceId = integer<uint16_t>(c["deviceId"]);
        const auto storedWord = integer<uint32_t>(c["storedWord"]);
        if (!index)
            return damaged("\"index\" is not " + rangeText<int>());
        if (!deviceId)
            return damaged("\"deviceId\" is not " + rangeText<uint16_t>());
        if (!storedWord)
            return damaged("\"storedWord\" is not " + rangeText<uint32_t>());
        card.describedIndex = *index;
        card.deviceId = *deviceId;
        card.storedWord = *storedWord;
        if (!c["values"].is_array())
            return damaged("\"values\" is not a list");
        for (const json& v : c["values"])
        {
            if (!v.is_array() || v.size() != 5)
                return damaged("a value in \"values\" is not [destination, source, control, channel, value]");
            // The four addresses are converted first and tested together, so one message serves
            // whichever of them is out of range, for example 70000.
            std::optional<uint16_t> address[4];
            for (size_t i = 0; i < 4; ++i)
                address[i] = integer<uint16_t>(v[i]);
            const auto value = integer<int32_t>(v[4]);
            if (!address[0] || !address[1] || !address[2] || !address[3])
                return damaged("an address in \"values\" is not " + rangeText<uint16_t>());
            if (!value)
                return damaged("a value in \"values\" is not " + rangeText<int32_t>());
            card.values.push_back({*address[0], *address[1], *address[2], *address[3], *value});
        }
        state.cards.push_back(std::move(card));
    }
    return {std::move(state), {}};
}

StateLoadResult loadState(const std::filesystem::path& file)
{
    std::string text;
    const platform::FileRead outcome = platform::readRegularFile(file, maxStateFileBytes, text);
    if (outcome == platform::FileRead::missing)
        return {MachineState{}, {}};
    if (outcome != platform::FileRead::read)
        return {std::nullopt, platform::fileReadError(file, outcome, maxStateFileBytes)};
    return parseState(text, file.string());
}

bool saveState(const MachineState& state, const std::filesystem::path& file, std::string& error)
{
    json cards = json::array();
    for (const CardState& c : state.cards)
    {
        json values = json::array();
        // The order is the format: parseState reads these five numbers by position, not by name.
        for (const CardState::Value& v : c.values)
            values.push_back({v.destination, v.source, v.control, v.channel, v.value});
        cards.push_back({{"index", c.describedIndex},
                         {"deviceId", c.deviceId},
                         {"storedWord", c.storedWord},
                         {"values", std::move(values)}});
    }
    // An indent of 1 puts each element on its own line.
    return platform::writeFileAtomically(file, json{{"cards", std::move(cards)}}.dump(1) + "\n", error);
}

} // namespace orva::sim
