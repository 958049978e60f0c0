/*
 * Wraps one fixed-size byte image in typed accessors. The offset functions turn a channel, pair,
 * input or control id into a byte position, and the getters and setters pass that position to a
 * shared pair of word copies; the counter and the flags byte are handled on their own. Raw data
 * enters or leaves through the data pointer and the size, and the named accessors work on those
 * same bytes, so there is no separate decode step. Since the flag for status fields is not
 * consulted by the getters, a reader checks it before relying on those values.
 */
#pragma once

// The 1184-byte block of status and meter values the driver fills for CONTROL_FAST_SHARED_CONTROLS
// and CONTROL_SLOW_SHARED_CONTROLS. Every field a reader uses has a named accessor here, and the
// simulated driver fills the block through the matching setters, so nobody else counts bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orva::card
{

// Holds its bytes by value, so copying an object gives an independent snapshot of the whole block.
// It has no locking: if one thread fills the block while another reads it, the callers must
// arrange the exclusion themselves.
class SharedControlsBlock
{
public:
    static constexpr size_t sizeBytes = 1184;
    // These counts bound the indices but are not enforced by the accessors. The 32 record meters
    // occupy bytes 12 to 139, and index 32 would compute 140, which is already the first play
    // meter.
    static constexpr int meterCount = 32;
    static constexpr int pairCount = 16;
    static constexpr int digitalInputCount = 8;
    // A bit mask within the flags byte, not a bit number: the value 2 selects bit 1.
    static constexpr uint8_t statusFieldsFlag = 2;

    // Byte offsets of the fields. Indices: i a channel or output, p a pair, n a 1-based input.
    struct Offsets
    {
        // The counter takes eight bytes, so the flags byte follows at 8. The first meter starts at
        // 12, which leaves bytes 9 to 11 without an accessor.
        static constexpr size_t counter = 0;
        static constexpr size_t flags = 8;
        static constexpr size_t recordMeter(int i) { return 12 + 4 * size_t(i); }
        static constexpr size_t playMeter(int i) { return 140 + 4 * size_t(i); }
        static constexpr size_t outputMeter(int i) { return 268 + 4 * size_t(i); }
        // Takes the control id itself rather than an index from zero. The base 328 is 1116 - 4 *
        // 197, so id 197 lands on 1116 and id 200 on 1128. Ids below 197 give positions outside
        // the trims; id 0 would give 328, the word of output meter 15.
        static constexpr size_t zephraTrim(int controlId) { return 328 + 4 * size_t(controlId); }
        static constexpr size_t ltcInPosition = 396;
        static constexpr size_t ltcOutPosition = 400;
        static constexpr size_t olink1AdatPosition = 404;
        static constexpr size_t olink2AdatPosition = 408;
        static constexpr size_t currentClockSource = 412;
        static constexpr size_t clockRate = 416;
        static constexpr size_t preferredClockSource = 420;
        static constexpr size_t trueLockEnabled = 424;
        static constexpr size_t trueLockStatus = 428;
        static constexpr size_t sampleRateLock = 432;
        static constexpr size_t outputOverload(int i) { return 436 + 4 * size_t(i); }
        static constexpr size_t recordSource(int i) { return 564 + 4 * size_t(i); }
        static constexpr size_t digitalInRate = 692;
        static constexpr size_t srcRatio = 696;
        static constexpr size_t digitalInStatus = 700;
        // Counter 1 is the measured sample rate, 2 External, 3 Header, 4 OLink, 6 to 13 Digital In 1 to 8.
        static constexpr size_t frequencyCounter(int n) { return 704 + 4 * size_t(n - 1); }
        // The named frequency offsets are aliases into the frequencyCounter row: 704, 708, 712 and
        // 716 are counters 1 to 4. A base moved here must be moved there as well, or the two views
        // stop agreeing.
        static constexpr size_t measuredSampleRate = 704;
        static constexpr size_t externalFrequency = 708;
        static constexpr size_t headerFrequency = 712;
        static constexpr size_t olinkFrequency = 716;
        // Input n shares its word with counter n + 5: input 1 is at 724, as is counter 6, and
        // input 8 is at 752, as is counter 13. Passing 0 would give 720, the word of counter 5.
        static constexpr size_t digitalInFrequency(int n) { return 724 + 4 * size_t(n - 1); }
        static constexpr size_t aes50Frequency = 756;
        // Unlike the neighbouring input fields, k counts from 0. Eight words fit, k = 0 at 768 to
        // k = 7 at 796, before the converter switches begin at 800.
        static constexpr size_t digitalInPairStatus(int k) { return 768 + 4 * size_t(k); }
        static constexpr size_t digitalInSrcEnabled(int n) { return 800 + 4 * size_t(n - 1); }
        static constexpr size_t digitalInSrcRatio(int n) { return 832 + 4 * size_t(n - 1); }
        static constexpr size_t aes50Status = 864;
        static constexpr size_t ltcInLocked = 868;
        static constexpr size_t ltcInDirection = 872;
        static constexpr size_t ltcInDropFrame = 876;
        static constexpr size_t ltcInFrameRate = 880;
        // One word per pair: 16 record pairs fill 884 to 947, and the 16 play pairs that follow
        // end at 1011, just before olink1DeviceId.
        static constexpr size_t recordDropouts(int p) { return 884 + 4 * size_t(p); }
        static constexpr size_t playDropouts(int p) { return 948 + 4 * size_t(p); }
        static constexpr size_t olink1DeviceId = 1012;
        static constexpr size_t olinkModuleState = 1024;
        // Two words fit here, n = 1 at 1036 and n = 2 at 1040; n = 3 would reach the first OLink 1
        // input status at 1044.
        static constexpr size_t olinkAdatInLocked(int n) { return 1036 + 4 * size_t(n - 1); }
        // This row and the three after it have room for four inputs each, 16 bytes apart. n = 4
        // gives 1056 here, and n = 5 would fall on input 1 of the next row.
        static constexpr size_t olink1DigitalInStatus(int n) { return 1044 + 4 * size_t(n - 1); }
        static constexpr size_t olink2DigitalInStatus(int n) { return 1060 + 4 * size_t(n - 1); }
        static constexpr size_t olink1DigitalInSrcRatio(int n) { return 1076 + 4 * size_t(n - 1); }
        static constexpr size_t olink2DigitalInSrcRatio(int n) { return 1092 + 4 * size_t(n - 1); }
        static constexpr size_t zephraDeviceId = 1108;
        static constexpr size_t zephraDigitalInLocks = 1180;
    };

    // The array member has no initializer of its own, so without this fill a new block would hold
    // indeterminate bytes.
    SharedControlsBlock() { bytes.fill(0); }

    // Writing through this pointer changes what the accessors return, with no further call needed.
    // A raw copy must stay within size() bytes, and the pointer is good only as long as the block
    // lives.
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    static constexpr size_t size() { return sizeBytes; }
    // Also resets the counter and the status flag, so a block that is cleared and refilled needs
    // setHasStatusFields(true) again if it is to carry status.
    void clear() { bytes.fill(0); }

    // 64-bit counter in 100 ns units.
    uint64_t counter() const
    {
        // Ten million counts make one second, so a difference of 500,000 between two blocks is 50
        // ms.
        uint64_t v;
        std::memcpy(&v, bytes.data() + Offsets::counter, sizeof(v));
        return v;
    }
    void setCounter(uint64_t v) { std::memcpy(bytes.data() + Offsets::counter, &v, sizeof(v)); }

    // Slow blocks carry the status fields (clock, sources, converters, volumes to poll).
    bool hasStatusFields() const { return (bytes[Offsets::flags] & statusFieldsFlag) != 0; }
    void setHasStatusFields(bool on)
    {
        // Changes one bit and keeps the other seven: flags 5 become 7 when switched on and 5 again
        // when switched off. The operands are promoted to int, hence the cast back to a byte. The
        // status words themselves are neither filled nor cleared.
        bytes[Offsets::flags] = static_cast<uint8_t>(on ? bytes[Offsets::flags] | statusFieldsFlag
                                                        : bytes[Offsets::flags] & ~statusFieldsFlag);
    }
    uint8_t flags() const { return bytes[Offsets::flags]; }

    // Meters and overloads, linear raw values.
    uint32_t recordMeter(int i) const { return word(Offsets::recordMeter(i)); }
    void setRecordMeter(int i, uint32_t v) { setWord(Offsets::recordMeter(i), v); }
    uint32_t playMeter(int i) const { return word(Offsets::playMeter(i)); }
    void setPlayMeter(int i, uint32_t v) { setWord(Offsets::playMeter(i), v); }
    uint32_t outputMeter(int i) const { return word(Offsets::outputMeter(i)); }
    void setOutputMeter(int i, uint32_t v) { setWord(Offsets::outputMeter(i), v); }
    uint32_t outputOverload(int i) const { return word(Offsets::outputOverload(i)); }
    void setOutputOverload(int i, uint32_t v) { setWord(Offsets::outputOverload(i), v); }

    // The legacy mixer reads record meters as left/right word pairs of record line i, and the
    // meters of all other lines from the output meter words in registration order.
    uint32_t legacyRecordMeter(int i, int channel) const
    {
        return word(Offsets::recordMeter(2 * i + channel));
    }
    uint32_t legacyLineMeter(int i) const { return word(Offsets::outputMeter(i)); }

    // Clock.
    uint32_t currentClockSource() const { return word(Offsets::currentClockSource); }
    void setCurrentClockSource(uint32_t v) { setWord(Offsets::currentClockSource, v); }
    uint32_t clockRate() const { return word(Offsets::clockRate); }
    void setClockRate(uint32_t v) { setWord(Offsets::clockRate, v); }
    uint32_t preferredClockSource() const { return word(Offsets::preferredClockSource); }
    void setPreferredClockSource(uint32_t v) { setWord(Offsets::preferredClockSource, v); }
    uint32_t trueLockEnabled() const { return word(Offsets::trueLockEnabled); }
    void setTrueLockEnabled(uint32_t v) { setWord(Offsets::trueLockEnabled, v); }
    uint32_t trueLockStatus() const { return word(Offsets::trueLockStatus); }
    void setTrueLockStatus(uint32_t v) { setWord(Offsets::trueLockStatus, v); }
    uint32_t sampleRateLock() const { return word(Offsets::sampleRateLock); }
    void setSampleRateLock(uint32_t v) { setWord(Offsets::sampleRateLock, v); }

    // Record sources.
    uint32_t recordSource(int i) const { return word(Offsets::recordSource(i)); }
    void setRecordSource(int i, uint32_t v) { setWord(Offsets::recordSource(i), v); }

    // Frequencies in Hz; 0 when nothing is connected.
    uint32_t frequencyCounter(int n) const { return word(Offsets::frequencyCounter(n)); }
    // Writes the same words as the named setters below, so the last write wins:
    // setFrequencyCounter(6, 48000) makes digitalInFrequency(1) return 48000.
    void setFrequencyCounter(int n, uint32_t v) { setWord(Offsets::frequencyCounter(n), v); }
    uint32_t measuredSampleRate() const { return word(Offsets::measuredSampleRate); }
    void setMeasuredSampleRate(uint32_t v) { setWord(Offsets::measuredSampleRate, v); }
    uint32_t externalFrequency() const { return word(Offsets::externalFrequency); }
    void setExternalFrequency(uint32_t v) { setWord(Offsets::externalFrequency, v); }
    uint32_t headerFrequency() const { return word(Offsets::headerFrequency); }
    void setHeaderFrequency(uint32_t v) { setWord(Offsets::headerFrequency, v); }
    uint32_t olinkFrequency() const { return word(Offsets::olinkFrequency); }
    void setOLinkFrequency(uint32_t v) { setWord(Offsets::olinkFrequency, v); }
    uint32_t digitalInFrequency(int n) const { return word(Offsets::digitalInFrequency(n)); }
    void setDigitalInFrequency(int n, uint32_t v) { setWord(Offsets::digitalInFrequency(n), v); }
    uint32_t aes50Frequency() const { return word(Offsets::aes50Frequency); }
    void setAes50Frequency(uint32_t v) { setWord(Offsets::aes50Frequency, v); }

    // Digital inputs and their sample rate converters (n from 1).
    uint32_t digitalInPairStatus(int k) const { return word(Offsets::digitalInPairStatus(k)); }
    void setDigitalInPairStatus(int k, uint32_t v) { setWord(Offsets::digitalInPairStatus(k), v); }
    uint32_t digitalInSrcEnabled(int n) const { return word(Offsets::digitalInSrcEnabled(n)); }
    void setDigitalInSrcEnabled(int n, uint32_t v) { setWord(Offsets::digitalInSrcEnabled(n), v); }
    // 0xFFFFFFFF none, 0 unknown, else unsigned 16.16 fixed point.
    uint32_t digitalInSrcRatio(int n) const { return word(Offsets::digitalInSrcRatio(n)); }
    // The ratio is stored as given: 0x00010000 stands for 1.0 and 0x00018000 for 1.5. A cleared
    // block reads as unknown, so the absence of a ratio has to be written explicitly as
    // 0xFFFFFFFF.
    void setDigitalInSrcRatio(int n, uint32_t v) { setWord(Offsets::digitalInSrcRatio(n), v); }
    uint32_t aes50Status() const { return word(Offsets::aes50Status); }
    void setAes50Status(uint32_t v) { setWord(Offsets::aes50Status, v); }

    // Older cards' single digital input.
    uint32_t digitalInRate() const { return word(Offsets::digitalInRate); }
    void setDigitalInRate(uint32_t v) { setWord(Offsets::digitalInRate, v); }
    uint32_t srcRatio() const { return word(Offsets::srcRatio); }
    void setSrcRatio(uint32_t v) { setWord(Offsets::srcRatio, v); }
    uint32_t digitalInStatus() const { return word(Offsets::digitalInStatus); }
    void setDigitalInStatus(uint32_t v) { setWord(Offsets::digitalInStatus, v); }

    // Timecode.
    uint32_t ltcInPosition() const { return word(Offsets::ltcInPosition); }
    void setLtcInPosition(uint32_t v) { setWord(Offsets::ltcInPosition, v); }
    uint32_t ltcOutPosition() const { return word(Offsets::ltcOutPosition); }
    void setLtcOutPosition(uint32_t v) { setWord(Offsets::ltcOutPosition, v); }
    uint32_t ltcInLocked() const { return word(Offsets::ltcInLocked); }
    void setLtcInLocked(uint32_t v) { setWord(Offsets::ltcInLocked, v); }
    uint32_t ltcInDirection() const { return word(Offsets::ltcInDirection); }
    void setLtcInDirection(uint32_t v) { setWord(Offsets::ltcInDirection, v); }
    uint32_t ltcInDropFrame() const { return word(Offsets::ltcInDropFrame); }
    void setLtcInDropFrame(uint32_t v) { setWord(Offsets::ltcInDropFrame, v); }
    uint32_t ltcInFrameRate() const { return word(Offsets::ltcInFrameRate); }
    void setLtcInFrameRate(uint32_t v) { setWord(Offsets::ltcInFrameRate, v); }

    // Drop-outs: record pairs count overruns, play pairs indicate them.
    uint32_t recordDropouts(int p) const { return word(Offsets::recordDropouts(p)); }
    void setRecordDropouts(int p, uint32_t v) { setWord(Offsets::recordDropouts(p), v); }
    uint32_t playDropouts(int p) const { return word(Offsets::playDropouts(p)); }
    void setPlayDropouts(int p, uint32_t v) { setWord(Offsets::playDropouts(p), v); }

    // The OLink module.
    uint32_t olinkModuleState() const { return word(Offsets::olinkModuleState); }
    void setOLinkModuleState(uint32_t v) { setWord(Offsets::olinkModuleState, v); }
    uint32_t olinkAdatInLocked(int n) const { return word(Offsets::olinkAdatInLocked(n)); }
    void setOLinkAdatInLocked(int n, uint32_t v) { setWord(Offsets::olinkAdatInLocked(n), v); }
    uint32_t olink1AdatPosition() const { return word(Offsets::olink1AdatPosition); }
    void setOLink1AdatPosition(uint32_t v) { setWord(Offsets::olink1AdatPosition, v); }
    uint32_t olink2AdatPosition() const { return word(Offsets::olink2AdatPosition); }
    void setOLink2AdatPosition(uint32_t v) { setWord(Offsets::olink2AdatPosition, v); }
    uint32_t olink1DeviceId() const { return word(Offsets::olink1DeviceId); }
    void setOLink1DeviceId(uint32_t v) { setWord(Offsets::olink1DeviceId, v); }
    uint32_t olink1DigitalInStatus(int n) const { return word(Offsets::olink1DigitalInStatus(n)); }
    void setOLink1DigitalInStatus(int n, uint32_t v) { setWord(Offsets::olink1DigitalInStatus(n), v); }
    uint32_t olink2DigitalInStatus(int n) const { return word(Offsets::olink2DigitalInStatus(n)); }
    void setOLink2DigitalInStatus(int n, uint32_t v) { setWord(Offsets::olink2DigitalInStatus(n), v); }
    uint32_t olink1DigitalInSrcRatio(int n) const { return word(Offsets::olink1DigitalInSrcRatio(n)); }
    void setOLink1DigitalInSrcRatio(int n, uint32_t v) { setWord(Offsets::olink1DigitalInSrcRatio(n), v); }
    uint32_t olink2DigitalInSrcRatio(int n) const { return word(Offsets::olink2DigitalInSrcRatio(n)); }
    void setOLink2DigitalInSrcRatio(int n, uint32_t v) { setWord(Offsets::olink2DigitalInSrcRatio(n), v); }

    // The attached Zephra.
    uint32_t zephraDeviceId() const { return word(Offsets::zephraDeviceId); }
    void setZephraDeviceId(uint32_t v) { setWord(Offsets::zephraDeviceId, v); }
    // Trim controls CONTROL_TRIM_AIN_1_4 (197) to CONTROL_TRIM_AOUT_29_32 (212).
    uint32_t zephraTrim(int controlId) const { return word(Offsets::zephraTrim(controlId)); }
    void setZephraTrim(int controlId, uint32_t v) { setWord(Offsets::zephraTrim(controlId), v); }
    uint32_t zephraDigitalInLocks() const { return word(Offsets::zephraDigitalInLocks); }
    void setZephraDigitalInLocks(uint32_t v) { setWord(Offsets::zephraDigitalInLocks, v); }

private:
    uint32_t word(size_t offset) const
    {
        uint32_t v;
        // Copying avoids the alignment and aliasing trouble of casting a byte pointer to uint32_t.
        // The bytes are taken in the machine's own order. The offset is not checked, so it must be
        // at most 1180 for the four bytes to stay inside the block.
        std::memcpy(&v, bytes.data() + offset, sizeof(v));
        return v;
    }
    void setWord(size_t offset, uint32_t v) { std::memcpy(bytes.data() + offset, &v, sizeof(v)); }

    std::array<uint8_t, sizeBytes> bytes;
};

// Together with the next check this pins both ends of the trim row, so a changed base or stride
// stops the build instead of shifting values silently.
static_assert(SharedControlsBlock::Offsets::zephraTrim(197) == 1116);
static_assert(SharedControlsBlock::Offsets::zephraTrim(212) == 1176);
// The last named word starts at 1180 and must end exactly at byte 1184, which ties the offsets to
// the declared block size.
static_assert(SharedControlsBlock::Offsets::zephraDigitalInLocks + 4 == SharedControlsBlock::sizeBytes);

} // namespace orva::card
