/*
 * Checks the socket file behind a claim on POSIX systems: its permissions, its removal on release,
 * and the takeover of one left behind. A last test covers how the DISPLAY variable enters the
 * socket name.
 */
#include "ScratchFolder.h"
#include "orva/legacy/framework/SingleInstance.h"
#include "orva/platform/UniqueFd.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orva::legacy
{
namespace
{
namespace fs = std::filesystem;

class PosixSingleInstanceTest : public ::testing::Test
{
protected:
    const platform::testing::ScratchFolder scratch{"instance"};
    const fs::path& folder = scratch.path();
};

TEST_F(PosixSingleInstanceTest, TheSocketIsTheOwnersAloneAndGoesWithTheCopy)
{
    auto first = SingleInstance::claim(folder, "OMixer-test.socket", [] {});
    ASSERT_NE(first, nullptr);
    const fs::path socket = folder / "OMixer-test.socket";
    // The mask keeps the group and others bits, so the owner's permissions are free to vary.
    EXPECT_EQ(fs::status(socket).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    first.reset();
    EXPECT_FALSE(fs::exists(socket));
}

TEST_F(PosixSingleInstanceTest, ASocketLeftByACopyThatDiedIsTakenOver)
{
    // A bound socket nobody listens on, as a crashed copy leaves it.
    const fs::path path = folder / "OMixer-stale.socket";
    {
        // Closing the descriptor at the end of the block leaves the bound path in the file system,
        // which is the leftover the claim has to deal with.
        const platform::UniqueFd fd(socket(AF_UNIX, SOCK_STREAM, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    auto claimed = SingleInstance::claim(folder, "OMixer-stale.socket", [] {});
    ASSERT_NE(claimed, nullptr);
    EXPECT_EQ(SingleInstance::claim(folder, "OMixer-stale.socket", [] {}), nullptr);
}

TEST(SingleInstanceNameTest, EachDisplayHasItsOwnName)
{
    ::setenv("DISPLAY", ":7", 1);
    // The colon becomes an underscore, and without DISPLAY the name has no suffix.
    EXPECT_EQ(SingleInstance::nameForDisplay("OMixer"), "OMixer-_7.socket");
    ::unsetenv("DISPLAY");
    EXPECT_EQ(SingleInstance::nameForDisplay("OMixer"), "OMixer.socket");
}

} // namespace
} // namespace orva::legacy
