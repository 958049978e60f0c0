/*
 * Copies the controls of one card into XML and back. Saving reads in three batches: channel counts
 * of the destinations, channel counts of the destination and source pairs, then the controls
 * themselves, queued in groups that remember which element they fill. Restoring compares the
 * device ID, turns the elements into one ordered list of writes and sends it in a single call.
 * Both directions share the name tables and the scene-writable test, and both leave out single
 * entries they cannot use instead of failing.
 */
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

using namespace orva::card;
namespace
{

constexpr int firstSceneControl = 1;
constexpr int lastSceneControl = CONTROL_MIXER_LOCK;

// A string_view need not end in a null character, so the length is passed along.
juce::String nameOf(std::string_view name)
{
    return juce::String(name.data(), name.size());
}

// Saving reads every scene-writable control of every line and pair the card has; the channel-count
// probes decide which exist. Probes read nothing else and change nothing, so they go out ahead of
// the answers they depend on: every destination's probe in one batch, then every source probe of
// the destinations that answered, then the controls of every line and pair found, in the order a
// plain one-by-one walk reads them. Probes whose answer is not needed are dropped. The file is the
// same as the plain walk writes; the walk costs three batches instead of a round trip per probe.
class SceneSaveWalk
{
public:
    // Make a new walk for each run: `addresses` and `groups` are only appended to, and the API and
    // stats must outlive it.
    SceneSaveWalk(CMixerAPI& a, int ad, SceneWalkStats* s) : api(a), adapter(ad), stats(s) {}

    void run(juce::XmlElement& adapterElement)
    {
        std::vector<ControlAddress> probes;
        for (int d = firstSceneDestination; d <= lastSceneDestination; ++d)
            probes.push_back(lineControl(static_cast<uint16_t>(d), CONTROL_NUMCHANNELS));
        // Answer i belongs to destination firstSceneDestination + i, whether or not the probe
        // succeeded.
        const Answers lines = read(probes);

        probes.clear();
        for (int d = firstSceneDestination; d <= lastSceneDestination; ++d)
            if (lines.ok(size_t(d - firstSceneDestination)))
                for (int s = firstSceneSource; s <= lastSceneSource; ++s)
                    probes.push_back(
                        pathControl(static_cast<uint16_t>(d), static_cast<uint16_t>(s), CONTROL_NUMCHANNELS));
        // Holds answers only for destinations that exist, so it cannot be indexed by destination
        // number; the loop below has to visit the pairs in exactly this order.
        const Answers pairs = read(probes);

        // Running index into `pairs`. It moves on for a pair that failed too, but not for a
        // skipped destination. With S sources, if the first and third destinations exist and the
        // second does not, the third one's pairs start at index S.
        size_t pair = 0;
        for (int d = firstSceneDestination; d <= lastSceneDestination; ++d)
        {
            const size_t line = size_t(d - firstSceneDestination);
            if (!lines.ok(line))
                continue;
            const auto destination = static_cast<uint16_t>(d);
            // Made as soon as the destination answers its probe, so it stays in the file even if
            // none of its controls can be read. The pointer stays valid while siblings are added,
            // which the queued groups rely on.
            juce::XmlElement* destinationElement = adapterElement.createNewChildElement(nameOf(lineName(d)));
            // The line's own controls are queued before those of its sources, and this order
            // becomes the order of the elements in the file.
            queueControls(destination, LINE_NO_SOURCE, lines.values[line], destinationElement, nullptr);
            for (int s = firstSceneSource; s <= lastSceneSource; ++s, ++pair)
                if (pairs.ok(pair))
                    queueControls(destination, static_cast<uint16_t>(s), pairs.values[pair], nullptr,
                                  destinationElement);
        }
        const Answers controls = read(addresses);
        for (const Group& group : groups)
            writeGroup(group, controls);
    }

private:
    struct Answers
    {
        std::vector<int> results;
        std::vector<uint32_t> values;
        bool ok(size_t i) const { return results[i] == 0; }
    };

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

