#pragma once

// The device control channel: one handle on the driver's control device reaches every adapter.
// Operations return 0 for success and 1 for failure.

#include "orva/card/ControlVocabulary.h"
#include "orva/card/DriverRecords.h"
#include "orva/card/SharedControlsBlock.h"
#include "orva/platform/DeviceFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orva
{

class CMixerAPI
{
public:
    explicit CMixerAPI(platform::DeviceOpener& opener = platform::systemDeviceOpener());
    virtual ~CMixerAPI();

    CMixerAPI(const CMixerAPI&) = delete;
    CMixerAPI& operator=(const CMixerAPI&) = delete;

    // Opens the first of "\\.\O2Mixer0" to "\\.\O2Mixer7" that exists.
    int Open();
    bool IsOpen() const { return device != nullptr; }
    // Whether the driver refused or dropped the channel, which makes every request fail.
    platform::ChannelFault GetChannelFault() const
    {
        return device ? device->fault() : platform::ChannelFault::Broken;
    }

    // Cached after the first non-zero answer; 0 when the adapter does not answer.
    uint16_t GetDeviceID(int adapter);
    // Module id on the OLink port, cached after the first non-zero answer.
    uint16_t GetOLinkDeviceID(int adapter);

    // Reads `size` value bytes (at most 4800). On failure the first four bytes of `value` are zero.
    int GetControl(int adapter, uint16_t destination, uint16_t source, uint16_t control, uint16_t channel,
                   void* value, uint32_t size);
    int SetControl(int adapter, uint16_t destination, uint16_t source, uint16_t control, uint16_t channel,
                   uint32_t value);

    // Addressed forms of the same requests; a failed read leaves 0 in `value`.
    int GetControl(int adapter, const card::ControlAddress& address, uint32_t& value);
    int SetControl(int adapter, const card::ControlAddress& address, uint32_t value);
    // Reads the value, 0 when the read fails.
    uint32_t GetValue(int adapter, const card::ControlAddress& address);

    // Pipelined forms for long walks (scenes): the same requests in the same order, sent before
    // their answers are read. One result (0 or 1) per address; failed reads leave 0.
    std::vector<int> GetControls(int adapter, std::span<const card::ControlAddress> addresses,
                                 std::span<uint32_t> values);
    struct ControlWrite
    {
        card::ControlAddress address;
        uint32_t value = 0;
    };
    std::vector<int> SetControls(int adapter, std::span<const ControlWrite> writes);

    // The shared-controls block, fast or slow variant.
    int GetSharedControls(int adapter, bool slow, card::SharedControlsBlock& block);

    // A poll tick's two reads in one pipelined batch: a 4-byte control, then the block. Each
    // result is what its own call would give (a failed read leaves 0, or a cleared block).
    struct TickResults
    {
        int value = 1;
        int block = 1;
    };
    TickResults GetControlAndSharedControls(int adapter, const card::ControlAddress& address, uint32_t& value,
                                            bool slow, card::SharedControlsBlock& block);

    // "1: Orva Tessel-e" for adapter 0 holding a Tessel-e card.
    int GetAdapterName(int adapter, char* text, size_t capacity);
    // `name` and `location` hold 256 characters each: the model name, and "Slot n" or "Bus n".
    static constexpr size_t adapterTextCapacity = 256;
    int GetAdapterLocation(int adapter, char* name, char* location);

    // The adapter's register window; every map is paired with an unmap.
    void* MapAdapterMemory(int adapter);
    bool UnmapAdapterMemory(int adapter);

private:
    bool adapterInfo(int adapter, card::AdapterInfo& info);

    uint16_t deviceIdCache[card::maxAdapters] = {};
    uint16_t olinkDeviceCache[card::maxAdapters] = {};
    std::unique_ptr<platform::DeviceFile> device;
    platform::DeviceOpener& opener;
};

} // namespace orva
