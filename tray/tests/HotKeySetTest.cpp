/*
 * Fixes the stored form of a hot-key set and the numbering of its hot keys. Encoding and decoding
 * are compared with a hand-written record, so a mistake made the same way in both directions would
 * still show. The identifiers are checked in both directions too, along with numbers just outside
 * the valid groups.
 */
#include "orva/tray/HotKeySet.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace orva::tray;

// The bytes of the mixer number and the reserved bytes all differ, so a swapped order or a shifted
// field changes the record.
HotKeySet sampleSet()
{
    HotKeySet set;
    set.active = 1;
    set.reserved = {0xA1, 0xB2, 0xC3};
    set.mixer = 0x04030201;
    set.channels = 0x8001;
    set.key = {0x70, 0x26, 0x28, 0xAD};
    set.modifiers = {modifierAlt, modifierCtrl, modifierShift, modifierAlt | modifierCtrl | modifierShift};
    return set;
}

TEST(HotKeySetTest, RecordLayoutIsLittleEndianByteForByte)
{
    const HotKeySetRecord expected = {
        0x01, 0xA1, 0xB2, 0xC3,                                               // active, reserved
        0x01, 0x02, 0x03, 0x04,                                               // mixer
        0x01, 0x80, 0x00, 0x00,                                               // channels
        0x70, 0,    0,    0,    0x26, 0, 0, 0, 0x28, 0, 0, 0, 0xAD, 0, 0, 0,  // keys
        0x01, 0,    0,    0,    0x02, 0, 0, 0, 0x04, 0, 0, 0, 0x07, 0, 0, 0}; // modifiers
    EXPECT_EQ(encodeHotKeySet(sampleSet()), expected);
    EXPECT_EQ(decodeHotKeySet(expected), sampleSet());
}

TEST(HotKeySetTest, ShortValueFillsTheStartOfAZeroedRecordAndALongOneDoesNotFit)
{
    // The fifth byte is the low byte of the mixer field, which starts at offset 4, so the mixer
    // becomes 2. Whatever the value does not cover stays zero.
    const std::vector<uint8_t> shortValue = {1, 0, 0, 0, 2};
    const auto set = decodeHotKeySet(shortValue);
    ASSERT_TRUE(set.has_value());
    EXPECT_EQ(set->active, 1);
    EXPECT_EQ(set->mixer, 2u);
    EXPECT_EQ(set->channels, 0u);
    EXPECT_EQ(set->key, (std::array<uint32_t, 4>{}));

    EXPECT_EQ(decodeHotKeySet(std::vector<uint8_t>{}), HotKeySet{});
    // A full record has 44 bytes; one more is enough for the value to be refused instead of cut
    // short.
    EXPECT_FALSE(decodeHotKeySet(std::vector<uint8_t>(45, 1)).has_value());
}

TEST(HotKeySetTest, IdentifiersMapToSetAndFunctionBothWays)
{
    // An id is 1018 plus 100 for each set plus the function, both counted from 0: set 2 with
    // function 3 gives 1018 + 200 + 3 = 1221.
    const int ids[4][4] = {{1018, 1019, 1020, 1021},
                           {1118, 1119, 1120, 1121},
                           {1218, 1219, 1220, 1221},
                           {1318, 1319, 1320, 1321}};
    for (int s = 0; s < 4; ++s)
        for (int f = 0; f < 4; ++f)
        {
            const int id = ids[s][f];
            EXPECT_EQ(hotKeyId(s, f), id);
            EXPECT_EQ(setOfHotKeyId(id), s);
            EXPECT_EQ(functionOfHotKeyId(id), f);
            EXPECT_TRUE(isHotKeyId(id));
        }
    for (const int other : {0, 999, 1000, 1017, 1022, 1117, 1322, 1418, 40001})
        EXPECT_FALSE(isHotKeyId(other)) << other;
}

} // namespace
