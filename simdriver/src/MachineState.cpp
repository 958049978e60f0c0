#include "orva/sim/MachineState.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace orva::sim
{

using nlohmann::json;

StateLoadResult loadState(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return {MachineState{}, {}};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, file.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    const json root = json::parse(text.str(), nullptr, false);
    const auto damaged = [&](const std::string& what) {
        return StateLoadResult{std::nullopt, file.string() + ": " + what};
    };
    if (root.is_discarded() || !root.is_object() || !root.contains("cards") || !root["cards"].is_array())
        return damaged("not a state file of the simulated machine");
    MachineState state;
    try
    {
        for (const json& c : root["cards"])
        {
            CardState card;
            card.describedIndex = c.at("index").get<int>();
            card.deviceId = c.at("deviceId").get<uint16_t>();
            card.storedWord = c.at("storedWord").get<uint32_t>();
            for (const json& v : c.at("values"))
            {
                if (!v.is_array() || v.size() != 5)
                    return damaged("a value is not [destination, source, control, channel, value]");
                card.values.push_back({v[0].get<uint16_t>(), v[1].get<uint16_t>(), v[2].get<uint16_t>(),
                                       v[3].get<uint16_t>(), v[4].get<int32_t>()});
            }
            state.cards.push_back(std::move(card));
        }
    }
    catch (const json::exception& e)
    {
        return damaged(e.what());
    }
    return {std::move(state), {}};
}

bool saveState(const MachineState& state, const std::filesystem::path& file, std::string& error)
{
    json cards = json::array();
    for (const CardState& c : state.cards)
    {
        json values = json::array();
        for (const CardState::Value& v : c.values)
            values.push_back({v.destination, v.source, v.control, v.channel, v.value});
        cards.push_back({{"index", c.describedIndex},
                         {"deviceId", c.deviceId},
                         {"storedWord", c.storedWord},
                         {"values", std::move(values)}});
    }
    const std::string text = json{{"cards", std::move(cards)}}.dump(1) + "\n";

    const std::filesystem::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = temporary.string() + ": cannot be written";
        return false;
    }
    size_t written = 0;
    while (written < text.size())
    {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), file.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace orva::sim
