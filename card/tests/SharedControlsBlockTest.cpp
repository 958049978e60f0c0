#include "orva/card/SharedControlsBlock.h"

#include <gtest/gtest.h>

namespace orva::card
{
namespace
{

uint32_t wordAt(const SharedControlsBlock& b, size_t offset)
{
    uint32_t v;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
}

// Each setter must land at the offset the driver uses, and the getter must read it back.
TEST(SharedControlsBlock, EveryFieldLandsAtItsOffset)
{
    struct Field
    {
        size_t offset;
        void (*set)(SharedControlsBlock&, uint32_t);
        uint32_t (*get)(const SharedControlsBlock&);
    };
    using B = SharedControlsBlock;
    const Field fields[] = {
        {12, [](B& b, uint32_t v) { b.setRecordMeter(0, v); }, [](const B& b) { return b.recordMeter(0); }},
        {136, [](B& b, uint32_t v) { b.setRecordMeter(31, v); },
         [](const B& b) { return b.recordMeter(31); }},
        {140, [](B& b, uint32_t v) { b.setPlayMeter(0, v); }, [](const B& b) { return b.playMeter(0); }},
        {268, [](B& b, uint32_t v) { b.setOutputMeter(0, v); }, [](const B& b) { return b.outputMeter(0); }},
        {396, [](B& b, uint32_t v) { b.setLtcInPosition(v); }, [](const B& b) { return b.ltcInPosition(); }},
        {408, [](B& b, uint32_t v) { b.setOLink2AdatPosition(v); },
         [](const B& b) { return b.olink2AdatPosition(); }},
        {412, [](B& b, uint32_t v) { b.setCurrentClockSource(v); },
         [](const B& b) { return b.currentClockSource(); }},
        {416, [](B& b, uint32_t v) { b.setClockRate(v); }, [](const B& b) { return b.clockRate(); }},
        {420, [](B& b, uint32_t v) { b.setPreferredClockSource(v); },
         [](const B& b) { return b.preferredClockSource(); }},
        {424, [](B& b, uint32_t v) { b.setTrueLockEnabled(v); },
         [](const B& b) { return b.trueLockEnabled(); }},
        {428, [](B& b, uint32_t v) { b.setTrueLockStatus(v); },
         [](const B& b) { return b.trueLockStatus(); }},
        {432, [](B& b, uint32_t v) { b.setSampleRateLock(v); },
         [](const B& b) { return b.sampleRateLock(); }},
        {436 + 4 * 5, [](B& b, uint32_t v) { b.setOutputOverload(5, v); },
         [](const B& b) { return b.outputOverload(5); }},
        {564 + 4 * 3, [](B& b, uint32_t v) { b.setRecordSource(3, v); },
         [](const B& b) { return b.recordSource(3); }},
        {692, [](B& b, uint32_t v) { b.setDigitalInRate(v); }, [](const B& b) { return b.digitalInRate(); }},
        {704, [](B& b, uint32_t v) { b.setMeasuredSampleRate(v); },
         [](const B& b) { return b.measuredSampleRate(); }},
        {708, [](B& b, uint32_t v) { b.setExternalFrequency(v); },
         [](const B& b) { return b.externalFrequency(); }},
        {712, [](B& b, uint32_t v) { b.setHeaderFrequency(v); },
         [](const B& b) { return b.headerFrequency(); }},
        {716, [](B& b, uint32_t v) { b.setOLinkFrequency(v); },
         [](const B& b) { return b.olinkFrequency(); }},
        {752, [](B& b, uint32_t v) { b.setDigitalInFrequency(8, v); },
         [](const B& b) { return b.digitalInFrequency(8); }},
        {756, [](B& b, uint32_t v) { b.setAes50Frequency(v); },
         [](const B& b) { return b.aes50Frequency(); }},
        {772, [](B& b, uint32_t v) { b.setDigitalInPairStatus(1, v); },
         [](const B& b) { return b.digitalInPairStatus(1); }},
        {800, [](B& b, uint32_t v) { b.setDigitalInSrcEnabled(1, v); },
         [](const B& b) { return b.digitalInSrcEnabled(1); }},
        {860, [](B& b, uint32_t v) { b.setDigitalInSrcRatio(8, v); },
         [](const B& b) { return b.digitalInSrcRatio(8); }},
        {864, [](B& b, uint32_t v) { b.setAes50Status(v); }, [](const B& b) { return b.aes50Status(); }},
        {880, [](B& b, uint32_t v) { b.setLtcInFrameRate(v); },
         [](const B& b) { return b.ltcInFrameRate(); }},
        {884 + 4 * 15, [](B& b, uint32_t v) { b.setRecordDropouts(15, v); },
         [](const B& b) { return b.recordDropouts(15); }},
        {948, [](B& b, uint32_t v) { b.setPlayDropouts(0, v); },
         [](const B& b) { return b.playDropouts(0); }},
        {1012, [](B& b, uint32_t v) { b.setOLink1DeviceId(v); },
         [](const B& b) { return b.olink1DeviceId(); }},
        {1024, [](B& b, uint32_t v) { b.setOLinkModuleState(v); },
         [](const B& b) { return b.olinkModuleState(); }},
        {1040, [](B& b, uint32_t v) { b.setOLinkAdatInLocked(2, v); },
         [](const B& b) { return b.olinkAdatInLocked(2); }},
        {1092, [](B& b, uint32_t v) { b.setOLink2DigitalInSrcRatio(1, v); },
         [](const B& b) { return b.olink2DigitalInSrcRatio(1); }},
        {1108, [](B& b, uint32_t v) { b.setZephraDeviceId(v); },
         [](const B& b) { return b.zephraDeviceId(); }},
        {1116, [](B& b, uint32_t v) { b.setZephraTrim(197, v); },
         [](const B& b) { return b.zephraTrim(197); }},
        {1176, [](B& b, uint32_t v) { b.setZephraTrim(212, v); },
         [](const B& b) { return b.zephraTrim(212); }},
        {1180, [](B& b, uint32_t v) { b.setZephraDigitalInLocks(v); },
         [](const B& b) { return b.zephraDigitalInLocks(); }},
    };
    for (const Field& f : fields)
    {
        SCOPED_TRACE(f.offset);
        SharedControlsBlock b;
        f.set(b, 0x01020304);
        EXPECT_EQ(wordAt(b, f.offset), 0x01020304u);
        EXPECT_EQ(f.get(b), 0x01020304u);
    }
}

TEST(SharedControlsBlock, CounterFlagsAndLegacyViews)
{
    SharedControlsBlock b;
    EXPECT_EQ(b.size(), 1184u);
    EXPECT_FALSE(b.hasStatusFields());
    b.setCounter(0x1122334455667788ull);
    EXPECT_EQ(b.data()[0], 0x88);
    EXPECT_EQ(b.counter(), 0x1122334455667788ull);
    b.setHasStatusFields(true);
    EXPECT_EQ(b.data()[8], 2);
    b.data()[8] |= 1;
    b.setHasStatusFields(false);
    EXPECT_EQ(b.data()[8], 1);

    b.setRecordMeter(5, 77);
    EXPECT_EQ(b.legacyRecordMeter(2, 1), 77u);
    b.setOutputMeter(3, 9);
    EXPECT_EQ(b.legacyLineMeter(3), 9u);
    EXPECT_EQ(b.frequencyCounter(2), b.externalFrequency());
}

} // namespace
} // namespace orva::card
