// The saved scene of every adapter of every shipped machine is the same, byte for byte, as what a
// plain walk writes: one read at a time, each channel-count probe answered before the next read.

#include "SimulatedDriver.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/AdapterControlsScene.h"
#include "orva/scene/SceneFormat.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orva::scene
{
namespace
{

juce::String nameOf(std::string_view name)
{
    return juce::String(name.data(), name.size());
}

// Adds the control elements of one line or pair; `lazyOwner` gets the pair's element on its
// first answered read.
void plainControls(CMixerAPI& api, int adapter, uint16_t d, uint16_t s, uint32_t channels,
                   juce::XmlElement* parent, juce::XmlElement* lazyOwner)
{
    for (int x = 1; x <= card::CONTROL_MIXER_LOCK; ++x)
    {
        if (!card::isSceneWritable(x))
            continue;
        for (uint32_t k = 0; k < channels; ++k)
        {
            uint32_t value = 0;
            if (api.GetControl(adapter, card::pathControl(d, s, uint16_t(x), uint16_t(k)), value) != 0)
                continue;
            if (parent == nullptr)
                parent = lazyOwner->createNewChildElement(nameOf(card::lineName(s)));
            juce::XmlElement* control = parent->createNewChildElement(nameOf(card::controlName(x)));
            if (channels > 1)
                control->setAttribute(channelAttribute, int(k));
            control->setAttribute(valueAttribute, int(int32_t(value)));
        }
    }
}

juce::String plainWalk(CMixerAPI& api, int adapter)
{
    juce::XmlElement e(adapterTag);
    for (int d = card::firstSceneDestination; d <= card::lastSceneDestination; ++d)
    {
        uint32_t channels = 0;
        if (api.GetControl(adapter, card::lineControl(uint16_t(d), card::CONTROL_NUMCHANNELS), channels) != 0)
            continue;
        juce::XmlElement* line = e.createNewChildElement(nameOf(card::lineName(d)));
        plainControls(api, adapter, uint16_t(d), card::LINE_NO_SOURCE, channels, line, nullptr);
        for (int s = card::firstSceneSource; s <= card::lastSceneSource; ++s)
        {
            uint32_t pairChannels = 0;
            if (api.GetControl(adapter,
                               card::pathControl(uint16_t(d), uint16_t(s), card::CONTROL_NUMCHANNELS),
                               pairChannels) == 0)
                plainControls(api, adapter, uint16_t(d), uint16_t(s), pairChannels, nullptr, line);
        }
    }
    return e.toString();
}

TEST(PlainWalkTest, SavedScenesMatchThePlainWalkOnEveryMachine)
{
    int adaptersCompared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVA_MACHINES_DIR))
    {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        sim::SimulatedMachine machine(sim::testing::machineFromFile(entry.path().filename().string()));
        sim::testing::MachineOpener opener(machine);
        CMixerAPI api(opener);
        ASSERT_EQ(api.Open(), 0);
        for (int adapter = 0; adapter < card::maxAdapters; ++adapter)
        {
            if (api.GetDeviceID(adapter) == 0)
                continue;
            SCOPED_TRACE(adapter);
            juce::XmlElement saved(adapterTag);
            saveAdapterControls(api, adapter, saved);
            // The walk's own part: the same element without the identity attributes.
            juce::XmlElement walked(adapterTag);
            for (const juce::XmlElement* child : saved.getChildIterator())
                walked.addChildElement(new juce::XmlElement(*child));
            EXPECT_EQ(walked.toString(), plainWalk(api, adapter));
            ++adaptersCompared;
        }
    }
    EXPECT_GT(adaptersCompared, 0);
}

} // namespace
} // namespace orva::scene
