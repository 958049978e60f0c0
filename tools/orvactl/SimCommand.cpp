/*
 * Turns the words typed after "orvactl sim" into numeric requests for the simulated driver. The
 * add functions register the subcommands and bind their arguments to option objects that the run
 * handlers share. When a command runs, its handler converts each text to a 32-bit word, gathers
 * the words with collect and hands them to run, which sends them or sets the exit code. A
 * converter prints its own message and returns nothing on bad input, so one bad argument stops the
 * whole request before it is sent. The order of the words in a collect call is the order in which
 * they are sent, so it must match what the driver expects.
 */
#include "Arguments.h"
#include "Commands.h"
#include "Driver.h"
#include "orva/card/SimulationRequests.h"

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace orvactl
{
namespace
{

namespace requests = orva::card::simulation;

// The words of one request, or nothing after printing what is wrong.
using Words = std::vector<uint32_t>;

// Missing words mean that a converter has already printed the reason, so only the exit code is
// set. An empty list is different: it is a valid request without words and is sent. Bad input and
// a failed send end with different exit codes.
void run(Context& context, uint32_t code, const std::optional<Words>& words)
{
    if (!words)
    {
        context.exitCode = exitBadArgument;
        return;
    }
    if (!sendSimulationRequest(context, code, *words))
        context.exitCode = exitRefused;
}

// parseAdapter decides what is valid; this adds the message and widens the result to a request
// word.
std::optional<uint32_t> adapterWord(const std::string& text)
{
    const auto a = parseAdapter(text);
    if (!a)
        std::cerr << "orvactl: bad adapter \"" << text << "\" (0 to 7)\n";
    return a ? std::optional<uint32_t>(uint32_t(*a)) : std::nullopt;
}

// The maximum itself is allowed: with 15, the text "15" passes and "16" is refused with "(0 to
// 15)". Zero always passes, so a caller whose range starts at 1 has to check for it.
std::optional<uint32_t> numberWord(const std::string& text, uint32_t maximum, const char* what)
{
    const auto v = parseUnsigned(text, maximum);
    if (!v)
        std::cerr << "orvactl: bad " << what << " \"" << text << "\" (0 to " << maximum << ")\n";
    return v;
}

// The match is exact, including case, so "Play" is refused where "play" is a choice. The map gives
// the number sent for each word.
std::optional<uint32_t> choiceWord(const std::string& text, const std::map<std::string, uint32_t>& choices,
                                   const char* what)
{
    const auto it = choices.find(text);
    if (it != choices.end())
        return it->second;
    std::cerr << "orvactl: bad " << what << " \"" << text << "\"\n";
    return std::nullopt;
}

// All or nothing: the parts 2, nothing, 5 give nothing, not a shorter list whose later words would
// have moved up. The braced list is evaluated from left to right before the call, so every bad
// argument has printed its message by then, in order.
std::optional<Words> collect(std::initializer_list<std::optional<uint32_t>> parts)
{
    Words words;
    for (const auto& p : parts)
    {
        if (!p)
            return std::nullopt;
        words.push_back(*p);
    }
    return words;
}

// Shared by dropout and stream, so both send the same number for the same word.
std::optional<uint32_t> streamKindWord(const std::string& text)
{
    return choiceWord(text, {{"record", 0}, {"play", 1}}, "stream kind");
}

// A request of no words.
void addBareRequest(Command& sim, Context& context, const std::string& name, const std::string& description,
                    uint32_t code)
{
    // Words{} fills the optional with an empty list, so run sends the request; an empty optional
    // would count as a bad argument.
    sim.subcommand(name, description).onRun([&context, code] { run(context, code, Words{}); });
}

void addRestart(Command& sim, Context& context)
{
    addBareRequest(sim, context, "restart",
                   "Restart the simulated machine, applying the stored configuration words",
                   requests::restart);
}

void addInput(Command& sim, Context& context)
{
    // Adapter, source and kind stay text until the command runs, so that a message can quote what
    // was typed. The two levels are parsed as numbers and keep these defaults when their options
    // are left out.
    struct InputOptions
    {
        std::string adapter, source, kind;
        double level = -18.0;
        double movement = 3.0;
    };
    auto input = std::make_shared<InputOptions>();
    Command inputCommand = sim.subcommand("input", "Set what an input (a record source number) carries");
    inputCommand.argument("ADAPTER", input->adapter, "adapter 0-7");
    inputCommand.argument("SOURCE", input->source, "record source number");
    inputCommand.argument("KIND", input->kind, "tone, noise or silence");
    inputCommand.option("--level", input->level, "peak level in dB below full scale (-96 to 0)");
    inputCommand.option("--movement", input->movement, "slow swing in dB (0 to 20)");
    inputCommand.onRun(
        [&context, input]
        {
            // The checks only remember their result instead of returning, so a bad level, a bad
            // movement and a bad adapter are all reported in one run. A NaN fails the comparisons
            // and is refused as well.
            const bool levelOk = input->level >= -96.0 && input->level <= 0.0;
            const bool movementOk = input->movement >= 0.0 && input->movement <= 20.0;
            if (!levelOk)
                std::cerr << "orvactl: bad level " << input->level << " (-96 to 0 dB)\n";
            if (!movementOk)
                std::cerr << "orvactl: bad movement " << input->movement << " (0 to 20 dB)\n";
            // Levels travel in tenths of a dB. The default -18.0 becomes -180 and, as an unsigned
            // word, 4294967116; the step through int32_t keeps the sign in two's complement.
            // Movement is never negative when accepted, so 3.0 simply becomes 30.
            const auto level = static_cast<uint32_t>(static_cast<int32_t>(std::lround(input->level * 10)));
            const auto movement = static_cast<uint32_t>(std::lround(input->movement * 10));
            // The rounded values are passed on only if their range check succeeded; otherwise an
            // empty part makes collect drop the request.
            run(context, requests::setInput,
                collect({adapterWord(input->adapter), numberWord(input->source, 79, "source"),
                         choiceWord(input->kind, {{"silence", 0}, {"tone", 1}, {"noise", 2}}, "signal kind"),
                         levelOk ? std::optional<uint32_t>(level) : std::nullopt,
                         movementOk ? std::optional<uint32_t>(movement) : std::nullopt}));
        });
}

void addFailNext(Command& sim, Context& context)
{
    // The parser writes into this string and the handler reads it later, so both need it to
    // outlive this function.
    auto count = std::make_shared<std::string>();
    Command failNext = sim.subcommand("fail-next", "Make the next COUNT driver requests fail");
    failNext.argument("COUNT", *count, "number of requests");
    failNext.onRun([&context, count]
                   { run(context, requests::failNext, collect({numberWord(*count, 1000000, "count")})); });
}

void addFailControl(Command& sim, Context& context)
{
    struct FailControlOptions
    {
        std::string control;
        std::string adapter;
        bool off = false;
    };
    auto failControl = std::make_shared<FailControlOptions>();
    Command failControlCommand =
        sim.subcommand("fail-control", "Make every request for a control fail (or stop it with --off)");
    failControlCommand.argument("CONTROL", failControl->control, "control name or number");
    failControlCommand.option("--adapter", failControl->adapter, "only on this adapter (default: all)");
    failControlCommand.flag("--off", failControl->off, "stop failing the control");
    failControlCommand.onRun(
        [&context, failControl]
        {
            // An unknown control is reported here, but the handler goes on so that a bad adapter
            // is reported too.
            const auto control = parseControl(failControl->control);
            if (!control)
                std::cerr << "orvactl: unknown control \"" << failControl->control << "\"\n";
            // An empty text means that --adapter was not given and selects all adapters; only a
            // given text goes through the adapter check.
            const auto adapter = failControl->adapter.empty() ? std::optional<uint32_t>(requests::allAdapters)
                                                              : adapterWord(failControl->adapter);
            // The last word switches the fault: 1 starts it and 0 ends it. For CONTROL_VOLUME,
            // number 6, on adapter 0 the words are 0, 6, 1, and with --off they are 0, 6, 0.
            run(context, requests::failControl,
                collect({adapter, control ? std::optional<uint32_t>(*control) : std::nullopt,
                         uint32_t(failControl->off ? 0 : 1)}));
        });
}

void addVanish(Command& sim, Context& context)
{
    auto milliseconds = std::make_shared<std::string>();
    Command vanish = sim.subcommand("vanish", "Drop every connection and remove the device for MILLISECONDS");
    vanish.argument("MILLISECONDS", *milliseconds, "how long the device stays away (1 to 600000)");
    vanish.onRun(
        [&context, milliseconds]
        {
            // numberWord lets 0 through, but a duration starts at 1. Clearing the value makes
            // collect return nothing, so run sets the bad-argument code and sends nothing.
            auto ms = numberWord(*milliseconds, 600000, "duration");
            if (ms && *ms == 0)
            {
                std::cerr << "orvactl: bad duration \"0\" (1 to 600000)\n";
                ms.reset();
            }
            run(context, requests::vanish, collect({ms}));
        });
}

void addStoreFault(Command& sim, Context& context)
{
    struct StoreOptions
    {
        std::string adapter, fault;
    };
    auto store = std::make_shared<StoreOptions>();
    Command storeCommand = sim.subcommand("store-fault", "Make the adapter's stores stall or fail");
    storeCommand.argument("ADAPTER", store->adapter, "adapter 0-7");
    storeCommand.argument("FAULT", store->fault, "none, stall or error");
    storeCommand.onRun(
        [&context, store]
        {
            // A fault word outside the three choices never reaches the driver: "sometimes" ends
            // with the bad-argument code.
            run(context, requests::storeFault,
                collect(
                    {adapterWord(store->adapter),
                     choiceWord(store->fault, {{"none", 0}, {"stall", 1}, {"error", 2}}, "store fault")}));
        });
}

void addDropout(Command& sim, Context& context)
{
    struct DropoutOptions
    {
        std::string adapter, kind, pair;
    };
    auto dropout = std::make_shared<DropoutOptions>();
    Command dropoutCommand = sim.subcommand("dropout", "Count one dropout on a record or play pair");
    dropoutCommand.argument("ADAPTER", dropout->adapter, "adapter 0-7");
    dropoutCommand.argument("KIND", dropout->kind, "record or play");
    dropoutCommand.argument("PAIR", dropout->pair, "pair 0-15");
    dropoutCommand.onRun(
        [&context, dropout]
        {
            // The limit of 15 is the same for every adapter. Whether the chosen adapter has the
            // pair is for the driver to decide, so pair 9 on an adapter with four pairs is sent
            // and refused, while pair 16 is not sent at all.
            run(context, requests::dropout,
                collect({adapterWord(dropout->adapter), streamKindWord(dropout->kind),
                         numberWord(dropout->pair, 15, "pair")}));
        });
}

void addClearFaults(Command& sim, Context& context)
{
    addBareRequest(sim, context, "clear-faults", "Remove every injected fault", requests::clearFaults);
}

void addStream(Command& sim, Context& context)
{
    struct StreamOptions
    {
        std::string adapter, kind, pair, format;
    };
    auto stream = std::make_shared<StreamOptions>();
    Command streamCommand = sim.subcommand(
        "stream", "Run a stream of FORMAT (the CONTROL_SAMPLE_FORMAT word) on a pair; 0 stops it");
    streamCommand.argument("ADAPTER", stream->adapter, "adapter 0-7");
    streamCommand.argument("KIND", stream->kind, "record or play");
    streamCommand.argument("PAIR", stream->pair, "pair 0-15");
    streamCommand.argument("FORMAT", stream->format, "format word, e.g. 0x80218 for 24 bit stereo, lit");
    streamCommand.onRun(
        [&context, stream]
        {
            // The format may be written in hexadecimal and has no range check here; 0 is a valid
            // word, the one that stops the stream.
            const auto format = parseValue(stream->format);
            if (!format)
                std::cerr << "orvactl: bad format \"" << stream->format << "\"\n";
            run(context, requests::setStream,
                collect({adapterWord(stream->adapter), streamKindWord(stream->kind),
                         numberWord(stream->pair, 15, "pair"), format}));
        });
}

void addDigitalInput(Command& sim, Context& context)
{
    struct DigitalOptions
    {
        std::string adapter, input;
        uint32_t rate = 48000;
        bool unlocked = false;
    };
    auto digital = std::make_shared<DigitalOptions>();
    Command digitalCommand = sim.subcommand("digital-input", "Set what a digital input receives");
    digitalCommand.argument("ADAPTER", digital->adapter, "adapter 0-7");
    digitalCommand.argument("INPUT", digital->input, "digital input 1-8");
    digitalCommand.option("--rate", digital->rate, "sample rate in Hz, 0 for nothing connected");
    digitalCommand.flag("--unlocked", digital->unlocked, "the input does not lock");
    digitalCommand.onRun(
        [&context, digital]
        {
            // Digital inputs count from 1, so the upper limit is left to the parser and 0 is
            // refused separately, here for the message and again below for the word.
            const auto input = parseUnsigned(digital->input, 8);
            if (!input || *input == 0)
                std::cerr << "orvactl: bad digital input \"" << digital->input << "\" (1 to 8)\n";
            const bool rateOk = digital->rate <= 768000;
            if (!rateOk)
                std::cerr << "orvactl: bad rate " << digital->rate << "\n";
            // A rate of 0 means nothing is connected, so the input counts as unlocked even without
            // --unlocked. For adapter 0, input 4 and a rate of 96000 the words are 0, 4, 1, 96000.
            const bool locked = !digital->unlocked && digital->rate != 0;
            run(context, requests::setDigitalInput,
                collect({adapterWord(digital->adapter), input && *input != 0 ? input : std::nullopt,
                         uint32_t(locked ? 1 : 0),
                         rateOk ? std::optional<uint32_t>(digital->rate) : std::nullopt}));
        });
}

} // namespace

void addSimCommand(Command& app, Context& context)
{
    Command sim = app.subcommand("sim", "Steer the simulated driver: restart, signals, faults");
    sim.requireSubcommand();
    // In the order the help lists them.
    for (const auto add : {addRestart, addInput, addFailNext, addFailControl, addVanish, addStoreFault,
                           addDropout, addClearFaults, addStream, addDigitalInput})
        add(sim, context);
}

} // namespace orvactl
