#include "orva/app/PollPacer.h"

#include <gtest/gtest.h>
#include <vector>

namespace orva::app
{
namespace
{

struct FrameRun
{
    const char* display; // a test name
    double frameMs;
    // Expected polls over one second of frames; the longest gap between two polls.
    int polls;
    uint32_t longestGapMs;
};

class PollPacerRates : public ::testing::TestWithParam<FrameRun>
{
};

TEST_P(PollPacerRates, PollsAbout62TimesASecondWithoutLongGaps)
{
    const FrameRun run = GetParam();
    const uint32_t start = 0xFFFFFE00u; // the run crosses the counter's wrap
    PollPacer pacer(start);
    std::vector<uint32_t> polls;
    for (int frame = 1; frame * run.frameMs <= 1000.0; ++frame)
    {
        const uint32_t now = start + static_cast<uint32_t>(frame * run.frameMs);
        if (pacer.takeFrame(now))
            polls.push_back(now);
    }
    EXPECT_NEAR(static_cast<double>(polls.size()), run.polls, 1.0) << run.display;
    uint32_t longest = polls.empty() ? 0 : polls.front() - start;
    for (size_t i = 1; i < polls.size(); ++i)
        longest = std::max(longest, polls[i] - polls[i - 1]);
    EXPECT_LE(longest, run.longestGapMs) << run.display;
}

INSTANTIATE_TEST_SUITE_P(Displays, PollPacerRates,
                         ::testing::Values(FrameRun{"NoRateReported100Hz", 10.0, 62, 20},
                                           FrameRun{"Display60Hz", 1000.0 / 60, 60, 17},
                                           FrameRun{"Display144Hz", 1000.0 / 144, 62, 21},
                                           FrameRun{"Display30Hz", 1000.0 / 30, 30, 34}),
                         [](const ::testing::TestParamInfo<FrameRun>& info) { return info.param.display; });

TEST(PollPacer, AfterAStallPollsOnceAndThenKeepsThePeriod)
{
    PollPacer pacer(1000);
    EXPECT_FALSE(pacer.takeFrame(1010));
    EXPECT_TRUE(pacer.takeFrame(1020));
    // The message loop was busy for half a second: one poll, not thirty to catch up.
    EXPECT_TRUE(pacer.takeFrame(1520));
    EXPECT_FALSE(pacer.takeFrame(1530));
    EXPECT_TRUE(pacer.takeFrame(1540));
}

} // namespace
} // namespace orva::app
