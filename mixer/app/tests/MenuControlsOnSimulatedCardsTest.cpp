/*
 * Builds the settings menu for each served adapter of several simulated machines and tries out its
 * control commands on the card. Every command goes through the same steps: read the control, write
 * the item's value, read it back and restore the old value. Failures are reported with the machine
 * file, adapter and command, and the loop carries on.
 */
#include "SimulatedDriver.h"
#include "orva/app/MenuModel.h"
#include "orva/app/MixerCommands.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/ServedAdapters.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

// Walks sub-menus to any depth and appends their command IDs in menu order. Separators and headers
// add nothing.
void collectCommands(const std::vector<MenuItem>& items, std::vector<int>& ids)
{
    for (const MenuItem& item : items)
    {
        if (item.kind == MenuItem::Kind::command)
            ids.push_back(item.commandId);
        else if (item.kind == MenuItem::Kind::subMenu)
            collectCommands(item.items, ids);
    }
}

// Every item the settings menu offers for a card the mixer serves (a tab of its own) is a control
// that card has, with the item's value inside its range.
TEST(MenuControlsOnSimulatedCards, EveryOfferedItemIsTakenByTheCard)
{
    for (const char* file : {"default.json", "legacy.json", "tessel-e-firmware-8.json"})
    {
        sim::SimulatedMachine machine(sim::testing::machineFromFile(file));
        sim::testing::MachineOpener opener(machine);
        CMixerAPI api(opener);
        ASSERT_EQ(api.Open(), 0) << file;
        for (const scene::ServedAdapter& served : scene::servedAdapters(api, true))
        {
            const int adapter = served.adapter;
            std::vector<int> ids;
            collectCommands(settingsMenu(api, adapter), ids);
            for (const int id : ids)
            {
                const std::optional<ControlCommand> command = controlCommand(id);
                // Commands that don't stand for a control have nothing to write to the card.
                if (!command)
                    continue;
                const card::ControlAddress address = card::lineControl(command->line, command->control);
                uint32_t before = 0;
                // A control that can't be read is reported once and skipped, since there would be
                // no old value to toggle or restore.
                if (api.GetControl(adapter, address, before) != 0)
                {
                    ADD_FAILURE() << file << " adapter " << adapter << ": no control for command " << std::hex
                                  << id;
                    continue;
                }
                // A toggle has no value of its own, so the opposite of the current one is written:
                // 0 becomes 1, and anything else becomes 0.
                const uint32_t value = command->toggle ? (before != 0 ? 0u : 1u) : command->value;
                EXPECT_EQ(api.SetControl(adapter, address, value), 0)
                    << file << " adapter " << adapter << " command " << std::hex << id << " value "
                    << std::dec << value;
                EXPECT_EQ(api.GetValue(adapter, address), value)
                    << file << " adapter " << adapter << " command " << std::hex << id;
                // Puts the old value back so that one command's setting doesn't affect the tests
                // of those after it.
                api.SetControl(adapter, address, before);
            }
        }
    }
}

} // namespace
} // namespace orva::app
