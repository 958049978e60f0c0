/*
 * Claims the same name twice in one folder and checks that the second claim returns null and
 * triggers the first holder's callback, and that a name is free once its holder is destroyed.
 */
#include "orva/legacy/framework/SingleInstance.h"

#include "ScratchFolder.h"

#include <chrono>
#include <future>
#include <gtest/gtest.h>

namespace orva::legacy
{
namespace
{
namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test
{
protected:
    const platform::testing::ScratchFolder scratch{"instance"};
    // Refers into scratch, so scratch has to be declared before it.
    const fs::path& folder = scratch.path();
};

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToComeToTheFrontAndMustEnd)
{
    std::promise<void> activated;
    auto first = SingleInstance::claim(folder, "OMixer-test.socket", [&] { activated.set_value(); });
    ASSERT_NE(first, nullptr);

    bool secondAsked = false;
    auto second = SingleInstance::claim(folder, "OMixer-test.socket", [&] { secondAsked = true; });
    EXPECT_EQ(second, nullptr);
    // The future bounds the wait to 30 seconds, so a callback that never comes fails the test.
    ASSERT_EQ(activated.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(secondAsked);

    // Another name is another program; once the first ends, its name is free again.
    EXPECT_NE(SingleInstance::claim(folder, "OMixerOptions-test.socket", [] {}), nullptr);
    first.reset();
    EXPECT_NE(SingleInstance::claim(folder, "OMixer-test.socket", [] {}), nullptr);
}

} // namespace
} // namespace orva::legacy
