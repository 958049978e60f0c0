/*
 * Shows the playback channels as send strips, using the shared strip code with a layout of its
 * own. The constructor asks the card once whether it has play meters and builds the strips to
 * match. After that updateFromBlock feeds the meters from the block and takes mutes, sends and
 * stream formats from one batched read.
 */
#include "orva/panels/strips/MonitorSourcePlay.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/scene/SceneFormat.h"

#include <vector>

namespace orva
{
namespace
{

// The play section is laid out as the input section without its source buttons, 21 pixels higher.
const SendStripSection::Layout playLayout{
    scene::playsLinkState, card::LINE_SRC_PLAY_0, -21, "Play %02d+%02d", nullptr, nullptr};

} // namespace

MonitorSourcePlay::MonitorSourcePlay(CMixerAPI& mixer, int adapterIndex)
    : SendStripSection(mixer, adapterIndex, playLayout)
{
    strips = GetChannelMode(api, adapter);
    uint32_t probe = 0;
    // A result of 0 counts as success. The answer for the first play line decides for all strips,
    // and without meters the meter pointers stay empty, so updateFromBlock must test withMeters
    // before using them.
    withMeters = api.GetControl(
                     adapter, card::pathControl(card::LINE_OUT_1, card::LINE_PLAY_0, card::CONTROL_PEAKMETER),
                     probe) == 0;

    for (int i = 0; i < strips; ++i)
        buildStrip(i, withMeters);
    if (withMeters)
    {
        // A first read starts the driver's peak hold afresh; one batch for every strip.
        std::vector<card::ControlAddress> peaks;
        for (int i = 0; i < strips; ++i)
            peaks.push_back(card::pathControl(card::LINE_OUT_1, card::linePlay(i), card::CONTROL_PEAKMETER));
        std::vector<uint32_t> values(peaks.size());
        api.GetControls(adapter, peaks, values);
    }
    setSize(stripWidth * strips + 7, height);
}

MonitorSourcePlay::~MonitorSourcePlay() = default;

void MonitorSourcePlay::updateFromBlock(const card::SharedControlsBlock& block)
{
    if (withMeters)
        for (int i = 0; i < strips; ++i)
            meters[size_t(i)]->setLevel(block.playMeter(i));
    if (!block.hasStatusFields())
        return;

    reads.clear();
    for (int i = 0; i < strips; ++i)
    {
        // An odd strip's queue holds mute, left, right and then the format of its pair. The loop
        // after the fetch takes them in exactly this order.
        queueMuteAndSends(i);
        if (i & 1)
            reads.add(
                card::pathControl(card::LINE_OUT_1, card::linePlay(i / 2), card::CONTROL_SAMPLE_FORMAT));
    }
    reads.fetch(api, adapter);

    for (int i = 0; i < strips; ++i)
    {
        showMuteAndSends(i);
        if (i & 1)
        {
            const int p = i / 2;
            showFormat(p, reads.take());
            // The dropout counter comes with the block and takes no place in the batch.
            showDropout(p, block.playDropouts(p));
        }
    }
}

} // namespace orva
