/*
 * Shows the four hot key sets as rows of controls and passes edits on to TrayVolume. The tray's
 * sets are the only truth: a click changes them, and refresh then copies them back into the
 * buttons. Learn buttons just report their hot key id through onLearn, and the mixer button opens
 * a menu of the devices CMixer lists. Positions are in dialog units, and paint and resized share
 * setTop so that frames and controls stay aligned. The window's close button saves the sets.
 */
#include "orva/tray/gui/SettingsDialog.h"

#include "orva/desktop/DialogFace.h"
#include "orva/desktop/DialogUnits.h"
#include "orva/tray/gui/DialogLook.h"

namespace orva::tray
{
namespace
{

// Rows are 42 units apart, so the sets start at 14, 56, 98 and 140; the last frame, 38 high, ends
// at 178 of the panel's 182.
constexpr int setTop(int set)
{
    return 14 + 42 * set;
}

const char* const headings[] = {"Active", "Mixer Select", "Output Channel Select", "Vol Max", "Vol Up",
                                "Vol Dn", "Mute"};
constexpr int headingX[] = {8, 30, 96, 204, 231, 257, 284};
constexpr int learnX[] = {204, 230, 256, 282};

} // namespace

SettingsPanel::SettingsPanel(TrayVolume& tray, CMixer& mixer, std::function<void(int)> onLearn)
    : tray(tray), mixer(mixer), onLearn(std::move(onLearn))
{
    setSize(desktop::dialogUnits(0, 0, 315, 182).getWidth(),
            desktop::dialogUnits(0, 0, 315, 182).getHeight());
    for (int s = 0; s < 4; ++s)
    {
        SetControls& set = sets[static_cast<size_t>(s)];
        // Set 2, for example, gets 1200 for its active box, 1201 for the mixer button, 1202 to
        // 1217 for the channels and 1218 to 1221 for the Learn buttons, which follow on because
        // hotKeyId numbers them so.
        const int base = 1000 + 100 * s;
        set.active.setComponentID(juce::String(base));
        set.active.setClickingTogglesState(false);
        set.active.onClick = [this, s]
        {
            this->tray.toggleActive(s);
            refresh();
        };
        addAndMakeVisible(set.active);
        set.mixer.setComponentID(juce::String(base + 1));
        set.mixer.onClick = [this, s] { showMixerMenu(s); };
        addAndMakeVisible(set.mixer);
        for (int n = 0; n < 16; ++n)
        {
            juce::TextButton& channel = set.channels[static_cast<size_t>(n)];
            channel.setButtonText(juce::String(n + 1));
            channel.setComponentID(juce::String(base + 2 + n));
            channel.setClickingTogglesState(false);
            channel.onClick = [this, s, n]
            {
                // The tray decides what the modifiers mean; with no channel on, a Shift click on
                // button 3 turns on 3 and 4.
                const auto mods = juce::ModifierKeys::getCurrentModifiersRealtime();
                this->tray.clickChannel(s, n, mods.isShiftDown(), mods.isCtrlDown());
                refresh();
            };
            addAndMakeVisible(channel);
        }
        for (int f = 0; f < 4; ++f)
        {
            juce::TextButton& learn = set.learn[static_cast<size_t>(f)];
            learn.setButtonText("Learn");
            learn.setComponentID(juce::String(hotKeyId(s, f)));
            // The constructor's onLearn parameter has been moved from, so the lambda calls the
            // member through this.
            learn.onClick = [this, s, f] { this->onLearn(hotKeyId(s, f)); };
            addAndMakeVisible(learn);
        }
    }
    refresh();
}

void SettingsPanel::refresh()
{
    for (int s = 0; s < 4; ++s)
    {
        SetControls& controls = sets[static_cast<size_t>(s)];
        const HotKeySet& set = tray.sets()[static_cast<size_t>(s)];
        controls.active.setToggleState(set.active != 0, juce::dontSendNotification);
        // Mixers count from 0 but show from 1. Widening first keeps the largest 32-bit number from
        // wrapping to 0.
        controls.mixer.setButtonText(juce::String(static_cast<juce::uint64>(set.mixer) + 1));
        for (int n = 0; n < 16; ++n)
            controls.channels[static_cast<size_t>(n)].setToggleState((set.channels >> n) & 1u,
                                                                     juce::dontSendNotification);
    }
}

juce::Component* SettingsPanel::controlWithId(int id)
{
    return findChildWithID(juce::String(id));
}

void SettingsPanel::showMixerMenu(int set)
{
    juce::PopupMenu menu;
    const UINT count = mixer.GetNumDevs();
    const uint32_t current = tray.sets()[static_cast<size_t>(set)].mixer;
    for (UINT device = 0; device < count; ++device)
    {
        MIXERCAPSA caps{};
        mixer.GetDevCaps(device, &caps, sizeof(caps));
        caps.szPname[sizeof(caps.szPname) - 1] = 0;
        // Menu ids are 40004 plus the device number, so device 1 is 40005 and the callback turns
        // that back into 1; a dismissed menu gives 0, which falls below the range.
        menu.addItem(static_cast<int>(40004 + device), caps.szPname, true, device == current);
    }
    auto& button = sets[static_cast<size_t>(set)].mixer;
    const auto area = button.getScreenBounds();
    // The menu answers later, when the panel may be gone, so the callback holds a SafePointer and
    // checks it.
    menu.showMenuAsync(
        juce::PopupMenu::Options().withTargetScreenArea({area.getX() - 1, area.getBottom(), 1, 1}),
        [safe = juce::Component::SafePointer<SettingsPanel>(this), set](int result)
        {
            if (safe == nullptr || result < 40004)
                return;
            safe->tray.selectMixer(set, static_cast<uint32_t>(result - 40004));
            safe->refresh();
        });
}

void SettingsPanel::paint(juce::Graphics& g)
{
    g.fillAll(desktop::dialogFace);
    g.setFont(dialogFont());
    g.setColour(juce::Colours::black);
    for (size_t i = 0; i < std::size(headings); ++i)
        g.drawText(headings[i], desktop::dialogUnits(headingX[i] - 4, 3, 100, 9),
                   juce::Justification::centredLeft);
    for (int s = 0; s < 4; ++s)
    {
        const auto box = desktop::dialogUnits(4, setTop(s), 307, 38).toFloat();
        g.setColour(juce::Colour(0xffa0a0a0));
        // The frame's top edge is lowered to run behind the title; the face-coloured patch then
        // breaks the line, and the text goes on last.
        g.drawRect(box.withTrimmedTop(5.0f), 1.0f);
        const juce::String title = "Set " + juce::String(s + 1);
        const auto titleArea = desktop::dialogUnits(8, setTop(s), 26, 9);
        g.setColour(desktop::dialogFace);
        g.fillRect(titleArea.withWidth(juce::roundToInt(dialogFont().getStringWidthFloat(title)) + 6));
        g.setColour(juce::Colours::black);
        g.drawText(title, titleArea.translated(3, 0), juce::Justification::centredLeft);
    }
}

void SettingsPanel::resized()
{
    for (int s = 0; s < 4; ++s)
    {
        SetControls& set = sets[static_cast<size_t>(s)];
        const int top = setTop(s);
        set.active.setBounds(desktop::dialogUnits(12, top + 16, 12, 10));
        set.mixer.setBounds(desktop::dialogUnits(32, top + 14, 28, 14));
        // Two rows of eight: n = 9 in set 1 (top 56) lands at x = 68 + 16 = 84 and y = 56 + 9 + 14
        // = 79.
        for (int n = 0; n < 16; ++n)
            set.channels[static_cast<size_t>(n)].setBounds(
                desktop::dialogUnits(68 + 16 * (n % 8), top + 9 + 14 * (n / 8), 15, 13));
        for (int f = 0; f < 4; ++f)
            set.learn[static_cast<size_t>(f)].setBounds(desktop::dialogUnits(learnX[f], top + 14, 24, 14));
    }
}

SettingsWindow::SettingsWindow(TrayVolume& tray, CMixer& mixer, std::function<void(int)> onLearn)
    : juce::DialogWindow("Orva Volume Settings", desktop::dialogFace, false, true), tray(tray)
{
    settings = new SettingsPanel(tray, mixer, std::move(onLearn));
    setContentOwned(settings, true);
    setUsingNativeTitleBar(false);
    setTitleBarButtonsRequired(juce::DocumentWindow::closeButton, false);
    setResizable(false, false);
    const auto desktop = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    setTopLeftPosition(placeNearBottomRight(desktop, getBounds()));
}

// Leaves 25 pixels at the right and 55 at the bottom: a 500 by 300 window on a 1920 by 1080
// desktop goes to (1395, 725).
juce::Point<int> SettingsWindow::placeNearBottomRight(juce::Rectangle<int> desktop,
                                                      juce::Rectangle<int> window)
{
    return {desktop.getRight() - 25 - window.getWidth(), desktop.getBottom() - 55 - window.getHeight()};
}

// Edits sit in the tray's sets until this saves them; ending the modal state then deletes the
// window.
void SettingsWindow::closeButtonPressed()
{
    tray.saveSets();
    exitModalState(0);
}

} // namespace orva::tray
