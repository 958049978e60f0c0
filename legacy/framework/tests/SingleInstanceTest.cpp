/*
 * Checks the single-instance guard within one process: a first claim holds a name, a second claim
 * on it gets null and triggers the first one's callback, and destroying the holder frees the name.
 */
#include "orva/legacy/framework/SingleInstance.h"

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
    fs::path folder =
        fs::temp_directory_path() /
        ("orva-instance-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToComeToTheFrontAndMustEnd)
{
    // Declared before the claim, so it is destroyed after it and the callback never meets a dead
    // promise.
    std::promise<void> activated;
    auto first = SingleInstance::claim(folder, "OMixer-test.socket", [&] { activated.set_value(); });
    ASSERT_NE(first, nullptr);

    bool secondAsked = false;
    auto second = SingleInstance::claim(folder, "OMixer-test.socket", [&] { secondAsked = true; });
    EXPECT_EQ(second, nullptr);
    // The callback may run on another thread, so the test waits for it, with a limit that turns a
    // lost activation into a failure instead of a hang.
    ASSERT_EQ(activated.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(secondAsked);

    // Another name is another program; once the first ends, its name is free again.
    EXPECT_NE(SingleInstance::claim(folder, "OMixerOptions-test.socket", [] {}), nullptr);
    first.reset();
    EXPECT_NE(SingleInstance::claim(folder, "OMixer-test.socket", [] {}), nullptr);
}

} // namespace
} // namespace orva::legacy
