/*
 * Lists the devices of a vector of cards and opens keys that work directly on the chosen card's
 * settings map. A key refers to its card, so a flag changed by a test takes effect at the next
 * open or write. Successful writes are counted on the card, which lets a test tell a rewrite of
 * the same value from no write.
 */
#pragma once

// An in-memory device list whose keys can be made to fail at each step.

#include "orva/platform/PciDeviceList.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orva::options::testing
{

struct FakeCard
{
    platform::PciDevice device;
    std::map<std::string, uint32_t> settings; // the "Settings" subkey's values
    bool hasSettingsSubkey = false;
    bool readOpenFails = false;
    bool writeOpenFails = false;
    bool createFails = false;
    bool setFails = false;
    int writes = 0;
};

class FakeDeviceList final : public platform::PciDeviceList
{
public:
    explicit FakeDeviceList(std::vector<FakeCard> cards) : cards(std::move(cards))
    {
        // The parameter of the same name has been moved from, so the loop must go through
        // this->cards.
        for (const FakeCard& c : this->cards)
            list.push_back(c.device);
    }

    const std::vector<platform::PciDevice>& devices() const override { return list; }

    std::unique_ptr<platform::DeviceKey> openHardwareKey(size_t index,
                                                         platform::DeviceKeyAccess access) override
    {
        if (index >= cards.size())
            return nullptr;
        FakeCard& card = cards[index];
        // Each access has its own flag, so a card can load normally and still refuse to open for
        // writing.
        if (access == platform::DeviceKeyAccess::Read ? card.readOpenFails : card.writeOpenFails)
            return nullptr;
        return std::make_unique<Key>(card);
    }

    // Must not grow while a key is open, because the key's reference into the vector could dangle.
    std::vector<FakeCard> cards;

private:
    class Key final : public platform::DeviceKey
    {
    public:
        explicit Key(FakeCard& card) : card(card) {}
        std::optional<uint32_t> readDword(const std::string& subkey, const std::string& name) const override
        {
            const auto it = card.settings.find(name);
            if (subkey != "Settings" || it == card.settings.end())
                return std::nullopt;
            return it->second;
        }
        WriteOutcome writeDword(const std::string& subkey, const std::string& name, uint32_t value) override
        {
            if (subkey != "Settings" || card.createFails)
                return WriteOutcome::SubkeyNotCreated;
            // Set before the setFails check: a failed value still leaves the subkey created, but
            // neither the settings nor the count change.
            card.hasSettingsSubkey = true;
            if (card.setFails)
                return WriteOutcome::ValueNotSet;
            card.settings[name] = value;
            ++card.writes;
            return WriteOutcome::Written;
        }

    private:
        FakeCard& card;
    };

    std::vector<platform::PciDevice> list;
};

inline FakeCard card(const std::string& hardwareId,
                     const std::string& location = "PCI bus 3, device 0, function 0", uint32_t slot = 0,
                     std::map<std::string, uint32_t> settings = {})
{
    FakeCard c;
    c.device = {hardwareId, location, slot, true};
    c.settings = std::move(settings);
    return c;
}

} // namespace orva::options::testing
