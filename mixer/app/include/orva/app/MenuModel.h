#pragma once

// What the two menus hold, built afresh from the current adapter each time a menu opens. The
// window turns it into popup menus; ticks and enabled states come from the commands.

#include <string>
#include <vector>

namespace orva
{
class CMixerAPI;
}

namespace orva::app
{

struct MenuItem
{
    enum class Kind
    {
        command,
        separator,
        header, // the picture above the Zephra items
        subMenu,
    };

    Kind kind = Kind::command;
    int commandId = 0;
    std::string name; // sub-menus only
    std::vector<MenuItem> items;
};

inline constexpr const char* menuNames[] = {"Mixer", "Settings"};

std::vector<MenuItem> mixerMenu();
std::vector<MenuItem> settingsMenu(CMixerAPI& api, int adapter);

} // namespace orva::app
