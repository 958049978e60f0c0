/*
 * Gives the program's pop-up menus, alert boxes and file chooser their dark colours and draws
 * alert boxes in a flat style. The constructor sets the colours that widgets look up by id. The
 * drawing overrides treat buttons on an alert window specially and leave other buttons to the JUCE
 * V3 look.
 */
#include "orva/app/ProgramLookAndFeel.h"

#include "orva/palette/Palette.h"
#include "orva/panels/widgets/PanelFonts.h"

#include <algorithm>

namespace orva::app
{
namespace
{

const juce::Colour background(palette::face);
const juce::Colour dark(palette::menu);
const juce::Colour buttonFace(palette::keyFace);

// Looks at the direct parent only, so a button nested deeper in an alert does not count. A button
// without a parent gives false, as dynamic_cast of a null pointer is null.
bool onAlertWindow(const juce::Component& c)
{
    return dynamic_cast<const juce::AlertWindow*>(c.getParentComponent()) != nullptr;
}

} // namespace

// These are defaults: a component that sets one of these colours itself keeps its own.
ProgramLookAndFeel::ProgramLookAndFeel()
{
    setColour(juce::PopupMenu::backgroundColourId, dark);
    setColour(juce::PopupMenu::highlightedBackgroundColourId, background);
    setColour(juce::PopupMenu::textColourId, juce::Colours::white);
    setColour(juce::PopupMenu::headerTextColourId, juce::Colours::white);
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    setColour(juce::AlertWindow::backgroundColourId, background);
    setColour(juce::AlertWindow::textColourId, juce::Colours::white);
    setColour(juce::AlertWindow::outlineColourId, dark);
    // The scene file chooser.
    setColour(juce::FileChooserDialogBox::titleTextColourId, juce::Colours::white);
    setColour(juce::ListBox::backgroundColourId, dark);
    setColour(juce::ListBox::textColourId, juce::Colours::white);
    setColour(juce::DirectoryContentsDisplayComponent::textColourId, juce::Colours::white);
    setColour(juce::DirectoryContentsDisplayComponent::highlightColourId, buttonFace);
    setColour(juce::DirectoryContentsDisplayComponent::highlightedTextColourId, juce::Colours::white);
    setColour(juce::FileBrowserComponent::currentPathBoxBackgroundColourId, dark);
    setColour(juce::FileBrowserComponent::currentPathBoxTextColourId, juce::Colours::white);
    setColour(juce::FileBrowserComponent::currentPathBoxArrowColourId, juce::Colours::white);
    setColour(juce::FileBrowserComponent::filenameBoxBackgroundColourId, dark);
    setColour(juce::FileBrowserComponent::filenameBoxTextColourId, juce::Colours::white);
}

// A square at the top of the text area, centred across the alertIconSpace strip at its left. It
// shrinks to the height of a low text area; in a strip 80 wide, a 40 pixel icon would start 20
// pixels in.
juce::Rectangle<float> ProgramLookAndFeel::alertIconArea(const juce::Rectangle<int>& textArea)
{
    const float size = float(std::min(alertIconSize, textArea.getHeight()));
    return juce::Rectangle<float>(size, size)
        .withPosition(float(textArea.getX()) + (float(alertIconSpace) - size) / 2.0f, float(textArea.getY()));
}

void ProgramLookAndFeel::drawAlertBox(juce::Graphics& g, juce::AlertWindow& alert,
                                      const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    g.fillAll(alert.findColour(juce::AlertWindow::backgroundColourId));

    int textLeft = textArea.getX();
    // Without an icon, textLeft stays at the left edge and the text gets the full width.
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        const juce::Rectangle<float> icon = alertIconArea(textArea);
        juce::Path shape;
        juce::String mark;
        juce::Colour colour;
        if (alert.getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            // The point is at the top centre and the base runs between the two lower corners of
            // the icon square.
            shape.addTriangle(icon.getCentreX(), icon.getY(), icon.getRight(), icon.getBottom(), icon.getX(),
                              icon.getBottom());
            mark = "!";
            colour = juce::Colour(0xffe0a000);
        }
        else
        {
            shape.addEllipse(icon);
            // Whatever is neither a warning nor an information box gets the question mark.
            const bool info = alert.getAlertType() == juce::MessageBoxIconType::InfoIcon;
            mark = info ? "i" : "?";
            colour = info ? juce::Colour(0xff3c8ce0) : juce::Colour(0xff3cb43c);
        }
        g.setColour(colour);
        g.fillPath(shape);
        g.setColour(dark);
        g.setFont(applicationFont().withHeight(alertIconSize * 0.6f));
        // Cutting a strip off the top moves the centred mark down by half the strip, a tenth of
        // alertIconSize, towards the wide part of the triangle.
        g.drawText(mark, icon.withTrimmedTop(alertIconSize * 0.2f), juce::Justification::centred, false);
        textLeft += alertIconSpace;
    }

    g.setColour(alert.findColour(juce::AlertWindow::textColourId));
    // The width shrinks by as much as the left edge moved, so the text still ends at the right
    // edge of the area.
    textLayout.draw(g, juce::Rectangle<int>(textLeft, textArea.getY(), textArea.getRight() - textLeft,
                                            textArea.getHeight())
                           .toFloat());
    // Drawn last, so that nothing else covers the border.
    g.setColour(alert.findColour(juce::AlertWindow::outlineColourId));
    g.drawRect(alert.getLocalBounds());
}

void ProgramLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button,
                                              const juce::Colour& backgroundColour, bool highlighted,
                                              bool down)
{
    if (!onAlertWindow(button))
    {
        LookAndFeel_V3::drawButtonBackground(g, button, backgroundColour, highlighted, down);
        return;
    }
    // Pressed takes precedence over highlighted. The backgroundColour argument has no effect on
    // alert buttons.
    g.setColour(down ? dark : highlighted ? buttonFace.brighter(0.2f) : buttonFace);
    g.fillRect(button.getLocalBounds());
    g.setColour(dark);
    g.drawRect(button.getLocalBounds());
}

// Uses the same parent test as the background, so a button's face and text come from the same
// style.
void ProgramLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool highlighted,
                                        bool down)
{
    if (!onAlertWindow(button))
    {
        LookAndFeel_V3::drawButtonText(g, button, highlighted, down);
        return;
    }
    g.setColour(juce::Colours::white);
    g.setFont(applicationFont());
    // The final argument shortens a caption that is too long with an ellipsis.
    g.drawText(button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

} // namespace orva::app
