/*
 * Builds one strip for each output of the card, with level display, meter, fader and mute, and
 * gives each pair a link and a select button. User input arrives in the two listener methods,
 * which decode the control's tag and go through faderMoved, muteClicked or selectOutputPair.
 * Selecting a pair also tells the input and play sections which output lines to send to. In the
 * other direction, updateFromBlock moves the meters for each block and, when the block has status
 * fields, refreshes labels, overloads, volumes and mutes from the card. A user's write forgets the
 * remembered volume, so the next read back shows what the card really holds.
 */
#include "orva/panels/strips/MonitorSourceOutputs.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/palette/Palette.h"
#include "orva/panels/strips/OutputPairLabels.h"
#include "orva/panels/widgets/ControlTags.h"
#include "orva/panels/widgets/PanelImages.h"
#include "orva/panels/widgets/StripLaws.h"
#include "orva/scene/SceneFormat.h"

#include <vector>

namespace orva
{

using namespace orva::card;
// Either section pointer may be null. A section that is given must outlive this one, because each
// later change of pair calls into it.
MonitorSourceOutputs::MonitorSourceOutputs(CMixerAPI& mixer, int adapterIndex, SendStripSection* inputSection,
                                           SendStripSection* playSection)
    : StripSection(mixer, adapterIndex, scene::outputsLinkState), inputs(inputSection), plays(playSection)
{
    deviceId = api.GetDeviceID(adapter);
    unitId = GetUnitDeviceID(api, adapter);
    strips = GetChannelMode(api, adapter);

    std::vector<ControlAddress> peaks;
    std::vector<CMixerAPI::ControlWrite> clears;
    for (int i = 0; i < strips; ++i)
    {
        buildStrip(i);
        peaks.push_back(lineControl(lineOut(i), CONTROL_PEAKMETER));
        // A pending overload from before we started would light the box for nothing.
        clears.push_back({lineControl(lineOut(i), CONTROL_OVERLOAD), 0});
    }
    // Each output's peak read still goes before its overload clear, in two batches for all strips.
    std::vector<uint32_t> values(peaks.size());
    // The values are not used afterwards; the read is made for its effect on the driver.
    api.GetControls(adapter, peaks, values);
    api.SetControls(adapter, clears);
    labelPairs();

    selected = 0;
    // With a single strip no select button exists, because buildStrip makes one only when it
    // reaches an odd strip.
    if (strips >= 2)
    {
        selects[0]->setToggleState(true, juce::dontSendNotification);
        // Pair 0 is lit by hand, as selectOutputPair returns at once when asked for the pair
        // already selected. For the same reason the send sections are not told about pair 0 here.
        faders[0]->setHighlighted(true);
        faders[1]->setHighlighted(true);
    }
    setSize(stripWidth * strips + 3, height);
    ready = true;
}

MonitorSourceOutputs::~MonitorSourceOutputs() = default;

// Strips are built in rising order. The controls of a pair are added with its odd strip, so their
// x positions reach back to the left of x0: with 48 pixel strips, strip 3 has x0 = 144 and its
// select button covers 99 to 192, below both strips 2 and 3.
void MonitorSourceOutputs::buildStrip(int i)
{
    const int x0 = stripWidth * i;
    const size_t s = size_t(i);

    levels[s] = std::make_unique<Indicator>(juce::String(), juce::String());
    levels[s]->setInterceptsMouseClicks(false, false);
    addToStrip(i, *levels[s], {x0 + 7, 6, 40, 19});

    meters[s] = std::make_unique<LevelMeter>(true);
    setControlTag(*meters[s], TagMeter, i);
    addToStrip(i, *meters[s], {x0 + 6, 29, 14, 152});

    faders[s] = std::make_unique<SliderFaderBitmap>();
    faders[s]->setRange(-72.0, 0.0, 0.5);
    faders[s]->setDoubleClickReturnValue(true, 0.0);
    faders[s]->setValue(0.0, juce::dontSendNotification);
    addToStrip(i, *faders[s], {x0 + 24, 26, 24, 177});
    faders[s]->setImage(panel_images::faderThumb(), 0);
    setControlTag(*faders[s], TagFader, i);
    faders[s]->addListener(this);

    mutes[s] = std::make_unique<OrvaButton>("M");
    mutes[s]->setButtonText("M");
    // Even mutes sit to the left and odd ones to the right, which leaves a gap for the link
    // button. In pair 0 they cover 4 to 37 and 62 to 95, and the link button starts at 38.
    addToStrip(i, *mutes[s], {x0 + ((i & 1) ? 14 : 4), 204, 33, 18});
    setControlTag(*mutes[s], TagMute, i);
    mutes[s]->addListener(this);

    if ((i & 1) == 0)
        return;
    const int p = i / 2;
    addLinkButton(p, x0 - 10, 204, {});

    selects[size_t(p)] = std::make_unique<Indicator>(juce::String(), juce::String());
    Indicator& select = *selects[size_t(p)];
    select.setBounds(x0 - 45, 224, 93, 22);
    // JUCE applies a radio group among children of the same parent. The select buttons are
    // therefore added to the section itself and not through addToStrip, which would put them in
    // separate columns.
    select.setRadioGroupId(1, juce::dontSendNotification);
    select.setColour(juce::TextButton::textColourOffId, juce::Colour(palette::text));
    setControlTag(select, TagSelect, p);
    select.addListener(this);
    addAndMakeVisible(select);
}

void MonitorSourceOutputs::labelPairs()
{
    for (int p = 0; p < strips / 2; ++p)
    {
        const OutputPairLabel label = labelOutputPair(deviceId, unitId, p);
        selects[size_t(p)]->setButtonText(label.caption);
        selects[size_t(p)]->setTooltip(label.tooltip);
    }
}

// Moves the highlight and the radio state to pair p and points both send sections at it. Nothing
// is written to the card. The old pair's faders must be dimmed before selected changes, since
// selected is the only record of which they are.
void MonitorSourceOutputs::selectOutputPair(int p)
{
    if (p == selected || p < 0 || p >= strips / 2)
        return;
    faders[size_t(2 * selected)]->setHighlighted(false);
    faders[size_t(2 * selected + 1)]->setHighlighted(false);
    selected = p;
    selects[size_t(p)]->setToggleState(true, juce::dontSendNotification);
    faders[size_t(2 * p)]->setHighlighted(true);
    faders[size_t(2 * p + 1)]->setHighlighted(true);
    // The sections get the line of the pair's first output and use the next line for its second;
    // pair 2 gives strip 4, which is LINE_OUT_5.
    const auto line = static_cast<int16_t>(lineOut(2 * p));
    for (SendStripSection* section : {inputs, plays})
        if (section != nullptr)
            section->setSelectedOutputLine(line);
    repaint();
}

void MonitorSourceOutputs::writeVolume(int i, double db)
{
    setValueQuietly(fader(i), db);
    // The card takes tenths of a dB, so -69.5 becomes -695. The fader moves in steps of 0.5, so
    // the cast drops nothing.
    const int v = static_cast<int>(db * 10.0);
    levelDisplay(i).setButtonText(formatLevel(v));
    // Without this a refused write would stay on screen: if the card held 0 before and still does,
    // the poll would find its remembered 0 unchanged and leave the fader where the user put it.
    lastVolumes[size_t(i)].reset();
    api.SetControl(adapter, lineControl(lineOut(i), CONTROL_VOLUME), static_cast<uint32_t>(v));
}

// No remembered value has to be dropped here, because the poll compares the card's mute with the
// button itself.
void MonitorSourceOutputs::writeMute(int i, bool muted)
{
    mute(i).setToggleState(muted, juce::dontSendNotification);
    api.SetControl(adapter, lineControl(lineOut(i), CONTROL_MUTE), muted ? 1 : 0);
}

void MonitorSourceOutputs::faderMoved(int i)
{
    selectOutputPair(i / 2);
    const double db = fader(i).getValue();
    writeVolume(i, db);
    const bool withPartner = linkedOrShift(i);
    if (withPartner)
        writeVolume(partner(i), db);
    if (!ctrlHeld())
        return;
    // Ctrl carries the value to the remaining strips, leaving out those already written. With
    // strip 2 unlinked the order is 2, 0, 1, 3 and so on.
    for (int j = 0; j < strips; ++j)
        if (j != i && !(withPartner && j == partner(i)))
            writeVolume(j, db);
}

void MonitorSourceOutputs::muteClicked(int i)
{
    selectOutputPair(i / 2);
    // The new state comes from the clicked strip alone. Partner and Ctrl strips are set to that
    // same state and not each inverted.
    const bool muted = !mute(i).getToggleState();
    writeMute(i, muted);
    const bool withPartner = linkedOrShift(i);
    if (withPartner)
        writeMute(partner(i), muted);
    if (!ctrlHeld())
        return;
    for (int j = 0; j < strips; ++j)
        if (j != i && !(withPartner && j == partner(i)))
            writeMute(j, muted);
}

void MonitorSourceOutputs::sliderValueChanged(juce::Slider* slider)
{
    const Busy busy(*this);
    const int tag = controlTag(*slider);
    if (tagKind(tag) == TagFader && tagIndex(tag) < strips)
        faderMoved(tagIndex(tag));
}

void MonitorSourceOutputs::buttonClicked(juce::Button* button)
{
    const Busy busy(*this);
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
        {
            selectOutputPair(index);
            toggleLink(index);
        }
        break;
    case TagSelect:
        if (index < strips / 2)
            selectOutputPair(index);
        break;
    default:
        break;
    }
}

