/*
 * Holds what the input and play strips share: a pan, fader and mute for each source channel, sent
 * to the left and right lines of the selected output pair. A moved control passes through
 * panMoved, faderMoved or muteClicked, which widen the change to the linked partner or to all
 * strips and then write to the card. Derived sections queue their reads with queueMuteAndSends,
 * fetch them, and show them with showMuteAndSends in the same order. Remembered values keep
 * unchanged readings from touching the controls, and a write clears the remembered sends of its
 * strip.
 */
#include "orva/panels/strips/SendStripSection.h"

#include "orva/panels/widgets/ControlTags.h"
#include "orva/panels/widgets/PanelImages.h"
#include "orva/panels/widgets/StripLaws.h"

namespace orva
{

SendStripSection::SendStripSection(CMixerAPI& mixer, int adapterIndex, const Layout& sectionLayout)
    : StripSection(mixer, adapterIndex, sectionLayout.linkName), layout(sectionLayout)
{
}

SendStripSection::~SendStripSection() = default;

// A derived class must set strips and call this for each strip in rising order. Pair controls come
// with the odd strip, and layout.top shifts the whole strip up or down. Without a meter, meters[i]
// stays empty.
void SendStripSection::buildStrip(int i, bool withMeter)
{
    const int x0 = stripWidth * i;
    const int top = layout.top;
    const size_t s = size_t(i);

    auto knob = std::make_unique<PannerSliderBitmap>();
    const juce::Image scale = panel_images::panScale();
    knob->setImages(panel_images::panKnob(), scale);
    knob->setSliderStyle(juce::Slider::RotaryHorizontalDrag);
    knob->setRange(-panMax, panMax, 1);
    knob->setDoubleClickReturnValue(true, 0);
    // The knob takes its size from the scale image, with 33 by 36 as the fallback when the image
    // did not load.
    const juce::Rectangle<int> knobBounds(x0 + 11, top + 27, scale.isValid() ? scale.getWidth() : 33,
                                          scale.isValid() ? scale.getHeight() : 36);
    setControlTag(*knob, TagPan, i);
    knob->addListener(this);
    addToStrip(i, *knob, knobBounds);
    pans[s] = std::move(knob);

    levels[s] = std::make_unique<Indicator>(juce::String(), juce::String());
    levels[s]->setInterceptsMouseClicks(false, false);
    addToStrip(i, *levels[s], {x0 + 7, top + 64, 40, 19});

    if (withMeter)
    {
        meters[s] = std::make_unique<LevelMeter>(false);
        setControlTag(*meters[s], TagMeter, i);
        addToStrip(i, *meters[s], {x0 + 6, top + 103, 14, 136});
    }

    auto slider = std::make_unique<SliderFaderBitmap>();
    slider->setRange(-60.0, 12.0, 0.5);
    slider->setDoubleClickReturnValue(true, 0.0);
    slider->setValue(0.0, juce::dontSendNotification);
    addToStrip(i, *slider, {x0 + 24, top + 84, 24, 177});
    slider->setImage(panel_images::faderThumb(), 0);
    setControlTag(*slider, TagFader, i);
    slider->addListener(this);
    faders[s] = std::move(slider);

    mutes[s] = std::make_unique<OrvaButton>("M");
    mutes[s]->setButtonText("M");
    addToStrip(i, *mutes[s], {x0 + ((i & 1) ? 14 : 4), top + 262, 33, 18});
    if (layout.muteTooltip != nullptr)
        mutes[s]->setTooltip(layout.muteTooltip);
    setControlTag(*mutes[s], TagMute, i);
    mutes[s]->addListener(this);

    if ((i & 1) == 0)
        return;
    const int p = i / 2;
    addLinkButton(p, x0 - 10, top + 262, layout.linkTooltip != nullptr ? layout.linkTooltip : "");

    auto indicator = std::make_unique<Indicator>(juce::String(), juce::String());
    // The caption pattern gets the two channel numbers counted from 1. For strip 1, "Play
    // %02d+%02d" becomes "Play 01+02".
    indicator->setButtonText(juce::String::formatted(layout.indicatorCaption, i, i + 1));
    indicator->setBounds(x0 - 45, top + 282, 93, 22);
    addAndMakeVisible(*indicator);
    indicators[size_t(p)] = std::move(indicator);
}

// Combines the strip's fader and pan into a left and a right volume and writes both to the
// selected pair. The controls are first set to the values actually used, so a fader at its bottom
// rests at -60 and otherwise shows the computed volume, which is in tenths of a dB.
void SendStripSection::applySend(int i)
{
    const double f = fader(i).getValue();
    const int p = static_cast<int>(pan(i).getValue());
    const SendLevels s = sendsFromFader(f, p);

    setValueQuietly(pan(i), p);
    setValueQuietly(fader(i), s.faderAtBottom ? -60.0 : s.volume / 10.0);
    levelDisplay(i).setButtonText(formatLevel(s.volume));
    // Forgetting the last reading makes the next poll show the card's sends even if the card kept
    // its old values.
    lastSends[size_t(i)].reset();

    const uint16_t src = sourceLine(i);
    // The levels are signed, so they are cast through int32_t to keep a negative value's bits in
    // the unsigned control word.
    api.SetControl(adapter, card::pathControl(uint16_t(selectedLine), src, card::CONTROL_VOLUME, channel(i)),
                   static_cast<uint32_t>(static_cast<int32_t>(s.left)));
    api.SetControl(adapter,
                   card::pathControl(uint16_t(selectedLine + 1), src, card::CONTROL_VOLUME, channel(i)),
                   static_cast<uint32_t>(static_cast<int32_t>(s.right)));
}

void SendStripSection::panMoved(int i)
{
    applySend(i);
    if (!linkedOrShift(i))
        return;
    const int j = partner(i);
    // The partner gets the mirrored pan: 30 on one strip gives -30 on the other. Its own fader is
    // left as it was and used by applySend.
    setValueQuietly(pan(j), -pan(i).getValue());
    applySend(j);
}

void SendStripSection::faderMoved(int i)
{
    // The position is read before applySend, which may set this fader again. The other strips then
    // get what the user chose, each combined with its own pan.
    const double f = fader(i).getValue();
    applySend(i);
    const bool withPartner = linkedOrShift(i);
    if (withPartner)
    {
        setValueQuietly(fader(partner(i)), f);
        applySend(partner(i));
    }
    if (!ctrlHeld())
        return;
    for (int j = 0; j < strips; ++j)
    {
        if (j == i || (withPartner && j == partner(i)))
            continue;
        setValueQuietly(fader(j), f);
        applySend(j);
    }
}

// Mutes the source on both lines of the pair. Only the card is told; the button is left for
// showMuteAndSends to update.
void SendStripSection::setMuteWrites(int i, bool muted)
{
    const uint16_t src = sourceLine(i);
    api.SetControl(adapter, card::pathControl(uint16_t(selectedLine), src, card::CONTROL_MUTE, channel(i)),
                   muted ? 1 : 0);
    api.SetControl(adapter,
                   card::pathControl(uint16_t(selectedLine + 1), src, card::CONTROL_MUTE, channel(i)),
                   muted ? 1 : 0);
}

void SendStripSection::muteClicked(int i)
{
    // The button keeps its state; the next slow poll shows the card's.
    const bool muted = !mute(i).getToggleState();
    setMuteWrites(i, muted);
    const bool withPartner = linkedOrShift(i);
    if (withPartner)
        setMuteWrites(partner(i), muted);
    if (!ctrlHeld())
        return;
    for (int j = 0; j < strips; ++j)
        if (j != i && !(withPartner && j == partner(i)))
            setMuteWrites(j, muted);
}

void SendStripSection::sliderValueChanged(juce::Slider* slider)
{
    const int tag = controlTag(*slider);
    const int i = tagIndex(tag);
    // Strip arrays are filled only up to strips, so a larger index must not reach them.
    if (i >= strips)
        return;
    switch (tagKind(tag))
    {
    case TagPan:
        panMoved(i);
        break;
    case TagFader:
        faderMoved(i);
        break;
    default:
        break;
    }
}

void SendStripSection::buttonClicked(juce::Button* button)
{
    const int tag = controlTag(*button);
    const int index = tagIndex(tag);
    switch (tagKind(tag))
    {
    case TagMute:
        if (index < strips)
            muteClicked(index);
        break;
    case TagLink:
        if (index < strips / 2)
            toggleLink(index);
        break;
    default:
        // Tags not known here go to the derived section with the tag undecoded.
        otherButtonClicked(tag);
        break;
    }
}

// Queues three values for a strip: mute, left volume, right volume. The mute is read from the left
// line only, as setMuteWrites gives both lines the same state.
void SendStripSection::queueMuteAndSends(int i)
{
    const uint16_t src = sourceLine(i);
    reads.add(card::pathControl(uint16_t(selectedLine), src, card::CONTROL_MUTE, channel(i)));
    reads.add(card::pathControl(uint16_t(selectedLine), src, card::CONTROL_VOLUME, channel(i)));
    reads.add(card::pathControl(uint16_t(selectedLine + 1), src, card::CONTROL_VOLUME, channel(i)));
}

// Takes exactly the three values queued for this strip. They must be taken even when nothing
// changed, or the following strips would read the wrong ones.
void SendStripSection::showMuteAndSends(int i)
{
    const bool muted = reads.take() != 0;
    if (muted != mute(i).getToggleState())
        mute(i).setToggleState(muted, juce::dontSendNotification);
    const auto left = static_cast<int32_t>(reads.take());
    const auto right = static_cast<int32_t>(reads.take());
    showSends(i, left, right);
}

// Works back from two volumes to a pan and a fader position. An unchanged pair returns early,
// which leaves the controls alone between changes.
void SendStripSection::showSends(int i, int left, int right)
{
    auto& last = lastSends[size_t(i)];
    if (last == std::pair<int32_t, int32_t>(left, right))
        return;
    last = {left, right};

    const SendDisplay d = displayForSends(left, right);
    // When the send is off, the pan knob keeps its place and tooltip; only the fader and level
    // display change.
    if (d.kind != SendDisplay::Kind::Off)
    {
        setValueQuietly(pan(i), d.pan);
        pan(i).setTooltip(d.panTooltip);
    }
    setValueQuietly(fader(i), d.faderDb);
    levelDisplay(i).setButtonText(formatLevel(d.levelTenths));
}

void SendStripSection::showFormat(int p, uint32_t format)
{
    if (lastFormat[size_t(p)] == format)
        return;
    lastFormat[size_t(p)] = format;
    Indicator& indicator = pairIndicator(p);
    indicator.setTooltip(streamFormatText(format));
    showStreamFormatColours(indicator, streamFormatLit(format));
    indicator.repaint();
}

// The bubble appears when the counter differs from the one last seen, so a steady count shows it
// just once.
void SendStripSection::showDropout(int p, uint32_t counter)
{
    if (counter == lastDropouts[size_t(p)])
        return;
    lastDropouts[size_t(p)] = counter;
    bubbles[size_t(p)].show(pairIndicator(p), dropoutText(counter));
}

} // namespace orva
