#include "orva/platform/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orva::platform
{
namespace
{

bool isOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// A pipe's read end sees the end of the stream once every copy of its write end is closed.
class PipeEnds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        reader = UniqueFd(ends[0]);
        writer = ends[1];
    }

    bool writerClosed() const
    {
        char c;
        return ::read(reader.get(), &c, 1) == 0;
    }

    UniqueFd reader;
    int writer = -1;
};

TEST_F(PipeEnds, TheOwnerClosesItsDescriptorWhenItGoes)
{
    {
        const UniqueFd owner(writer);
        EXPECT_TRUE(owner.valid());
        EXPECT_EQ(owner.get(), writer);
        EXPECT_FALSE(writerClosed());
    }
    EXPECT_TRUE(writerClosed());
}

TEST_F(PipeEnds, AMoveHandsTheDescriptorOverAndClosesItOnce)
{
    UniqueFd first(writer);
    UniqueFd second(std::move(first));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), writer);
    first = UniqueFd(); // the moved-from owner closes nothing
    EXPECT_FALSE(writerClosed());

    // Assigning into an owner closes what it held before.
    int spare[2];
    ASSERT_EQ(::pipe2(spare, O_CLOEXEC), 0);
    UniqueFd other(spare[0]);
    other = std::move(second);
    EXPECT_FALSE(isOpen(spare[0]));
    EXPECT_EQ(other.get(), writer);
    EXPECT_FALSE(writerClosed());
    other.reset();
    EXPECT_TRUE(writerClosed());
    ::close(spare[1]);
}

TEST_F(PipeEnds, ReleaseGivesTheDescriptorUpOpenAndResettingToItselfKeepsIt)
{
    UniqueFd owner(writer);
    owner.reset(writer);
    EXPECT_TRUE(isOpen(writer));
    EXPECT_EQ(owner.release(), writer);
    EXPECT_FALSE(owner.valid());
    owner.reset();
    EXPECT_FALSE(writerClosed());
    ::close(writer);
    EXPECT_TRUE(writerClosed());
}

} // namespace
} // namespace orva::platform
