#include "orva/desktop/QuitOnTerminate.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>

namespace orva::desktop
{
namespace
{

volatile std::sig_atomic_t interrupts = 0;

void countInterrupt(int)
{
    interrupts = interrupts + 1;
}

// JUCE's own quit sits on SIGINT; here a counter stands in for it.
TEST(QuitOnTerminate, TerminateTakesTheInterruptsPath)
{
    const auto previousInterrupt = std::signal(SIGINT, countInterrupt);
    quitOnTerminate();
    std::raise(SIGTERM);
    EXPECT_EQ(interrupts, 1);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, previousInterrupt);
}

} // namespace
} // namespace orva::desktop
#endif
