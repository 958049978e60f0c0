/*
 * Builds a source button and a strip for each record channel, then keeps them in step with the
 * card. Every block moves the meters; one with status fields also refreshes sources, formats,
 * mutes, sends and dropouts, partly from the block and partly from one batched driver read. A
 * click on a source button opens an asynchronous menu whose choice is written to the card, and the
 * next slow poll then shows what the card reports. Device, unit and OLink module sit in one
 * context that the naming functions share.
 */
#include "orva/panels/strips/MonitorSourceInputs.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/palette/Palette.h"
#include "orva/panels/widgets/ControlTags.h"
#include "orva/scene/SceneFormat.h"

#include <vector>

namespace orva
{

using namespace orva::card;
namespace
{

const SendStripSection::Layout inputLayout{scene::inputsLinkState,
                                           LINE_SRC_RECORD_0,
                                           0,
                                           "Record %02d+%02d",
                                           "Mute source for selected output",
                                           "Link left and right channels"};

uint16_t sourceControl(int strip)
{
    return static_cast<uint16_t>(CONTROL_SOURCE_LEFT + (strip & 1));
}

} // namespace

MonitorSourceInputs::MonitorSourceInputs(CMixerAPI& mixer, int adapterIndex)
    : SendStripSection(mixer, adapterIndex, inputLayout)
{
    strips = GetChannelMode(api, adapter);
    context.deviceId = api.GetDeviceID(adapter);
    context.unitId = static_cast<uint16_t>(api.GetValue(adapter, lineControl(LINE_ZEPHRA, CONTROL_DEVICEID)));
    context.hasOLinkAdat = HasOLinkAdat(api, adapter);

    std::vector<ControlAddress> peaks;
    for (int i = 0; i < strips; ++i)
    {
        auto button = std::make_unique<OrvaButton>(juce::String());
        setControlTag(*button, TagName, i);
        button->addListener(this);
        addToStrip(i, *button, {stripWidth * i + 6, 6, 42, 20});
        names[size_t(i)] = std::move(button);

        buildStrip(i, true);
        // A first read starts the driver's peak hold afresh.
        peaks.push_back(lineControl(lineRecord(i / 2), CONTROL_PEAKMETER, channel(i)));
    }
    // The results are not used; the read itself is what counts. The vector is sized to match the
    // addresses.
    std::vector<uint32_t> values(peaks.size());
    api.GetControls(adapter, peaks, values);
    setSize(stripWidth * strips + 7, height);
}

MonitorSourceInputs::~MonitorSourceInputs() = default;

// Runs on every block, but asks the driver about the OLink module again only when the device or
// the unit behind it has changed.
void MonitorSourceInputs::refreshCard(const SharedControlsBlock& block, bool& relabel)
{
    const uint16_t id = api.GetDeviceID(adapter);
    if (id != context.deviceId)
    {
        context.deviceId = id;
        relabel = true;
    }
    if (block.zephraDeviceId() != context.unitId)
    {
        context.unitId = static_cast<uint16_t>(block.zephraDeviceId());
        relabel = true;
    }
    if (relabel)
        context.hasOLinkAdat = HasOLinkAdat(api, adapter);
}

void MonitorSourceInputs::updateFromBlock(const SharedControlsBlock& block)
{
    bool relabel = false;
    refreshCard(block, relabel);
    const bool slow = block.hasStatusFields();

    for (int i = 0; i < strips; ++i)
        meters[size_t(i)]->setLevel(block.recordMeter(i));
    if (!slow)
        return;
    // A first failed module query is asked again, until the driver answers.
    if (!context.hasOLinkAdat && HasOLinkAdat(api, adapter))
    {
        context.hasOLinkAdat = true;
        relabel = true;
    }

    // Values come back purely by position, so this loop must queue in the order the loop below
    // takes: strip 0's mute and sends, the format of pair 0, strip 1's mute and sends, and so on.
    // A read added to only one of the loops would shift all later values to the wrong controls.
    reads.clear();
    for (int i = 0; i < strips; ++i)
    {
        if (i & 1)
            reads.add(lineControl(lineRecord(i / 2), CONTROL_SAMPLE_FORMAT));
        queueMuteAndSends(i);
    }
    reads.fetch(api, adapter);

    for (int i = 0; i < strips; ++i)
    {
        const uint32_t s = block.recordSource(i);
        // The same source number can carry another name once the card, unit or module differs,
        // hence the redraw on relabel.
        if (lastSource[size_t(i)] != s || relabel)
        {
            lastSource[size_t(i)] = s;
            showSource(i, s, block);
        }
        const int p = i / 2;
        if (i & 1)
            showFormat(p, reads.take());
        showMuteAndSends(i);
        // Comes from the block, so it takes nothing from the queued reads.
        if (i & 1)
            showDropout(p, block.recordDropouts(p));
    }
}

void MonitorSourceInputs::showSource(int i, uint32_t s, const SharedControlsBlock& block)
{
    OrvaButton& button = nameButton(i);
    button.setButtonText(shortSourceName(context, s));
    button.setTooltip(sourceTooltip(context, i, s));
    setNameStatus(i, sourceLockStatus(context, s, block));
}

void MonitorSourceInputs::setNameStatus(int i, SourceLock status)
{
    OrvaButton& button = nameButton(i);
    switch (status)
    {
    case SourceLock::Unchanged:
        return;
    case SourceLock::Neutral:
        button.setSkin(palette::key);
        break;
    case SourceLock::Unlocked:
        button.setSkin(palette::keyUnlocked);
        break;
    case SourceLock::Locked:
        button.setSkin(palette::keyLocked);
        break;
    }
}

juce::PopupMenu MonitorSourceInputs::buildSourceMenu(int i)
{
    const int p = i / 2;
    // Asked from the driver rather than taken from lastSource, which is empty after a choice until
    // the next slow poll.
    const int current =
        static_cast<int>(api.GetValue(adapter, lineControl(lineRecord(p), sourceControl(i)))) + 1;
    const uint16_t d = context.deviceId;
    const auto item = [&](juce::PopupMenu& menu, int k)
    { menu.addItem(k, longSourceName(context, uint32_t(k - 1)), true, k == current); };
    // Takes k by reference, so the ids run on from one submenu to the next.
    const auto subMenu = [&](juce::PopupMenu& menu, const char* title, int& k, int last)
    {
        juce::PopupMenu sub;
        for (; k <= last; ++k)
            item(sub, k);
        menu.addSubMenu(title, sub);
    };

    juce::PopupMenu menu;
    const int mainItems = d == device_ids::selaB ? 4 : d == device_ids::selaA ? 8 : strips;
    int k = 1;
    for (; k <= mainItems; ++k)
        item(menu, k);
    if (d == device_ids::zephra16)
        subMenu(menu, "Digital In", k, 32);
    // Only the success of this read matters, as a test for the OLink port; the id is not used.
    uint32_t olinkId = 0;
    if (api.GetControl(adapter, lineControl(LINE_OLINK, CONTROL_OL2_DEVICEID), olinkId) == 0)
        subMenu(menu, context.hasOLinkAdat ? "ADAT" : "OLink", k, 32);
    if (d == device_ids::tesselE50)
    {
        // The second group holds ids 49 to 64, which are sources 48 to 63.
        subMenu(menu, "AES50 01-16", k, 48);
        subMenu(menu, "AES50 17-32", k, 64);
        subMenu(menu, "AES50 33-48", k, 80);
    }
    return menu;
}

void MonitorSourceInputs::writeSource(int j, uint32_t source)
{
    // An empty entry differs from any source number, so the poll redraws the caption even if the
    // card refused the write and still reports the old source.
    lastSource[size_t(j)].reset();
    api.SetControl(adapter, lineControl(lineRecord(j / 2), sourceControl(j)), source);
}

// With fillFollowing, item 5 on strip 2 writes source 4 there, 5 to strip 3, 6 to strip 4 and so
// on to the last strip.
void MonitorSourceInputs::chooseSource(int i, int item, bool fillFollowing)
{
    if (item <= 0 || i >= strips)
        return;
    const uint32_t source = uint32_t(item - 1);
    writeSource(i, source);
    // Only this caption changes at once; its tooltip and colour, and the following strips, wait
    // for the slow poll.
    nameButton(i).setButtonText(shortSourceName(context, source));
    if (!fillFollowing)
        return;
    for (int j = i + 1; j < strips; ++j)
        writeSource(j, source + uint32_t(j - i));
}

void MonitorSourceInputs::showSourceMenu(int i)
{
    // The menu returns immediately and the section may be gone by the time an item is picked, so
    // the callback checks this pointer first.
    juce::Component::SafePointer<MonitorSourceInputs> self(this);
    buildSourceMenu(i).showMenuAsync(juce::PopupMenu::Options().withTargetComponent(&nameButton(i)),
                                     [self, i](int item)
                                     {
                                         // Ctrl is read when the menu closes, not when the button
                                         // was clicked.
                                         if (self != nullptr)
                                             self->chooseSource(i, item, ctrlHeld());
                                     });
}

void MonitorSourceInputs::otherButtonClicked(int tag)
{
    if (tagKind(tag) == TagName && tagIndex(tag) < strips)
        showSourceMenu(tagIndex(tag));
}

} // namespace orva
