#pragma once

// A card behind the scripted device, with the controls the strip sections read at creation.

#include "ScriptedDevice.h"
#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

#include <cstring>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva
{

class SectionFixture : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juce;
    testing::ScriptedDevice device;
    CMixerAPI api{device};

    void SetUp() override { juce::ModifierKeys::currentModifiers = {}; }
    void TearDown() override { juce::ModifierKeys::currentModifiers = {}; }

    // A card with `strips` record channels; every send, mute and volume answers 0.
    void card(uint16_t deviceId, int strips, uint16_t unitId = 0)
    {
        device.addAdapter(0, deviceId);
        ASSERT_EQ(api.Open(), 0);
        const uint16_t probe = strips == 32   ? card::LINE_SRC_RECORD_15
                               : strips == 24 ? card::LINE_SRC_RECORD_8
                               : strips == 16 ? card::LINE_SRC_RECORD_4
                               : strips == 8  ? card::LINE_SRC_RECORD_2
                                              : card::LINE_SRC_RECORD_1;
        device.setValue(0, card::pathControl(card::LINE_OUT_1, probe, card::CONTROL_VOLUME), 0);
        if (unitId != 0)
            device.setValue(0, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_DEVICEID), unitId);
    }

    static card::SharedControlsBlock block(bool slow)
    {
        card::SharedControlsBlock b;
        b.setHasStatusFields(slow);
        return b;
    }

    static void hold(int modifiers) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys(modifiers); }

    // The sets since the log was last cleared, as (destination, source, control, channel, value).
    std::vector<std::tuple<int, int, int, int, int32_t>> writes() const
    {
        std::vector<std::tuple<int, int, int, int, int32_t>> result;
        for (const auto& s : device.sets())
            result.emplace_back(s.address.destination, s.address.source, s.address.control, s.address.channel,
                                static_cast<int32_t>(s.value));
        return result;
    }

    // The addresses read since the log was last cleared, in order.
    std::vector<card::ControlAddress> reads() const
    {
        std::vector<card::ControlAddress> result;
        for (const auto& r : device.requests)
            if (r.code == card::IOCTL_MIXER_GET_CONTROL && r.in.size() >= sizeof(card::ControlRequest))
            {
                card::ControlRequest h;
                std::memcpy(&h, r.in.data(), sizeof(h));
                result.push_back({h.destination, h.source, h.control, h.channel});
            }
        return result;
    }

    size_t getRequests() const { return device.countRequests(card::IOCTL_MIXER_GET_CONTROL); }
};

} // namespace orva
