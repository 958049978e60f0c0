/*
 * Builds a socket name per display: for program "app", DISPLAY ":0" gives "app-_0.socket", and an
 * unset or empty one "app.socket".
 */
#include "orva/legacy/framework/SingleInstance.h"

#include <cstdlib>

namespace orva::legacy
{

std::string SingleInstance::nameForDisplay(const std::string& program)
{
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    for (char& c : display)
        if (c == '/' || c == ':')
            c = '_';
    return program + (display.empty() ? "" : "-" + display) + ".socket";
}

} // namespace orva::legacy
