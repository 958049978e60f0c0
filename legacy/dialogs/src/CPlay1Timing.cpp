/*
 * Shows four timing figures, each beside its caption, in a small modal box. One table drives both
 * the constructor, which lays out the labels, and itemText, which finds a value by its id, so
 * entry i of the table, the figures and the labels must describe the same row. showPlay1Timing
 * hands the box to the launch options and blocks until the window is dismissed.
 */
#include "orva/legacy/dialogs/CPlay1Timing.h"

#include "orva/desktop/DialogFont.h"
#include "orva/desktop/DialogUnits.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy::dialogs
{
namespace
{

struct Row
{
    const char* caption;
    int valueId;
    int y;
};

// The ids skip 1009, so a value is found by searching this table and not by subtracting a first
// id.
constexpr Row rows[] = {
    {"Size:", 1007, 7}, {"Time:", 1008, 17}, {"DWORDs/ms:", 1010, 28}, {"Efficiency:", 1011, 39}};

void style(juce::Label& label)
{
    label.setFont(desktop::dialogFont("Tahoma", 12.0f));
    label.setJustificationType(juce::Justification::centredLeft);
    label.setColour(juce::Label::textColourId, juce::Colour(palette::text));
    label.setBorderSize({});
}

} // namespace

CPlay1Timing::CPlay1Timing(const std::array<std::string, 4>& figures)
{
    for (size_t i = 0; i < captions.size(); ++i)
    {
        captions[i].setText(rows[i].caption, juce::dontSendNotification);
        style(captions[i]);
        captions[i].setBounds(desktop::dialogUnits(7, rows[i].y, 48, 10));
        addAndMakeVisible(captions[i]);
        values[i].setText(figures[i], juce::dontSendNotification);
        style(values[i]);
        // Values start at 57, two units after the captions end, and stop at 97, which leaves a
        // margin of 7 in the width of 104.
        values[i].setBounds(desktop::dialogUnits(57, rows[i].y, 40, 10));
        addAndMakeVisible(values[i]);
    }
    setSize(desktop::dialogUnitsAcross(104), desktop::dialogUnitsDown(57));
}

juce::String CPlay1Timing::itemText(int id) const
{
    for (size_t i = 0; i < values.size(); ++i)
        if (rows[i].valueId == id)
            return values[i].getText();
    // An id outside the table gives an empty string.
    return {};
}

void CPlay1Timing::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::buttonFace));
}

void showPlay1Timing(const std::array<std::string, 4>& figures, juce::Component* owner)
{
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned(new CPlay1Timing(figures));
    options.dialogTitle = play1TimingCaption;
    options.dialogBackgroundColour = juce::Colour(palette::buttonFace);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.componentToCentreAround = owner;
    options.runModal();
}

} // namespace orva::legacy::dialogs
