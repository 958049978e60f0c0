#pragma once

// How a command describes its words, options and action. Only CommandLine.cpp sees the parsing
// library, so the library is compiled once rather than in every command's file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CLI
{
class App;
}

namespace orvactl
{

class Command
{
public:
    explicit Command(CLI::App& app) : app(&app) {}

    Command subcommand(const std::string& name, const std::string& description);
    // One of the subcommands must be given.
    Command& requireSubcommand();

    // A required word.
    Command& argument(const std::string& name, std::string& into, const std::string& description);
    // Between `fewest` and `most` required words.
    Command& arguments(const std::string& name, std::vector<std::string>& into,
                       const std::string& description, size_t fewest, size_t most);
    // An optional --option VALUE; `into` keeps its value when the option is absent.
    Command& option(const std::string& name, std::string& into, const std::string& description);
    Command& option(const std::string& name, double& into, const std::string& description);
    Command& option(const std::string& name, uint32_t& into, const std::string& description);
    Command& flag(const std::string& name, bool& into, const std::string& description);

    // Runs once the whole command line has been parsed.
    Command& onRun(std::function<void()> action);

private:
    CLI::App* app;
};

// Builds the tool's command line with `describe`, parses the arguments and runs the chosen
// command. Gives nothing once a command has run; after a help request 0, after a parse error (its
// message printed) `badArgumentCode`.
std::optional<int> parseAndRun(const std::string& description, int argc, char** argv,
                               const std::function<void(Command&)>& describe, int badArgumentCode);

} // namespace orvactl
