#pragma once

// A scripted driver for tests: records every request byte for byte and answers from a table of
// values. Hand it to CMixerAPI as the device opener.

#include "orva/card/ControlVocabulary.h"
#include "orva/card/DriverRecords.h"
#include "orva/platform/DeviceFile.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace orva::testing
{

class ScriptedDevice : public platform::DeviceOpener
{
public:
    struct Request
    {
        uint32_t code = 0;
        std::vector<uint8_t> in;
        size_t outCapacity = 0;
    };

    struct Set
    {
        int adapter = 0;
        card::ControlAddress address;
        uint32_t value = 0;
        friend bool operator==(const Set&, const Set&) = default;
    };

    // Device numbers n for which "\\.\O2Mixer<n>" opens.
    std::set<int> presentDevices{0};
    std::vector<std::wstring> openAttempts;
    std::vector<Request> requests;
    // Round trips: one per single request, one per pipelined batch.
    size_t batches = 0;

    // When set, every request fails.
    bool failEverything = false;
    // When set, the channel breaks after that many more requests, as when the driver dies: every
    // later request fails and every handle reports a broken channel.
    std::optional<size_t> requestsBeforeBreak;
    bool channelBroken = false;
    // When set (the default), a successful set changes the value a later get answers.
    bool setsUpdateValues = true;
    // Addresses whose sets fail (the value is kept).
    std::set<std::tuple<int, uint16_t, uint16_t, uint16_t, uint16_t>> refusedSets;

    void addAdapter(int adapter, uint16_t deviceId, uint16_t pciBus = 0, uint32_t slot = 0);
    void removeAdapter(int adapter);

    void setValue(int adapter, const card::ControlAddress& address, uint32_t value);
    void setBytes(int adapter, const card::ControlAddress& address, std::vector<uint8_t> bytes);
    void removeValue(int adapter, const card::ControlAddress& address);
    std::optional<uint32_t> value(int adapter, const card::ControlAddress& address) const;
    void refuseSet(int adapter, const card::ControlAddress& address);

    // The register window handed out by the map request; null refuses the map.
    void* registerWindow = nullptr;

    // Decoded views of what was sent.
    std::vector<Set> sets() const;
    size_t countGets(int adapter, const card::ControlAddress& address) const;
    size_t countRequests(uint32_t code) const;
    void clearLog()
    {
        requests.clear();
        batches = 0;
    }

    std::unique_ptr<platform::DeviceFile> open(const std::wstring& name) override;
    platform::DeviceReply handle(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out);

private:
    using Key = std::tuple<int, uint16_t, uint16_t, uint16_t, uint16_t>;
    static Key key(int adapter, const card::ControlAddress& a)
    {
        return {adapter, a.destination, a.source, a.control, a.channel};
    }

    struct Adapter
    {
        uint16_t deviceId = 0;
        uint16_t pciBus = 0;
        uint32_t slot = 0;
    };
    std::map<int, Adapter> adapters;
    std::map<Key, std::vector<uint8_t>> values;
};

} // namespace orva::testing
