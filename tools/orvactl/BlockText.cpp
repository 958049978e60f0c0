/*
 * Formats a shared-controls block as text, one field per line, with the name padded to a column
 * and the value after it. describeBlock walks the block's accessors in a fixed order and appends
 * each value to a Lines object, whose text it returns at the end. Counts, rates and positions go
 * out in decimal, while flags, statuses and ratios go out as eight hex digits.
 */
#include "BlockText.h"

#include <cstdio>

namespace orvactl
{
namespace
{

// Collects the output. The indexed variants only build a "name[i]" label and pass it to add or
// hex, so the column width is set in those two alone and must be kept equal in both.
class Lines
{
public:
    void add(const char* name, uint64_t value)
    {
        // With a label of up to 26 characters the longest line is 26 + 1 + 20 digits + a newline =
        // 48 characters, well inside the buffer. snprintf would cut a longer one, newline
        // included, rather than overrun.
        char line[96];
        std::snprintf(line, sizeof(line), "%-26s %llu\n", name, static_cast<unsigned long long>(value));
        text += line;
    }
    void hex(const char* name, uint32_t value)
    {
        char line[96];
        std::snprintf(line, sizeof(line), "%-26s 0x%08x\n", name, value);
        text += line;
    }
    void indexed(const char* name, int i, uint32_t value)
    {
        // For "recordMeter", 3 and a value of 17 the label is "recordMeter[3]", 14 characters,
        // which add pads with 12 blanks to reach the column before printing 17.
        char label[64];
        std::snprintf(label, sizeof(label), "%s[%d]", name, i);
        add(label, value);
    }
    void indexedHex(const char* name, int i, uint32_t value)
    {
        char label[64];
        std::snprintf(label, sizeof(label), "%s[%d]", name, i);
        hex(label, value);
    }
    std::string text;
};

} // namespace

std::string describeBlock(const orva::card::SharedControlsBlock& b)
{
    using Block = orva::card::SharedControlsBlock;
    Lines out;
    out.add("counter", b.counter());
    out.hex("flags", b.flags());
    // The lines below are printed whether this is 0 or 1, so the layout is the same for the slow
    // and the normal read.
    out.add("statusFields", b.hasStatusFields() ? 1 : 0);
    for (int i = 0; i < Block::meterCount; ++i)
        out.indexed("recordMeter", i, b.recordMeter(i));
    for (int i = 0; i < Block::meterCount; ++i)
        out.indexed("playMeter", i, b.playMeter(i));
    for (int i = 0; i < Block::meterCount; ++i)
        out.indexed("outputMeter", i, b.outputMeter(i));
    for (int i = 0; i < Block::meterCount; ++i)
        out.indexed("outputOverload", i, b.outputOverload(i));
    for (int i = 0; i < Block::meterCount; ++i)
        out.indexed("recordSource", i, b.recordSource(i));
    out.add("currentClockSource", b.currentClockSource());
    out.add("clockRate", b.clockRate());
    out.add("preferredClockSource", b.preferredClockSource());
    out.add("trueLockEnabled", b.trueLockEnabled());
    out.hex("trueLockStatus", b.trueLockStatus());
    out.add("sampleRateLock", b.sampleRateLock());
    out.add("measuredSampleRate", b.measuredSampleRate());
    out.add("externalFrequency", b.externalFrequency());
    out.add("headerFrequency", b.headerFrequency());
    out.add("olinkFrequency", b.olinkFrequency());
    // The printed index is the one the accessor takes. Here it runs from 1 to digitalInputCount
    // inclusive, whereas digitalInPairStatus below counts from 0 and stops one short of the count.
    for (int n = 1; n <= Block::digitalInputCount; ++n)
        out.indexed("digitalInFrequency", n, b.digitalInFrequency(n));
    out.add("aes50Frequency", b.aes50Frequency());
    for (int k = 0; k < Block::digitalInputCount; ++k)
        out.indexedHex("digitalInPairStatus", k, b.digitalInPairStatus(k));
    for (int n = 1; n <= Block::digitalInputCount; ++n)
        out.indexed("digitalInSrcEnabled", n, b.digitalInSrcEnabled(n));
    for (int n = 1; n <= Block::digitalInputCount; ++n)
        out.indexedHex("digitalInSrcRatio", n, b.digitalInSrcRatio(n));
    out.hex("aes50Status", b.aes50Status());
    out.add("digitalInRate", b.digitalInRate());
    out.hex("srcRatio", b.srcRatio());
    out.hex("digitalInStatus", b.digitalInStatus());
    out.add("ltcInPosition", b.ltcInPosition());
    out.add("ltcOutPosition", b.ltcOutPosition());
    out.add("ltcInLocked", b.ltcInLocked());
    out.add("ltcInDirection", b.ltcInDirection());
    out.add("ltcInDropFrame", b.ltcInDropFrame());
    out.add("ltcInFrameRate", b.ltcInFrameRate());
    for (int p = 0; p < Block::pairCount; ++p)
        out.indexed("recordDropouts", p, b.recordDropouts(p));
    for (int p = 0; p < Block::pairCount; ++p)
        out.indexed("playDropouts", p, b.playDropouts(p));
    out.add("olink1DeviceId", b.olink1DeviceId());
    out.add("olinkModuleState", b.olinkModuleState());
    out.add("olink1AdatPosition", b.olink1AdatPosition());
    out.add("olink2AdatPosition", b.olink2AdatPosition());
    for (int n = 1; n <= 2; ++n)
        out.indexed("olinkAdatInLocked", n, b.olinkAdatInLocked(n));
    for (int n = 1; n <= 4; ++n)
        out.indexedHex("olink1DigitalInStatus", n, b.olink1DigitalInStatus(n));
    for (int n = 1; n <= 4; ++n)
        out.indexedHex("olink2DigitalInStatus", n, b.olink2DigitalInStatus(n));
    // These labels, such as "olink1DigitalInSrcRatio[4]", are 26 characters long and fill the name
    // column exactly; a longer name would push its value out of line.
    for (int n = 1; n <= 4; ++n)
        out.indexedHex("olink1DigitalInSrcRatio", n, b.olink1DigitalInSrcRatio(n));
    for (int n = 1; n <= 4; ++n)
        out.indexedHex("olink2DigitalInSrcRatio", n, b.olink2DigitalInSrcRatio(n));
    out.add("zephraDeviceId", b.zephraDeviceId());
    // The accessor takes ids here, not positions, so the 16 lines read zephraTrim[197] to
    // zephraTrim[212].
    for (int id = 197; id <= 212; ++id)
        out.indexed("zephraTrim", id, b.zephraTrim(id));
    out.hex("zephraDigitalInLocks", b.zephraDigitalInLocks());
    return out.text;
}

} // namespace orvactl
