/*
 * Builds the tool's command tree on a CLI11 app, parses the arguments into it and turns the
 * outcome into an exit code. parseAndRun owns the root app for one call, and a Command is only a
 * pointer into that tree, so neither it nor a copy may be used afterwards. Option methods bind
 * references that are written later, during parsing, so the variables must still be alive then.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

namespace orvactl
{

Command Command::subcommand(const std::string& name, const std::string& description)
{
    // The parent app owns the new subcommand; the returned Command just points at it.
    return Command(*app->add_subcommand(name, description));
}

Command& Command::requireSubcommand()
{
    app->require_subcommand(1);
    return *this;
}

Command& Command::argument(const std::string& name, std::string& into, const std::string& description)
{
    app->add_option(name, into, description)->required();
    return *this;
}

Command& Command::arguments(const std::string& name, std::vector<std::string>& into,
                            const std::string& description, size_t fewest, size_t most)
{
    // The word count is a range: with 4 and 5, three or six words are a parse error.
    app->add_option(name, into, description)->required()->expected(int(fewest), int(most));
    return *this;
}

Command& Command::option(const std::string& name, std::string& into, const std::string& description)
{
    app->add_option(name, into, description);
    return *this;
}

Command& Command::option(const std::string& name, double& into, const std::string& description)
{
    app->add_option(name, into, description);
    return *this;
}

Command& Command::option(const std::string& name, uint32_t& into, const std::string& description)
{
    app->add_option(name, into, description);
    return *this;
}

Command& Command::flag(const std::string& name, bool& into, const std::string& description)
{
    app->add_flag(name, into, description);
    return *this;
}

Command& Command::onRun(std::function<void()> action)
{
    app->callback(std::move(action));
    return *this;
}

std::optional<int> parseAndRun(const std::string& description, int argc, char** argv,
                               const std::function<void(Command&)>& describe, int badArgumentCode)
{
    CLI::App app{description};
    Command top(app);
    describe(top);
    try
    {
        // Actions given to onRun run inside this call, after their bound variables are filled.
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForAllHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        // Used for its printed message; CLI11's own code is dropped in favour of the caller's.
        app.exit(e);
        return badArgumentCode;
    }
    return std::nullopt;
}

} // namespace orvactl
