/*
 * Splits a command line at spaces, tabs and line breaks; runs of them yield no empty arguments,
 * and quotes are ordinary characters.
 */
#include "orva/platform/SystemRestart.h"

namespace orva::platform
{

std::vector<std::string> splitCommandLine(const std::string& command)
{
    std::vector<std::string> arguments;
    std::string current;
    for (char c : command)
    {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            if (!current.empty())
                arguments.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is emptied before reuse.
            current.clear();
        }
        else
        {
            current += c;
        }
    }
    if (!current.empty())
        arguments.push_back(std::move(current));
    return arguments;
}

} // namespace orva::platform
