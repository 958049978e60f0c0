/*
 * Builds the about box, a column of centred text lines with a close button and a note, and runs it
 * as a modal window. The constructor fills the labels from the given texts and then hands the
 * support text to the clipboard writer, so the copy happens as the box is built and not on a
 * click. Item ids double as positions in the label array, and itemText reads a line back by the
 * same offset. showAboutBox gives the box to the launch options and lets its onClose end the modal
 * loop.
 */
#include "orva/legacy/dialogs/CAboutDlg.h"

#include "orva/desktop/DialogFont.h"
#include "orva/desktop/DialogUnits.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy::dialogs
{
namespace
{

constexpr int firstItem = 200;
constexpr int lineX = 7, lineWidth = 195, lineHeight = 8;
constexpr int boxWidth = 209, boxHeight = 319;

juce::String fromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), static_cast<int>(text.size()));
}

void styleLine(juce::Label& label)
{
    label.setFont(desktop::dialogFont("Tahoma", 12.0f));
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::textColourId, juce::Colour(palette::text));
    label.setBorderSize({});
    // A long card line narrows a little rather than losing its end.
    label.setMinimumHorizontalScale(0.8f);
}

} // namespace

CAboutDlg::CAboutDlg(const AboutTexts& texts, const ClipboardWriter& copyToClipboard)
{
    addItem(200, 7, texts.version);
    addItem(201, 17, texts.buildDate);
    addItem(202, 32, texts.library);
    addItem(203, 42, texts.driver);
    // Each row takes two ids and 25 units of height: row 2 uses ids 206 and 214 at heights 107 and
    // 117. The second id range starts at 212, so more than eight rows would make the two ranges
    // overlap.
    for (int r = 0; r < aboutRows; ++r)
    {
        // A row without an entry in the texts still gets its two labels, left empty.
        const bool used = static_cast<size_t>(r) < texts.rows.size();
        addItem(204 + r, 57 + 25 * r, used ? texts.rows[static_cast<size_t>(r)].first : std::string());
        addItem(212 + r, 67 + 25 * r, used ? texts.rows[static_cast<size_t>(r)].second : std::string());
    }
    addItem(220, 257, texts.notice);
    addItem(221, 267, supportMailText);
    addItem(222, 277, webSiteText);

    close.setBounds(desktop::dialogUnits(85, 288, 40, 14));
    close.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    close.addShortcut(juce::KeyPress(juce::KeyPress::returnKey));
    addAndMakeVisible(close);

    note.setText(clipboardNote, juce::dontSendNotification);
    styleLine(note);
    note.setBounds(desktop::dialogUnits(lineX, 304, lineWidth, lineHeight));
    addAndMakeVisible(note);

    setSize(desktop::dialogUnitsAcross(boxWidth), desktop::dialogUnitsDown(boxHeight));
    // An empty writer is allowed and leaves the clipboard untouched.
    if (copyToClipboard)
        copyToClipboard(fromUtf8(texts.supportText));
}

juce::Label& CAboutDlg::addItem(int id, int y, const std::string& text)
{
    // The id must lie within the array counted from firstItem: 222 takes slot 22.
    juce::Label& label = items[static_cast<size_t>(id - firstItem)];
    label.setText(fromUtf8(text), juce::dontSendNotification);
    styleLine(label);
    label.setBounds(desktop::dialogUnits(lineX, y, lineWidth, lineHeight)
                        .withHeight(desktop::dialogUnitsDown(lineHeight) + 2));
    addAndMakeVisible(label);
    return label;
}

juce::String CAboutDlg::itemText(int id) const
{
    // An unknown id gives an empty string, the same answer as for an unused row.
    if (id < firstItem || id >= firstItem + static_cast<int>(items.size()))
        return {};
    return items[static_cast<size_t>(id - firstItem)].getText();
}

void CAboutDlg::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(palette::buttonFace));
    // A sunken rule between the versions and the cards, and above the maker's lines.
    const auto rule = [&](int y)
    {
        const int top = desktop::dialogUnitsDown(y);
        const int left = desktop::dialogUnitsAcross(lineX),
                  right = desktop::dialogUnitsAcross(lineX + lineWidth);
        // A dark line directly above a light one is what makes the rule look sunken.
        g.setColour(juce::Colour(palette::buttonShadow));
        g.drawHorizontalLine(top, static_cast<float>(left), static_cast<float>(right));
        g.setColour(juce::Colour(palette::buttonHighlight));
        g.drawHorizontalLine(top + 1, static_cast<float>(left), static_cast<float>(right));
    };
    // The driver line ends at 50 and the first row starts at 57, so 53 falls in the gap; 253 does
    // the same above the notice at 257.
    rule(53);
    rule(253);
}

CAboutDlg::ClipboardWriter systemClipboard()
{
    return [](const juce::String& text) { juce::SystemClipboard::copyTextToClipboard(text); };
}

void showAboutBox(const AboutTexts& texts, juce::Component* owner)
{
    auto* box = new CAboutDlg(texts, systemClipboard());
    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned(box);
    options.dialogTitle = aboutCaption;
    options.dialogBackgroundColour = juce::Colour(palette::buttonFace);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.componentToCentreAround = owner;
    // The raw pointer is held by a member of the box itself, so it cannot outlive the box. Before
    // the box sits in a dialog window the lookup finds nothing and closing has no effect.
    box->onClose = [box]
    {
        if (auto* window = box->findParentComponentOfClass<juce::DialogWindow>())
            window->exitModalState(0);
    };
    options.runModal();
}

} // namespace orva::legacy::dialogs
