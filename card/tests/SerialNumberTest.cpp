#include "orva/card/SerialNumber.h"

#include <gtest/gtest.h>
#include <ios>

namespace orva::card
{
namespace
{

TEST(SerialNumber, PrintedForm)
{
    EXPECT_EQ(serialNumberText(serialWord(0x28, 6, 33, 456), true), "2806330456");
    EXPECT_EQ(serialNumberText(serialWord(0x30, 21, 2, 7), true), "3021020007");
    EXPECT_EQ(serialNumberText(0, true), "0000000000");
}

TEST(SerialNumber, BatchCorrection)
{
    // 904 too high: week 24 unit 1104 is the batch's week 24 unit 200.
    EXPECT_TRUE(isMisnumberedBatchSerial(0x24618450));
    EXPECT_EQ(serialNumberText(0x24618450, true), "2406245200");
    EXPECT_EQ(serialNumberText(0x24618450, false), "2406241104");
    const struct
    {
        uint32_t word;
        bool inBatch;
    } cases[] = {
        {serialWord(0x24, 6, 24, 101 + 904), true},   {serialWord(0x24, 6, 24, 100 + 904), false},
        {serialWord(0x24, 6, 24, 350 + 904), true},   {serialWord(0x24, 6, 24, 351 + 904), false},
        {serialWord(0x25, 6, 35, 250 + 904), true},   {serialWord(0x25, 7, 35, 250 + 904), false},
        {serialWord(0x24, 22, 24, 200 + 904), false}, {serialWord(0x28, 6, 24, 200 + 904), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isMisnumberedBatchSerial(c.word), c.inBatch) << std::hex << c.word;
}

TEST(SerialNumber, Revision)
{
    EXPECT_EQ(revisionText(0), " Rev: NC");
    EXPECT_EQ(revisionText(1), " Rev: A");
    EXPECT_EQ(revisionText(2), " Rev: B");
    EXPECT_EQ(revisionText(26), " Rev: Z");
    EXPECT_EQ(revisionText(300), " Rev: 300");
}

} // namespace
} // namespace orva::card
