#include "orva/legacy/framework/SingleInstance.h"

#include <cstring>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::legacy
{
namespace
{
namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test
{
protected:
    fs::path folder = fs::temp_directory_path() / ("orva-instance-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToComeToTheFrontAndMustEnd)
{
    std::promise<void> activated;
    auto first = SingleInstance::claim(folder, "OMixer-test.socket", [&] { activated.set_value(); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fs::status(first->socketPath()).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    bool secondAsked = false;
    auto second = SingleInstance::claim(folder, "OMixer-test.socket", [&] { secondAsked = true; });
    EXPECT_EQ(second, nullptr);
    activated.get_future().get();
    EXPECT_FALSE(secondAsked);

    // Once the first ends, the name is free again.
    first.reset();
    EXPECT_FALSE(fs::exists(folder / "OMixer-test.socket"));
    EXPECT_NE(SingleInstance::claim(folder, "OMixer-test.socket", [] {}), nullptr);
}

TEST_F(SingleInstanceTest, ASocketLeftByACopyThatDiedIsTakenOver)
{
    // A bound socket nobody listens on, as a crashed copy leaves it.
    const fs::path path = folder / "OMixer-stale.socket";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    auto claimed = SingleInstance::claim(folder, "OMixer-stale.socket", [] {});
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(SingleInstance::claim(folder, "OMixer-stale.socket", [] {}), nullptr);
}

TEST(SingleInstanceNameTest, EachDisplayHasItsOwnName)
{
    ::setenv("DISPLAY", ":7", 1);
    EXPECT_EQ(SingleInstance::nameForDisplay("OMixer"), "OMixer-_7.socket");
    ::unsetenv("DISPLAY");
    EXPECT_EQ(SingleInstance::nameForDisplay("OMixer"), "OMixer.socket");
}

} // namespace
} // namespace orva::legacy
