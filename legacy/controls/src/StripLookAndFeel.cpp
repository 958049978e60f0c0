/*
 * Draws text buttons, check boxes and combo boxes with flat faces and one-pixel bevelled edges,
 * and holds default colours for combo boxes, menus, text editors and tooltips. JUCE calls the
 * font, draw and layout methods when a control using this look needs them, and the drawing code
 * reads most control colours back through the control, so a colour set on one control wins over
 * the defaults. Text buttons get their colours from setButtonSkin, and the button methods choose
 * between its on and off variants by the toggle state.
 */
#include "orva/legacy/controls/StripLookAndFeel.h"

#include "orva/legacy/controls/ControlFonts.h"
#include "orva/legacy/controls/SunkenEdge.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{
namespace
{

// The raised edge of a classic button: light top left, dark bottom right.
void drawRaisedEdge(juce::Graphics& g, juce::Rectangle<int> r, bool down)
{
    // A pressed button swaps the sides: the shadow goes to the top left and the highlight to the
    // bottom right, so the face seems to sink.
    const juce::Colour light(down ? palette::buttonShadow : palette::buttonHighlight);
    const juce::Colour dark(down ? palette::buttonHighlight : palette::darkShadow);
    g.setColour(light);
    g.fillRect(r.getX(), r.getY(), r.getWidth(), 1);
    g.fillRect(r.getX(), r.getY(), 1, r.getHeight());
    g.setColour(dark);
    // The right and bottom of a JUCE rectangle lie one past its last pixel, hence the - 1. These
    // two lines come last, so the dark colour also takes the top right and bottom left corner
    // pixels.
    g.fillRect(r.getX(), r.getBottom() - 1, r.getWidth(), 1);
    g.fillRect(r.getRight() - 1, r.getY(), 1, r.getHeight());
}

} // namespace

StripLookAndFeel::StripLookAndFeel()
{
    // These are fallbacks: findColour on a component returns a colour set on that component before
    // it looks here.
    setColour(juce::ComboBox::backgroundColourId, juce::Colour(palette::window));
    setColour(juce::ComboBox::textColourId, juce::Colour(palette::text));
    setColour(juce::ComboBox::arrowColourId, juce::Colour(palette::text));
    setColour(juce::ComboBox::outlineColourId, juce::Colour(palette::buttonShadow));
    setColour(juce::PopupMenu::backgroundColourId, juce::Colour(palette::buttonFace));
    setColour(juce::PopupMenu::textColourId, juce::Colour(palette::text));
    setColour(juce::PopupMenu::highlightedBackgroundColourId, juce::Colour(palette::selection));
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colour(palette::brightText));
    setColour(juce::TextEditor::backgroundColourId, juce::Colour(palette::window));
    setColour(juce::TextEditor::textColourId, juce::Colour(palette::text));
    setColour(juce::TextEditor::outlineColourId, juce::Colour(palette::buttonShadow));
    setColour(juce::TooltipWindow::backgroundColourId, juce::Colour(palette::tooltip));
    setColour(juce::TooltipWindow::textColourId, juce::Colour(palette::text));
}

juce::Font StripLookAndFeel::getTextButtonFont(juce::TextButton&, int buttonHeight)
{
    // The text stays at least 4 px lower than the button: a height of 17 gives the full 11, a
    // height of 13 gives 9.
    return tahomaFont(std::min(11.0f, static_cast<float>(buttonHeight) - 4.0f));
}

juce::Font StripLookAndFeel::getComboBoxFont(juce::ComboBox&)
{
    return tahomaFont(11.0f);
}

juce::Font StripLookAndFeel::getPopupMenuFont()
{
    return tahomaFont(13.0f);
}

void StripLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                                            bool highlighted, bool down)
{
    const auto r = button.getLocalBounds();
    const bool on = button.getToggleState();
    juce::Colour fill = on ? button.findColour(juce::TextButton::buttonOnColourId) : background;
    // Hovering brightens a button only while it is off, so the on colour stays exact.
    if (highlighted && !on)
        fill = fill.brighter(0.08f);
    g.setColour(fill);
    g.fillRect(r);
    // A button that is toggled on keeps the pressed edge after the mouse is released.
    drawRaisedEdge(g, r, down || on);
}

void StripLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    // The whole face holds the text: the strips' buttons are as small as 17 px.
    g.setFont(getTextButtonFont(button, button.getHeight()));
    g.setColour(button.findColour(button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId));
    // While the button is held the text moves one pixel right and down, following the swapped
    // edge. It stays on one line and may be squeezed to 70% of its width before it is shortened.
    g.drawFittedText(button.getButtonText(), button.getLocalBounds().reduced(1, 0).translated(down ? 1 : 0, down ? 1 : 0),
                     juce::Justification::centred, 1, 0.7f);
}

void StripLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    const auto r = button.getLocalBounds();
    // The box is 13 px, or the full height of a lower button, and is centred vertically: a 21 px
    // high button puts it at y = 4.
    const int box = std::min(13, r.getHeight());
    // A button without this property yields an empty value, which converts to false, so the box
    // stands on the left by default.
    const bool textFirst = button.getProperties()["textOnLeft"];
    const juce::Rectangle<int> tick = textFirst ? juce::Rectangle<int>(r.getRight() - box, (r.getHeight() - box) / 2, box, box)
                                                : juce::Rectangle<int>(0, (r.getHeight() - box) / 2, box, box);
    g.setColour(juce::Colour(down ? palette::buttonFace : palette::window));
    g.fillRect(tick);
    drawSunkenEdge(g, tick);
    if (button.getToggleState())
    {
        g.setColour(juce::Colour(palette::text));
        juce::Path mark;
        const auto t = tick.toFloat().reduced(3.0f);
        // The check mark runs down to a low point at 40% of the width, then up to the top right.
        // In a 13 px box at the origin the points are (3, 6.5), (5.8, 10) and (10, 3).
        mark.startNewSubPath(t.getX(), t.getCentreY());
        mark.lineTo(t.getX() + t.getWidth() * 0.4f, t.getBottom());
        mark.lineTo(t.getRight(), t.getY());
        g.strokePath(mark, juce::PathStrokeType(1.6f));
    }
    if (button.getButtonText().isEmpty())
        return;
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(tahomaFont(11.0f));
    // The text area leaves out the box and a 4 px gap, 17 px in total for a full-size box, on
    // whichever side the box stands.
    const auto text = textFirst ? r.withTrimmedRight(box + 4) : r.withTrimmedLeft(box + 4);
    g.drawFittedText(button.getButtonText(), text, juce::Justification::centredLeft, 1, 0.7f);
}

void StripLookAndFeel::drawComboBox(juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                    juce::ComboBox& box)
{
    const juce::Rectangle<int> r(0, 0, width, height);
    g.setColour(box.findColour(juce::ComboBox::backgroundColourId));
    g.fillRect(r);
    drawSunkenEdge(g, r);
    // The drop button: a raised square with its arrow at the right end.
    const juce::Rectangle<int> button(width - height + 2, 2, height - 4, height - 4);
    // The drop button keeps 2 px clear of the box's edges so that the sunken edge stays visible: a
    // 100 by 20 box gets a 16 by 16 button at x = 82.
    g.setColour(juce::Colour(palette::buttonFace));
    g.fillRect(button);
    drawRaisedEdge(g, button, false);
    juce::Path arrow;
    // The inset scales with the button: 16 px loses 4.8 px on each side, which leaves the arrow
    // 6.4 px wide.
    const auto a = button.toFloat().reduced(static_cast<float>(button.getWidth()) * 0.3f);
    arrow.addTriangle(a.getX(), a.getY() + a.getHeight() * 0.25f, a.getRight(), a.getY() + a.getHeight() * 0.25f,
                      a.getCentreX(), a.getBottom() - a.getHeight() * 0.15f);
    g.setColour(juce::Colour(palette::text));
    g.fillPath(arrow);
}

void StripLookAndFeel::positionComboBoxText(juce::ComboBox& box, juce::Label& label)
{
    // The label must end before the drop button drawn by drawComboBox. In a 100 by 20 box it
    // covers x from 1 up to 81, and the button starts at 82.
    label.setBounds(1, 1, box.getWidth() - box.getHeight(), box.getHeight() - 2);
    label.setFont(getComboBoxFont(box));
}

// Copies the four skin colours into the button itself, where drawButtonBackground and
// drawButtonText find them. The skin is not kept, so a later change to it needs another call.
void setButtonSkin(juce::TextButton& button, const palette::ButtonSkin& skin)
{
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(skin.face));
    button.setColour(juce::TextButton::buttonOnColourId, juce::Colour(skin.faceOn));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(skin.text));
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(skin.textOn));
}

} // namespace orva::legacy