    // Results and values are parallel to `batch`. The statistics count single addresses, not
    // calls, so a batch of 40 adds 40.
    Answers read(const std::vector<ControlAddress>& batch)
    {
        Answers answers;
        answers.values.resize(batch.size());
        answers.results = api.GetControls(adapter, batch, answers.values);
        if (stats != nullptr)
            stats->requests += batch.size();
        return answers;
    }

    void queueControls(uint16_t destination, uint16_t source, uint32_t channels, juce::XmlElement* parent,
                       juce::XmlElement* lazyParentOwner)
    {
        // Channel numbers are 16 bits wide, so at most 65536 channels (0 to 65535) are queued
        // whatever count the card reports. The loop counter is 32 bits wide because a 16-bit one
        // would wrap before reaching that limit.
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
        // A count of zero channels queues no address, and then no group is kept.
        group.count = addresses.size() - group.first;
        if (group.count > 0)
            groups.push_back(group);
    }

    // Walks one group's slice of the third batch; `addresses` and `answers` share the index i. A
    // refused control leaves no element, and a source whose reads all failed gets no element
    // either.
    void writeGroup(const Group& group, const Answers& answers)
    {
        juce::XmlElement* parent = group.parent;
        for (size_t i = group.first; i < group.first + group.count; ++i)
        {
            if (!answers.ok(i))
                continue;
            if (parent == nullptr)
                parent = group.lazyParentOwner->createNewChildElement(nameOf(lineName(group.source)));
            juce::XmlElement* control =
                parent->createNewChildElement(nameOf(controlName(addresses[i].control)));
            // Left out for single-channel lines and pairs; reading the file back takes a missing
            // channel as 0.
            if (group.withChannel)
                control->setAttribute(channelAttribute, static_cast<int>(addresses[i].channel));
            // Stored as a signed number, so 0xFFFFFFFF is written as -1; readControlElement casts
            // it back to the same bits.
            control->setAttribute(valueAttribute, static_cast<int>(static_cast<int32_t>(answers.values[i])));
        }
    }

    CMixerAPI& api;
    int adapter;
    SceneWalkStats* stats;
    std::vector<ControlAddress> addresses;
    std::vector<Group> groups;
};

// Channel and value of a control element; false when the channel cannot address a channel.
bool readControlElement(const juce::XmlElement& element, uint16_t& channel, uint32_t& value)
{
    // Checked before narrowing: 65536 cast to 16 bits would become 0 and overwrite the first
    // channel.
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
    // An unknown name gives a negative id and is skipped. The writable test is repeated here
    // because the file may name controls that a save would not have put there.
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
    // On failure the buffer is emptied, so the Name attribute is still written, but blank.
    // Restoring does not look at it.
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
    // This comes before any write, so a rejected element leaves the card as it was. A missing
    // DeviceID reads as 0.
    if (deviceId != api.GetDeviceID(adapter) || deviceId == device_ids::vanta)
        return false;

    std::vector<CMixerAPI::ControlWrite> writes;
    // Must stay first in the list, ahead of the controls taken from the file, since the lock is to
    // be cleared before they are written.
    writes.push_back({adapterControl(CONTROL_MIXER_LOCK), 0});
    for (const juce::XmlElement* destinationElement : adapterElement.getChildIterator())
    {
        const int destination = lineId(destinationElement->getTagName().toStdString());
        if (destination < 0)
            continue;
        for (const juce::XmlElement* child : destinationElement->getChildIterator())
        {
            const std::string name = child->getTagName().toStdString();
            // A child is either a control of the destination itself or a source element holding
            // the controls of that pair. Control names are tried first; a name in neither table is
            // skipped with its contents.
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
    // True means that the element matched the card and its writes were sent, not that the card
    // took each of them.
    return true;
}

const juce::XmlElement* findAdapterElement(const juce::XmlElement& root, int adapter)
{
    // Compared as text, so "3" matches adapter 3 but "03" does not. The tag name plays no part,
    // and the first match wins.
    const juce::String card(adapter);
    for (const juce::XmlElement* child : root.getChildIterator())
        if (child->hasAttribute(cardAttribute) && child->getStringAttribute(cardAttribute) == card)
            return child;
    return nullptr;
}

} // namespace orva::scene