void MonitorSourceOutputs::updateFromBlock(const SharedControlsBlock& block)
{
    for (int i = 0; i < strips; ++i)
        meters[size_t(i)]->setLevel(block.outputMeter(i));
    if (!block.hasStatusFields())
        return;

    bool relabel = false;
    const uint16_t id = api.GetDeviceID(adapter);
    if (id != deviceId)
    {
        deviceId = id;
        relabel = true;
    }
    if (block.zephraDeviceId() != unitId)
    {
        unitId = static_cast<uint16_t>(block.zephraDeviceId());
        relabel = true;
    }
    // Both ids are checked first, so a change of card and unit together relabels only once.
    if (relabel)
        labelPairs();

    for (int i = 0; i < strips; ++i)
    {
        // Clearing the overload lets the card report a new one. While it stays set, each slow poll
        // marks the meter again and sends another clear.
        const bool overloaded = block.outputOverload(i) != 0;
        meters[size_t(i)]->setOverload(overloaded);
        if (overloaded)
            api.SetControl(adapter, lineControl(lineOut(i), CONTROL_OVERLOAD), 0);
    }

    // Never fight a drag or a click in progress.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || !ready)
        return;

    // All reads go out as one batch. The second loop must take the values in the order they were
    // queued, volume then mute for each strip, or they would land on the wrong controls.
    reads.clear();
    for (int i = 0; i < strips; ++i)
    {
        reads.add(lineControl(lineOut(i), CONTROL_VOLUME));
        reads.add(lineControl(lineOut(i), CONTROL_MUTE));
    }
    reads.fetch(api, adapter);
    for (int i = 0; i < strips; ++i)
    {
        const auto volume = static_cast<int32_t>(reads.take());
        // The remembered volume is empty at the start and after a write, so it differs from any
        // reading, and even a first volume of 0 gets shown.
        if (lastVolumes[size_t(i)] != volume)
        {
            lastVolumes[size_t(i)] = volume;
            if (fader(i).getValue() != volume / 10.0)
                setValueQuietly(fader(i), volume / 10.0);
            levelDisplay(i).setButtonText(formatLevel(volume));
        }
        const bool muted = reads.take() != 0;
        if (muted != mute(i).getToggleState())
            mute(i).setToggleState(muted, juce::dontSendNotification);
    }
}

void MonitorSourceOutputs::paint(juce::Graphics& g)
{
    // The base class fills the whole background, so it has to run before the selection bar is
    // drawn.
    StripSection::paint(g);
    if (strips < 2)
        return;
    g.setColour(juce::Colour(palette::selection));
    g.fillRect(selects[size_t(selected)]->getX(), 2, 93, getHeight() - 4);
}

} // namespace orva
