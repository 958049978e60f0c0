/*
 * Holds the threshold tables and labels of the meter scales and the choice of the one in use.
 * Thresholds are searched from index 0, the loudest, and the first one a level reaches is the top
 * of its bar. VUSetScale picks a scale by its range, and currentMeterScale hands out that pick,
 * which is shared by all callers rather than kept per meter.
 */
#include "orva/legacy/controls/MeterScale.h"

namespace orva::legacy
{

// Six entries on, the value is about half: 524287, 262144, 131072. A level of 1000 misses 1024 at
// index 54 and reaches 912 at index 55.
const std::array<uint32_t, meterSegments> gnLogValues70 = {
    524287, 467088, 416128, 370728, 330281, 294247, 262144, 233544, 208064, 185364, 165140, 147123,
    131072, 116772, 104032, 92682,  82570,  73562,  65536,  58386,  52016,  46341,  41285,  36781,
    32768,  29193,  26008,  23170,  20643,  18390,  16384,  14596,  13004,  11585,  10321,  9195,
    8192,   7298,   6502,   5793,   5161,   4598,   4096,   3649,   3251,   2896,   2580,   2299,
    2048,   1825,   1625,   1448,   1290,   1149,   1024,   912,    813,    724,    645,    575,
    512,    456,    406,    362,    323,    287,    256,    228,    203,    181};

// These are compared with the level after a shift by 3 bits: 524287 becomes 65535 and reaches the
// first entry, while a level below 8 becomes 0 and lights nothing.
const std::array<uint32_t, meterSegments> gnLogValues96 = {
    65533, 63677, 61870, 60115, 58409, 56752, 55142, 53577, 52057, 50097, 48211, 46396, 45080, 43801,
    42558, 41350, 38295, 35466, 32846, 31008, 29274, 27636, 26090, 24163, 22378, 20724, 19565, 18471,
    17437, 16462, 15246, 14119, 13076, 12345, 11654, 11002, 10387, 9619,  8909,  8250,  7789,  7353,
    6942,  6554,  5841,  5206,  4640,  4256,  3904,  3581,  3285,  2927,  2609,  2325,  2072,  1554,
    1165,  874,   655,   369,   207,   117,   66,    30,    14,    7,     4,     3,     2,     1};

const std::array<uint32_t, meterSegments> gnLogValues114 = {
    524287, 467272, 428618, 393161, 371167, 340463, 312299, 286464, 262144, 208723, 165794, 131072,
    110808, 93233,  78446,  65536,  52429,  41646,  32768,  27834,  23419,  19705,  16384,  13170,
    10461,  8192,   6991,   5883,   4950,   4096,   3308,   2628,   2048,   1756,   1478,   1243,
    1024,   831,    660,    512,    441,    371,    312,    256,    209,    166,    128,    111,
    93,     78,     64,     56,     47,     39,     32,     28,     23,     20,     21,     18,
    15,     13,     12,     11,     10,     9,      8,      7,      6,      5};

namespace
{

std::array<uint32_t, meterSegments> decibelThresholds()
{
    // Four segments each for 15 down to 11, then five each for 10 down to 1.
    std::array<uint32_t, meterSegments> table{};
    // Five values times four and ten times five fill the 70 entries exactly; larger counts would
    // run past the end.
    int segment = 0;
    for (uint32_t value = 15; value >= 11; --value)
        for (int i = 0; i < 4; ++i)
            table[static_cast<size_t>(segment++)] = value;
    for (uint32_t value = 10; value >= 1; --value)
        for (int i = 0; i < 5; ++i)
            table[static_cast<size_t>(segment++)] = value;
    return table;
}

constexpr int labels70[] = {16,  12,  9,   6,   3,   0,   -3,  -6,  -9,  -12,
                            -16, -19, -23, -26, -30, -33, -37, -40, -48, -54};
constexpr int labels96[] = {0,   -1,  -2,  -3,  -4,  -6,  -8,  -10, -12, -14,
                            -16, -18, -20, -23, -26, -30, -40, -60, -80, -96};
constexpr int labels114[] = {0,   -3,  -6,  -12, -18, -24, -30, -36, -42,  -48,
                             -54, -60, -66, -72, -78, -84, -88, -94, -100, -114};
constexpr int labelsDecibel[] = {0, -1, -2, -3, -4, -6, -8, -10, -12, -14, -16, -18, -20, -23, -26, -40};

// In the first row 9 and 16 make segments 0 to 9 red, 10 to 16 yellow and the rest green. The last
// row needs only the address of ghLogValuesdB, so that table may be defined further down.
const MeterScale scales[] = {
    {70, &gnLogValues70, labels70, 20, 9, 16, 0, false},
    {96, &gnLogValues96, labels96, 20, 16, 23, 3, false},
    {114, &gnLogValues114, labels114, 20, 9, 14, 0, false},
    {40, &ghLogValuesdB, labelsDecibel, 16, 16, 23, 0, true},
};

// The 114 range is in force until VUSetScale chooses another.
const MeterScale* selectedScale = &scales[2];

} // namespace

const std::array<uint32_t, meterSegments> ghLogValuesdB = decibelThresholds();

const MeterScale* meterScaleForRange(int range)
{
    for (const MeterScale& scale : scales)
        if (scale.range == range)
            return &scale;
    return nullptr;
}

const MeterScale& currentMeterScale()
{
    // A reference kept across a VUSetScale call stays valid but goes on naming the earlier scale.
    return *selectedScale;
}

bool VUSetScale(int range)
{
    const MeterScale* scale = meterScaleForRange(range);
    if (scale == nullptr)
        return false;
    selectedScale = scale;
    return true;
}

} // namespace orva::legacy
