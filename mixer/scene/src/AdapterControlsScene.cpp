#include "orva/scene/AdapterControlsScene.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/SceneFormat.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orva::scene
{
namespace
{

constexpr int firstSceneControl = 1;
constexpr int lastSceneControl = CONTROL_MIXER_LOCK;

juce::String nameOf(std::string_view name)
{
    return juce::String(name.data(), name.size());
}

// Saving is a long chain of reads in which only the channel-count probes decide what comes next.
// The reads that follow a probe are sent together with the next probe, so the driver sees exactly
// the requests of a plain one-by-one walk, in the same order, with one round trip per probe.
class SceneSaveWalk
{
public:
    SceneSaveWalk(CMixerAPI& a, int ad, SceneWalkStats* s) : api(a), adapter(ad), stats(s) {}

    void run(juce::XmlElement& adapterElement)
    {
        for (int d = firstSceneDestination; d <= lastSceneDestination; ++d)
        {
            const auto destination = static_cast<uint16_t>(d);
            uint32_t channels = 0;
            if (!probe(lineControl(destination, CONTROL_NUMCHANNELS), channels))
                continue;
            juce::XmlElement* destinationElement = adapterElement.createNewChildElement(nameOf(lineName(d)));
            queueControls(destination, LINE_NO_SOURCE, channels, destinationElement, nullptr);
            for (int s = firstSceneSource; s <= lastSceneSource; ++s)
            {
                const auto source = static_cast<uint16_t>(s);
                uint32_t pairChannels = 0;
                if (!probe(pathControl(destination, source, CONTROL_NUMCHANNELS), pairChannels))
                    continue;
                queueControls(destination, source, pairChannels, nullptr, destinationElement);
            }
        }
        flush(nullptr, nullptr);
    }

private:
    // Where the answers of a queued group of reads go: straight under `parent`, or under an element
    // for the source that is made on the first successful read of the pair.
    struct Group
    {
        juce::XmlElement* parent = nullptr;
        juce::XmlElement* lazyParentOwner = nullptr;
        uint16_t source = LINE_NO_SOURCE;
        bool withChannel = false;
        size_t first = 0;
        size_t count = 0;
    };

    void queueControls(uint16_t destination, uint16_t source, uint32_t channels, juce::XmlElement* parent,
                       juce::XmlElement* lazyParentOwner)
    {
        const uint32_t channelLimit = std::min<uint32_t>(channels, std::numeric_limits<uint16_t>::max() + 1u);
        Group group{parent, lazyParentOwner, source, channels > 1, addresses.size(), 0};
        for (int x = firstSceneControl; x <= lastSceneControl; ++x)
        {
            if (!isSceneWritable(x))
                continue;
            for (uint32_t k = 0; k < channelLimit; ++k)
                addresses.push_back(
                    pathControl(destination, source, static_cast<uint16_t>(x), static_cast<uint16_t>(k)));
        }
        group.count = addresses.size() - group.first;
        if (group.count > 0)
            groups.push_back(group);
    }

    bool probe(const ControlAddress& address, uint32_t& value)
    {
        bool ok = false;
        flush(&address, &ok);
        value = probeValue;
        return ok;
    }

    // Sends the queued reads, and the probe when one is given, in one pipelined batch.
    void flush(const ControlAddress* probeAddress, bool* probeOk)
    {
        if (probeAddress != nullptr)
            addresses.push_back(*probeAddress);
        if (addresses.empty())
            return;
        values.resize(addresses.size());
        const std::vector<int> results = api.GetControls(adapter, addresses, values);
        if (stats != nullptr)
            stats->requests += addresses.size();
        for (const Group& group : groups)
            writeGroup(group, results);
        if (probeAddress != nullptr)
        {
            *probeOk = results.back() == 0;
            probeValue = values.back();
        }
        addresses.clear();
        groups.clear();
    }

    void writeGroup(const Group& group, const std::vector<int>& results)
    {
        juce::XmlElement* parent = group.parent;
        for (size_t i = group.first; i < group.first + group.count; ++i)
        {
            if (results[i] != 0)
                continue;
            if (parent == nullptr)
                parent = group.lazyParentOwner->createNewChildElement(nameOf(lineName(group.source)));
            juce::XmlElement* control =
                parent->createNewChildElement(nameOf(controlName(addresses[i].control)));
            if (group.withChannel)
                control->setAttribute(channelAttribute, static_cast<int>(addresses[i].channel));
            control->setAttribute(valueAttribute, static_cast<int>(static_cast<int32_t>(values[i])));
        }
    }

    CMixerAPI& api;
    int adapter;
    SceneWalkStats* stats;
    std::vector<ControlAddress> addresses;
    std::vector<uint32_t> values;
    std::vector<Group> groups;
    uint32_t probeValue = 0;
};

// Channel and value of a control element; false when the channel cannot address a channel.
bool readControlElement(const juce::XmlElement& element, uint16_t& channel, uint32_t& value)
{
    const int channelNumber = element.getIntAttribute(channelAttribute, 0);
    if (channelNumber < 0 || channelNumber > std::numeric_limits<uint16_t>::max())
        return false;
    channel = static_cast<uint16_t>(channelNumber);
    value = static_cast<uint32_t>(element.getIntAttribute(valueAttribute, 0));
    return true;
}

void collectWrite(std::vector<CMixerAPI::ControlWrite>& writes, uint16_t destination, uint16_t source,
                  const juce::XmlElement& element)
{
    const int control = controlId(element.getTagName().toStdString());
    if (control < 0 || !isSceneWritable(control))
        return;
    uint16_t channel = 0;
    uint32_t value = 0;
    if (readControlElement(element, channel, value))
        writes.push_back({pathControl(destination, source, static_cast<uint16_t>(control), channel), value});
}

} // namespace

void saveAdapterControls(CMixerAPI& api, int adapter, juce::XmlElement& adapterElement, SceneWalkStats* stats)
{
    char label[256] = {};
    if (api.GetAdapterName(adapter, label, sizeof(label)) != 0)
        label[0] = '\0';
    adapterElement.setAttribute(cardAttribute, adapter);
    adapterElement.setAttribute(deviceIdAttribute, static_cast<int>(api.GetDeviceID(adapter)));
    adapterElement.setAttribute(nameAttribute, juce::String(label));
    SceneSaveWalk(api, adapter, stats).run(adapterElement);
}

bool restoreAdapterControls(CMixerAPI& api, int adapter, const juce::XmlElement& adapterElement,
                            SceneWalkStats* stats)
{
    const int deviceId = adapterElement.getIntAttribute(deviceIdAttribute, 0);
    if (deviceId != api.GetDeviceID(adapter) || deviceId == device_ids::vanta)
        return false;

    std::vector<CMixerAPI::ControlWrite> writes;
    writes.push_back({adapterControl(CONTROL_MIXER_LOCK), 0});
    for (const juce::XmlElement* destinationElement : adapterElement.getChildIterator())
    {
        const int destination = lineId(destinationElement->getTagName().toStdString());
        if (destination < 0)
            continue;
        for (const juce::XmlElement* child : destinationElement->getChildIterator())
        {
            const std::string name = child->getTagName().toStdString();
            if (controlId(name) >= 0)
            {
                collectWrite(writes, static_cast<uint16_t>(destination), LINE_NO_SOURCE, *child);
            }
            else if (const int source = lineId(name); source >= 0)
            {
                for (const juce::XmlElement* control : child->getChildIterator())
                    if (controlId(control->getTagName().toStdString()) >= 0)
                        collectWrite(writes, static_cast<uint16_t>(destination),
                                     static_cast<uint16_t>(source), *control);
            }
        }
    }
    api.SetControls(adapter, writes);
    if (stats != nullptr)
        stats->requests += writes.size();
    return true;
}

const juce::XmlElement* findAdapterElement(const juce::XmlElement& root, int adapter)
{
    const juce::String card(adapter);
    for (const juce::XmlElement* child : root.getChildIterator())
        if (child->hasAttribute(cardAttribute) && child->getStringAttribute(cardAttribute) == card)
            return child;
    return nullptr;
}

} // namespace orva::scene
