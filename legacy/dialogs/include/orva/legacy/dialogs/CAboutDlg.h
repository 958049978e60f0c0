#pragma once

// The about box: the program's, the driver's and every card's versions as composed by
// composeAboutTexts, centred lines on the classic grey face; the support text goes to the
// clipboard as the box opens.

#include "orva/legacy/dialogs/AboutText.h"

#include <array>
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::legacy::dialogs
{

inline constexpr const char* aboutCaption = "About Orva Mixer";
inline constexpr const char* supportMailText = "Technical support: support@orvaaudio.com";
inline constexpr const char* webSiteText = "www.orvaaudio.com";
inline constexpr const char* clipboardNote = "This information has been placed in the clipboard.";

class CAboutDlg : public juce::Component
{
public:
    using ClipboardWriter = std::function<void(const juce::String&)>;

    CAboutDlg(const AboutTexts& texts, const ClipboardWriter& copyToClipboard);

    // The text of an item by its id (200 ... 222), empty for ids the box lacks.
    juce::String itemText(int id) const;
    std::function<void()> onClose;

    void paint(juce::Graphics& g) override;

private:
    juce::Label& addItem(int id, int y, const std::string& text);

    std::array<juce::Label, 23> items; // ids 200 ... 222
    juce::Label note;
    juce::TextButton close{"Close"};
};

// The support text on the system clipboard.
CAboutDlg::ClipboardWriter systemClipboard();

// Opens the box modally, centred on `owner`.
void showAboutBox(const AboutTexts& texts, juce::Component* owner);

} // namespace orva::legacy::dialogs
