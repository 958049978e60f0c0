#pragma once

#include "orva/dialogs/SupportLinks.h"
#include "orva/dialogs/SupportText.h"

#include <functional>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace orva
{

class CMixerAPI;

// The content of "About Orva Mixer": the program, the driver's files and every card line by line,
// then the links to support. Building it puts the support text on the clipboard.
class AboutBox : public juce::Component
{
public:
    using ClipboardWriter = std::function<void(const juce::String&)>;

    AboutBox(CMixerAPI& api, const AboutFacts& facts, const SupportContacts& contacts,
             ClipboardWriter copyToClipboard = systemClipboard());
    ~AboutBox() override;

    const AboutContent& content() const { return about; }
    const juce::Label& headerLabel(int index) const { return *headers[size_t(index)]; }
    const std::vector<std::unique_ptr<juce::Label>>& lineLabels() const { return lines; }
    juce::HyperlinkButton& mailLink() { return mail; }
    juce::HyperlinkButton& webLink() { return web; }
    const std::string& mailUrl() const { return mailTarget; }
    const std::string& webUrl() const { return webTarget; }

    // What this machine and program are, as the box reports them.
    static AboutFacts currentFacts(const std::vector<int>& adapters);
    // The support contacts from the program's settings ("SupportEmail", "SupportWebHost").
    static SupportContacts contactsFrom(const juce::PropertySet* settings);
    static ClipboardWriter systemClipboard();

private:
    juce::Label& addLine(std::unique_ptr<juce::Label>& label, const std::string& text, int y);

    AboutContent about;
    std::array<std::unique_ptr<juce::Label>, 4> headers;
    std::vector<std::unique_ptr<juce::Label>> lines;
    std::unique_ptr<juce::Label> notice;
    juce::HyperlinkButton mail;
    juce::HyperlinkButton web;
    juce::Label note;
    std::string mailTarget;
    std::string webTarget;
};

// Shows the about box modally over `parent`.
void showAboutBox(CMixerAPI& api, const std::vector<int>& adapters, const juce::PropertySet* settings,
                  juce::Component* parent);

} // namespace orva
