#include "orva/desktop/ComputerRestart.h"

#include <gtest/gtest.h>

namespace orva::desktop
{
namespace
{

TEST(ComputerRestart, TellsWhyNotOnlyWhenNoneStartedAndEndsOnlyWhenOneDid)
{
    struct Case
    {
        platform::RestartOutcome outcome;
        juce::String whyNot;
        bool programMustEnd;
    };
    const Case cases[] = {
        // A restart command ran: the program ends as a restart would end it.
        {{true, {}, true}, {}, true},
        // The system restarts and closes every program itself.
        {{true, {}, false}, {}, false},
        // A command that is missing or failed says why.
        {{false, "The restart command \"x\" failed (status 1).", false},
         "The restart command \"x\" failed (status 1).",
         false},
        // A refusal on Windows is silent.
        {{false, {}, false}, {}, false},
        {{false, "Grad \xc2\xb0", false}, juce::String::fromUTF8("Grad \xc2\xb0"), false},
    };
    for (const Case& c : cases)
    {
        const RestartReply reply = replyToRestart(c.outcome);
        EXPECT_EQ(reply.whyNot, c.whyNot) << c.outcome.message;
        EXPECT_EQ(reply.programMustEnd, c.programMustEnd) << c.outcome.message;
    }
}

#ifndef _WIN32
TEST(ComputerRestart, AStartedRestartShowsNoBoxAndEndsTheProgram)
{
    // No display here: a box would not return.
    setenv("ORVA_RESTART_COMMAND", "true", 1);
    EXPECT_TRUE(restartComputer("Caption", nullptr));
    unsetenv("ORVA_RESTART_COMMAND");
}
#endif

} // namespace
} // namespace orva::desktop
