/*
 * Decides which rows a card gets, holds the state of the panel's buttons and displays, and turns
 * clicks into driver writes. The constructor queries the driver and fills the source and trim rows
 * along with buttonStates, the map that clicks and updates share. After that update() refreshes
 * the state from status blocks, while click() changes it ahead of the card and sends the write.
 * Within update() the OLink state has to be settled before the frequencies, which depend on it.
 */
#include "orva/panels/adapter/AdapterPanelModel.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/panels/adapter/FrequencyText.h"

#include <cstdio>

namespace orva
{

using namespace orva::card;
namespace
{

namespace c = adapter_commands;

// These are compared as whole ids. All three share the low byte 20, for example 10004 = 39 * 256 +
// 20, so the low byte alone could not tell them apart.
constexpr uint16_t zephra8Card = 10004;
constexpr uint16_t zephra16Card = 9748;
constexpr uint16_t zephraNCard = 24596;

// Covers the source ids of all four families, which lie next to each other from 4099 to 4124.
bool isSourceCommand(int cmdid)
{
    return cmdid >= c::tesselSource && cmdid < c::srcMode;
}

std::string rangeCaption(const char* direction, int first, int last)
{
    char text[48];
    std::snprintf(text, sizeof(text), "Analog %s %d-%d", direction, first, last);
    return text;
}

// Progress bar looks of the TrueLock states.
ProgressState lockedLook(double progress)
{
    return {"Locked", palette::litShade, palette::lit, palette::ink, progress};
}
ProgressState workingLook(double progress)
{
    return {"Working", palette::warning, palette::warningLit, palette::ink, progress};
}

} // namespace

// The id is read in the initialiser list because the row and section tests below all depend on it.
// Rate Lock, TrueLock, source and SRC buttons start as off; trims start with the value read from
// the card.
AdapterPanelModel::AdapterPanelModel(CMixerAPI& mixerApi, int adapterIndex)
    : api(mixerApi), adapter(adapterIndex), id(mixerApi.GetDeviceID(adapterIndex)),
      olinkAdat(HasOLinkAdat(mixerApi, adapterIndex))
{
    buttonStates[c::rateLock] = {"Rate Lock"};
    buttonStates[c::trueLock] = {"TrueLock"};
    buildSourceRows();
    if (hasSrcSection())
    {
        for (int n = 1; n <= srcRowCount(); ++n)
        {
            buttonStates[c::srcMode + n - 1] = {"Digital In " + std::to_string(n)};
            srcRatios[size_t(n - 1)].colours = palette::greyDisplay;
        }
    }
    // Must come before buildTrimRows(), which drops the rows beyond the channel count. Any other
    // id keeps 0 channels and so gets no Zephra trim rows.
    if (id == zephra8Card)
        zephraChannelCount = 8;
    else if (id == zephra16Card)
        zephraChannelCount = 16;
    else if (id == zephraNCard)
        zephraChannelCount = probeZephraChannels();
    buildTrimRows();
    if (hasIdentify())
        buttonStates[c::identify] = {"Identify"};
}

bool AdapterPanelModel::sourceButtonsCentred() const
{
    return family() == AdapterFamily::OTTB || family() == AdapterFamily::ZephraN;
}

int AdapterPanelModel::sourceCommandBase() const
{
    switch (family())
    {
    case AdapterFamily::Sela:
        return c::selaSource;
    case AdapterFamily::OTTB:
        return c::ottbSource;
    case AdapterFamily::ZephraN:
        return c::zephraNSource;
    case AdapterFamily::TesselE:
        break;
    }
    return c::tesselSource;
}

void AdapterPanelModel::buildSourceRows()
{
    const std::vector<std::string>& names = clockSourceNames(id);
    size_t count = names.size();
    bool withDisplays = true;
    switch (family())
    {
    case AdapterFamily::TesselE:
        if (!hasAes50Row())
            count = names.size() - 1; // AES50 is the last source
        break;
    case AdapterFamily::Sela:
        // The shorter list leaves out the last name, Digital In 2.
        count = id == device_ids::selaA ? 5 : 4;
        break;
    case AdapterFamily::OTTB:
        withDisplays = false;
        break;
    case AdapterFamily::ZephraN:
        // Of the six names shared with OT-TB, Internal and External get buttons.
        count = 2;
        withDisplays = false;
        break;
    }
    const int base = sourceCommandBase();
    for (size_t i = 0; i < count; ++i)
    {
        const int cmdid = base + int(i);
        // A source's place in the list is also its display index: Header is source 2 and uses
        // display 2. Internal gets no display, and index 0 is taken by the measured rate.
        sources.push_back({cmdid, names[i], withDisplays && i > 0 ? int(i) : -1});
        buttonStates[cmdid] = {names[i]};
    }
}

// Finds the channel count by reading the first input trim of each bank of eight. The first read
// that fails ends the search: if 1-4 and 9-12 can be read but 17-20 cannot, the card has 16
// channels. If all four succeed it has 32.
int AdapterPanelModel::probeZephraChannels()
{
    struct Probe
    {
        uint16_t control;
        int channelsWhenMissing;
    };
    static constexpr Probe probes[] = {
        {CONTROL_TRIM_AIN_1_4, 0},
        {CONTROL_TRIM_AIN_9_12, 8},
        {CONTROL_TRIM_AIN_17_20, 16},
        {CONTROL_TRIM_AIN_25_28, 24},
    };
    for (const Probe& p : probes)
    {
        uint32_t value = 0;
        if (api.GetControl(adapter, lineControl(LINE_ZEPHRA, p.control), value) != 0)
            return p.channelsWhenMissing;
    }
    return 32;
}

void AdapterPanelModel::buildTrimRows()
{
    const AdapterFamily f = family();
    if ((f == AdapterFamily::OTTB || f == AdapterFamily::ZephraN) && HasZephraAnalogTrims(api, adapter))
    {
        showsZephraTrims = true;
        for (size_t k = 0; k < zephraTrimControls.size(); ++k)
        {
            // The first eight controls are inputs and the next eight outputs, four channels each.
            // For k = 9 this gives 5, so the row is "Analog Out 5-8" and needs at least 8
            // channels.
            const int first = 4 * int(k % 8) + 1;
            if (first + 3 > zephraChannelCount)
                continue;
            // The id follows the place in the control table, not the row number, so skipped rows
            // leave gaps in the ids. commandWrite() and updateTrims() rely on this to find the
            // control again.
            const int cmdid = c::zephraTrim + int(k);
            trims.push_back({cmdid, rangeCaption(k < 8 ? "In" : "Out", first, first + 3)});
            // An unreadable trim reads as 0: "+4 dBu".
            const bool on = api.GetValue(adapter, lineControl(LINE_ZEPHRA, zephraTrimControls[k])) != 0;
            buttonStates[cmdid] = {zephraTrimText(on), on};
        }
    }
    else if (f == AdapterFamily::Sela)
    {
        for (size_t k = 0; k < selaTrimControls.size(); ++k)
        {
            uint32_t value = 0;
            // A trim that cannot be read gets neither a row nor a button state, so a click on its
            // id does nothing.
            if (api.GetControl(adapter, adapterControl(selaTrimControls[k]), value) != 0)
                continue;
            // Three input pairs are followed by three output pairs: k = 4 gives 2 * 1 + 1 = 3, so
            // "Analog Out 3-4".
            const int first = 2 * int(k % 3) + 1;
            const int cmdid = c::selaTrim + int(k);
            trims.push_back({cmdid, rangeCaption(k < 3 ? "In" : "Out", first, first + 1)});
            buttonStates[cmdid] = {selaTrimText(value != 0), value != 0};
        }
    }
}

// Makes the source buttons exclusive: the given one goes on and the others go off. An id outside
// this card's rows would switch them all off.
void AdapterPanelModel::setSource(int cmdid)
{
    for (const SourceRow& row : sources)
        buttonStates[row.cmdid].on = row.cmdid == cmdid;
}

bool AdapterPanelModel::update(const SharedControlsBlock& block)
{
    // A refused block does not count as an Identify tick either.
    if (!block.hasStatusFields())
        return false;
    updateClock(block);
    updateTrueLock(block);
    // A first failed module query is asked again, until the driver answers.
    if (!olinkAdat)
        olinkAdat = HasOLinkAdat(api, adapter);
    // While the answer is false the query above is repeated with every accepted block, and the
    // OLink row stays enabled as it was at the start.
    if (olinkAdat)
        updateOLink(block);
    updateFrequencies(block);
    if (hasSrcSection())
        updateSrcRows(block);
    updateTrims(block);
    updateIdentify();
    return true;
}

void AdapterPanelModel::updateClock(const SharedControlsBlock& block)
{
    const std::vector<std::string>& names = clockSourceNames(id);
    // An index beyond the family's list leaves the last known name in place.
    if (block.currentClockSource() < names.size())
        currentSourceText = names[block.currentClockSource()];

    uint32_t preferred = block.preferredClockSource();
    for (uint32_t offset : {300u, 200u, 100u})
    {
        if (preferred >= offset)
        {
            preferred -= offset;
            break;
        }
    }
    if (preferred < 13)
    {
        const int cmdid = sourceCommandBase() + int(preferred);
        for (const SourceRow& row : sources)
        {
            if (row.cmdid == cmdid && !buttonStates[cmdid].on)
                setSource(cmdid);
        }
    }

    // Replaces what a click has set, so a write the card did not take shows here as the old state.
    buttonStates[c::rateLock].on = block.sampleRateLock() != 0;
    buttonStates[c::trueLock].on = block.trueLockEnabled() != 0;
}

void AdapterPanelModel::updateTrueLock(const SharedControlsBlock& block)
{
    // With TrueLock off, "Disabled" appears just for sources other than 0. On source 0 the status
    // bits below are shown even then.
    if (block.trueLockEnabled() == 0 && block.currentClockSource() != 0)
    {
        progress = {"Disabled", palette::greyDisplay.top, palette::greyDisplay.bottom,
                    palette::greyDisplay.text, 0.9999};
        return;
    }
    const uint32_t status = block.trueLockStatus();
    // On this card any status other than zero means locked; the single bits are not looked at.
    if (id == zephraNCard)
    {
        progress = status != 0 ? lockedLook(0.9999) : workingLook(1.0);
        return;
    }
    // Bit 0 wins over bit 1, so a status of 3 shows "Locked" and not "Range".
    if (status & 1u)
    {
        progress = lockedLook(0.9999);
        return;
    }
    if (status & 2u)
    {
        progress = {"Range", palette::fault, palette::faultLit, palette::brightText, 1.0};
        return;
    }
    // Carries the last fraction over, so the bar stays where it was when none of the bits 2 to 5
    // is set.
    progress = workingLook(progress.progress);
    static constexpr double steps[] = {0.2, 0.4, 0.6, 0.8};
    // The highest set bit decides, because later passes overwrite earlier ones: status 12 has bits
    // 2 and 3 set and gives 0.4.
    for (int bit = 2; bit <= 5; ++bit)
    {
        if (status & (1u << bit))
            progress.progress = steps[bit - 2];
    }
}

// Compares with the last values seen and touches the row on a change. The members start as unseen,
// so the first ordinary values count as a change.
void AdapterPanelModel::updateOLink(const SharedControlsBlock& block)
{
    DisplayState& row = displays[olinkDisplay];
    const uint32_t state = block.olinkModuleState();
    if (state != lastOLinkState)
    {
        lastOLinkState = state;
        // updateFrequencies() reads this flag and leaves the display alone while it is false;
        // otherwise it would replace the grey set here.
        olinkRowEnabled = state != 0;
        if (!olinkRowEnabled)
            row.colours = palette::greyDisplay;
        row.enabled = olinkRowEnabled;
    }
    const uint32_t in1 = block.olinkAdatInLocked(1);
    const uint32_t in2 = block.olinkAdatInLocked(2);
    if (in1 != lastAdatIn1 || in2 != lastAdatIn2)
    {
        lastAdatIn1 = in1;
        lastAdatIn2 = in2;
        row.tooltip = std::string("ADAT In 1: ") + (in1 != 0 ? "Locked" : "Unlocked") +
                      "\nADAT In 2: " + (in2 != 0 ? "Locked" : "Unlocked");
    }
}

// Text and colours change together; the enabled flag and the tooltip are left to the callers.
void AdapterPanelModel::showFrequency(int index, uint32_t hertz)
{
    DisplayState& d = displays[size_t(index)];
    d.text = frequencyText(hertz);
    d.colours = hertz == 0 ? palette::greyDisplay : palette::litDisplay;
}

void AdapterPanelModel::updateFrequencies(const SharedControlsBlock& block)
{
    showFrequency(0, block.measuredSampleRate());
    switch (family())
    {
    case AdapterFamily::TesselE:
        showFrequency(1, block.externalFrequency());
        showFrequency(2, block.headerFrequency());
        if (olinkRowEnabled)
            showFrequency(olinkDisplay, block.olinkFrequency());
        // Digital inputs follow OLink at index 3, so Digital In 1 goes to display 4.
        for (int n = 1; n <= SharedControlsBlock::digitalInputCount; ++n)
            showFrequency(3 + n, block.digitalInFrequency(n));
        if (hasAes50Row())
        {
            // The AES50 display keeps its own colours.
            displays[aes50Display].text = frequencyText(block.aes50Frequency());
            if (block.aes50Status() != lastAes50Status)
            {
                lastAes50Status = block.aes50Status();
                char tip[40];
                std::snprintf(tip, sizeof(tip), "AES50 Status: %08lx",
                              static_cast<unsigned long>(lastAes50Status));
                displays[aes50Display].tooltip = tip;
            }
        }
        break;
    case AdapterFamily::Sela:
        showFrequency(1, block.externalFrequency());
        showFrequency(2, block.headerFrequency());
        // The first three sources are not digital inputs, so five rows give two inputs and four
        // rows give one. Without an OLink row, Digital In 1 goes to display 3.
        for (int n = 1; n <= int(sources.size()) - 3; ++n)
            showFrequency(2 + n, block.digitalInFrequency(n));
        break;
    case AdapterFamily::OTTB:
    case AdapterFamily::ZephraN:
        break;
    }
}

void AdapterPanelModel::updateSrcRows(const SharedControlsBlock& block)
{
    for (int n = 1; n <= srcRowCount(); ++n)
    {
        const bool enabled = block.digitalInSrcEnabled(n) != 0;
        buttonStates[c::srcMode + n - 1].on = enabled;
        DisplayState& d = srcRatios[size_t(n - 1)];
        const uint32_t ratio = block.digitalInSrcRatio(n);
        // This value and 0 are markers and not ratios, so both are sorted out before the number is
        // formatted. The enable state just picks the text for this one; a real ratio is shown
        // whether the converter is on or off.
        if (ratio == 0xFFFFFFFF)
        {
            d.text = enabled ? "No Input" : "SRC Off";
            d.colours = palette::greyDisplay;
        }
        else if (ratio == 0)
        {
            d.text = "Unknown";
            d.colours = palette::greyDisplay;
        }
        else
        {
            d.text = srcRatioText(ratio);
            d.colours = palette::litDisplay;
        }
    }
}

void AdapterPanelModel::updateTrims(const SharedControlsBlock& block)
{
    for (const TrimRow& row : trims)
    {
        ButtonState& b = buttonStates[row.cmdid];
        // Splits the two kinds of trim by id: Zephra trims lie below Identify and Sela trims above
        // it.
        if (row.cmdid < c::identify)
        {
            b.on = block.zephraTrim(zephraTrimControls[size_t(row.cmdid - c::zephraTrim)]) != 0;
            b.text = zephraTrimText(b.on);
        }
        else
        {
            // Sela trims are not in the block; an unreadable one reads as 0.
            b.on =
                api.GetValue(adapter, adapterControl(selaTrimControls[size_t(row.cmdid - c::selaTrim)])) != 0;
            b.text = selaTrimText(b.on);
        }
    }
}

// Counts accepted status blocks after a click. The click sets 1, three blocks raise it to 4, and
// the fourth switches the button off. Nothing is written to the card then.
void AdapterPanelModel::updateIdentify()
{
    if (identifyCounter == 0)
        return;
    if (identifyCounter >= 4)
    {
        buttonStates[c::identify].on = false;
        identifyCounter = 0;
        return;
    }
    ++identifyCounter;
}

void AdapterPanelModel::click(int cmdid)
{
    // Only ids with a button on this card pass, so a source id of another family is dropped here.
    const auto it = buttonStates.find(cmdid);
    if (it == buttonStates.end())
        return;
    ButtonState& b = it->second;
    const std::optional<CommandWrite> write = [&]() -> std::optional<CommandWrite>
    {
        if (isSourceCommand(cmdid))
        {
            setSource(cmdid);
            return commandWrite(cmdid, true);
        }
        if (cmdid == c::identify)
        {
            b.on = true;
            // Clicking again while the button is lit starts the count afresh.
            identifyCounter = 1;
            return commandWrite(cmdid, true);
        }
        bool newState = !b.on;
        // On a Zephra(n) that prefers its internal clock (source 0) TrueLock is always switched on.
        if (cmdid == c::trueLock && id == zephraNCard &&
            api.GetValue(adapter, adapterControl(CONTROL_CLOCKSOURCE_PREFERRED)) == 0)
            newState = true;
        b.on = newState;
        // Trim buttons show their setting as caption, so it has to change with the state. The
        // other toggles keep their text.
        if (cmdid >= c::zephraTrim && cmdid < c::identify)
            b.text = zephraTrimText(newState);
        else if (cmdid >= c::selaTrim)
            b.text = selaTrimText(newState);
        return commandWrite(cmdid, newState);
    }();
    // A failed write is not reported; the next status block shows the card's state.
    if (write)
        api.SetControl(adapter, write->address, write->value);
}

} // namespace orva
