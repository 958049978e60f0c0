/*
 * The common base of the strip sections: it places controls, keeps the link state of each channel
 * pair, and saves and restores those links. Link states live in an array and are mirrored on the
 * buttons, so code that changes one must change the other. Saving and restoring cover strips / 2
 * pairs, which means the derived class has to set strips and build the link buttons before
 * restoring.
 */
#include "orva/panels/strips/StripSection.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/ControlTags.h"
#include "orva/panels/widgets/PanelImages.h"
#include "orva/panels/widgets/StripWidgets.h"
#include "orva/scene/SettingsFile.h"

namespace orva
{
StripSection::StripSection(CMixerAPI& mixer, int adapterIndex, const char* name)
    : api(mixer), adapter(adapterIndex), linkName(name)
{
    linkStates.fill(true);
    // Painted in the colour of the tab behind it and marked opaque, so that a meter's repaint
    // stops here instead of walking and painting every component above the view as well.
    setOpaque(true);
}

StripSection::~StripSection() = default;

bool StripSection::shiftHeld()
{
    return juce::ModifierKeys::currentModifiers.isShiftDown();
}

bool StripSection::ctrlHeld()
{
    // On a Mac the Command key works as Ctrl does.
    const juce::ModifierKeys& keys = juce::ModifierKeys::currentModifiers;
    return keys.isCtrlDown() || keys.isCommandDown();
}

// Nests the control in a column for its strip, inside a component for a group of strips, both made
// on first use. Bounds are given in section coordinates and converted. With four 48 pixel strips
// to a group, strip 5 would have its group at 192 and its column at 48 within it, so a control at
// x = 247 lands at 7.
void StripSection::addToStrip(int strip, juce::Component& control, juce::Rectangle<int> boundsInSection)
{
    auto& group = groups[size_t(strip / stripsPerGroup)];
    if (group == nullptr)
    {
        group = std::make_unique<juce::Component>();
        // The holder ignores clicks itself but lets its children receive them.
        group->setInterceptsMouseClicks(false, true);
        group->setBounds(stripWidth * (strip - strip % stripsPerGroup), 0, 0, 0);
        addAndMakeVisible(*group);
    }
    auto& column = columns[size_t(strip)];
    if (column == nullptr)
    {
        column = std::make_unique<juce::Component>();
        column->setInterceptsMouseClicks(false, true);
        column->setBounds(stripWidth * strip - group->getX(), 0, stripWidth, 0);
        group->addAndMakeVisible(*column);
    }
    const int bottom = boundsInSection.getBottom();
    // Column and group only grow, so controls may be added in any vertical order. JUCE clips
    // children to their parent, and a control beyond the bottom edge would not be drawn.
    if (bottom > column->getHeight())
        column->setSize(stripWidth, bottom);
    group->setSize(juce::jmax(group->getWidth(), column->getRight()), juce::jmax(group->getHeight(), bottom));
    control.setBounds(boundsInSection.translated(-(group->getX() + column->getX()), 0));
    column->addAndMakeVisible(control);
}

juce::ImageButton& StripSection::addLinkButton(int p, int x, int y, const juce::String& tooltip)
{
    auto button = std::make_unique<juce::ImageButton>();
    const juce::Image off = panel_images::linkOff();
    const juce::Image on = panel_images::linkOn();
    button->setImages(false, true, true, off, 1.0f, juce::Colours::transparentBlack, off, 1.0f,
                      juce::Colours::transparentBlack, on, 1.0f, juce::Colours::transparentBlack);
    button->setBounds(x, y, off.isValid() ? off.getWidth() : 23, off.isValid() ? off.getHeight() : 18);
    button->setTooltip(tooltip);
    button->setToggleState(linkStates[size_t(p)], juce::dontSendNotification);
    setControlTag(*button, TagLink, p);
    button->addListener(this);
    addAndMakeVisible(*button);
    linkButtons[size_t(p)] = std::move(button);
    return *linkButtons[size_t(p)];
}

// Flips one pair's link. With Ctrl held, all pairs take the new state of the clicked one instead
// of flipping separately.
void StripSection::toggleLink(int p)
{
    juce::ImageButton& button = *linkButtons[size_t(p)];
    const bool linked = !button.getToggleState();
    button.setToggleState(linked, juce::dontSendNotification);
    linkStates[size_t(p)] = linked;
    if (!ctrlHeld())
        return;
    for (int other = 0; other < strips / 2; ++other)
    {
        linkStates[size_t(other)] = linked;
        linkButtons[size_t(other)]->setToggleState(linked, juce::dontSendNotification);
    }
}

// Each pair's link button must already exist, since the pointers are used without a test.
void StripSection::applyMask(int64_t mask)
{
    applyLinkMask(linkStates, strips / 2, mask);
    for (int p = 0; p < strips / 2; ++p)
        linkButtons[size_t(p)]->setToggleState(linkStates[size_t(p)], juce::dontSendNotification);
}

void StripSection::restoreLinks(const juce::XmlElement& adapterElement)
{
    // A missing attribute is read as -1, a mask with all bits set.
    applyMask(adapterElement.getStringAttribute(linkName, "-1").getLargeIntValue());
}

void StripSection::saveLinks(juce::XmlElement& adapterElement) const
{
    adapterElement.setAttribute(linkName, static_cast<int>(linkMaskOf(linkStates, strips / 2)));
}

void StripSection::restoreLinkSettings(juce::PropertySet& settings)
{
    applyMask(scene::readLinkMask(settings, linkName, adapter));
}

void StripSection::saveLinkSettings(juce::PropertySet& settings) const
{
    scene::writeLinkMask(settings, linkName, adapter, linkMaskOf(linkStates, strips / 2));
}

void StripSection::paint(juce::Graphics& g)
{
    // An opaque component has to cover its whole area, because JUCE does not paint what lies
    // behind it.
    g.fillAll(juce::Colour(palette::face)); // the adapter tab behind it
    paintSectionFrame(g, strips, getHeight());
}

} // namespace orva
