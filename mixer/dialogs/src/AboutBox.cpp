/*
 * Builds the about box from collected facts, puts the support text on the clipboard and runs the
 * box as a modal dialog. showAboutBox gathers the program and system facts and the support
 * contacts, then constructs the box. The constructor has buildAboutContent read the cards, places
 * labels downward from a running y, makes the mail and web links and copies the text as its last
 * step. Card lines that get no label are still in that text.
 */
#include "orva/dialogs/AboutBox.h"

#include "orva/BuildDate.h"
#include "orva/palette/Palette.h"
#include "orva/panels/widgets/PanelFonts.h"
#include "orva/platform/LinkOpener.h"

#include <ctime>

namespace orva
{
namespace
{

constexpr int labelWidth = 400;
constexpr int labelHeight = 24;
constexpr int lineStep = 22;
constexpr int groupGap = 14;
// One group step below the last header: 90 + lineStep 22 + groupGap 14 = 126. The fixed header
// positions follow the same steps (32 + 22 + 14 = 68), so change them together.
constexpr int firstCardLine = 126;
constexpr size_t maxLineLabels = 32;

juce::String fromUtf8(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str(), int(text.size()));
}

void styleLabel(juce::Label& label, const juce::Font& font)
{
    label.setFont(font);
    label.setColour(juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType(juce::Justification::centred);
}

} // namespace

AboutBox::AboutBox(CMixerAPI& api, const AboutFacts& facts, const SupportContacts& contacts,
                   ClipboardWriter copyToClipboard)
    : about(buildAboutContent(api, facts))
{
    static constexpr int headerY[] = {10, 32, 68, 90};
    for (size_t i = 0; i < headers.size(); ++i)
        addLine(headers[i], about.headers[i].text, headerY[i]);

    // A box with room for every line of a full machine would not fit on a screen; the support
    // text keeps them all.
    int y = firstCardLine;
    // Past 32 lines the last label is given up for the summary: 40 lines show 31 and then "... 9
    // more lines in the clipboard", while exactly 32 are shown in full.
    const size_t shown = about.lines.size() <= maxLineLabels ? about.lines.size() : maxLineLabels - 1;
    for (size_t i = 0; i < shown; ++i)
    {
        lines.emplace_back();
        addLine(lines.back(), about.lines[i].text, y);
        y += lineStep + (about.lines[i].endsGroup ? groupGap : 0);
    }
    if (shown < about.lines.size())
    {
        lines.emplace_back();
        addLine(lines.back(),
                "... " + std::to_string(about.lines.size() - shown) + " more lines in the clipboard", y);
        y += lineStep + groupGap;
    }

    addLine(notice, "Copyright \xC2\xA9 Orva Audio Systems. All rights reserved.", y);

    mailTarget = supportMailLink(contacts, about.supportText);
    webTarget = supportWebLink(contacts);
    const int linkY = y + lineStep;
    const auto setUpLink = [this](juce::HyperlinkButton& link, const std::string& text,
                                  const std::string& target, const char* tooltip, int top)
    {
        link.setButtonText(fromUtf8(text));
        link.setTooltip(tooltip);
        link.setFont(applicationFont(), false, juce::Justification::centred);
        link.setColour(juce::HyperlinkButton::textColourId, juce::Colours::white);
        // The string is captured by value, because the click comes after this helper has returned
        // and must not depend on a reference parameter.
        link.onClick = [target] { platform::openLink(target); };
        link.setBounds(0, top, labelWidth, labelHeight);
        addAndMakeVisible(link);
    };
    setUpLink(mail, contacts.emailAddress, mailTarget, "Click to send Email to Orva Technical Support.",
              linkY);
    setUpLink(web, contacts.webHost, webTarget, "Click to see Orva Support Resources Online.",
              linkY + lineStep);

    note.setText("This information has been placed in the clipboard.", juce::dontSendNotification);
    styleLabel(note, applicationFont().withHeight(12.0f));
    note.setBounds(0, linkY + 2 * lineStep, labelWidth, labelHeight);
    addAndMakeVisible(note);

    // The note starts at linkY + 44 and is 24 high, so 76 leaves 8 pixels below it. The box grows
    // with the number of lines shown.
    setSize(labelWidth, linkY + 76);
    // Happens during construction, before the box is on screen, so creating an AboutBox already
    // hands the text to the writer.
    copyToClipboard(fromUtf8(about.supportText));
}

AboutBox::~AboutBox() = default;

// The slot passed in owns the label, and the parent component only refers to it. The label
// therefore has to stay in its slot for as long as it is displayed.
juce::Label& AboutBox::addLine(std::unique_ptr<juce::Label>& label, const std::string& text, int y)
{
    label = std::make_unique<juce::Label>(juce::String(), fromUtf8(text));
    styleLabel(*label, applicationFont());
    label->setBounds(0, y, labelWidth, labelHeight);
    addAndMakeVisible(*label);
    return *label;
}

AboutFacts AboutBox::currentFacts(const std::vector<int>& adapters)
{
    AboutFacts facts;
    // Without a JUCE application object the name and version stay empty.
    if (auto* app = juce::JUCEApplicationBase::getInstance())
    {
        facts.applicationName = app->getApplicationName().toStdString();
        facts.applicationVersion = app->getApplicationVersion().toStdString();
    }
    facts.buildDate = buildDateText(ORVA_BUILD_DATE);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The two functions take the same arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    facts.timeAndDate = supportTimeText(local);
    facts.driverLibrary = platform::driverLibrary();
    facts.driverFile = platform::driverFile();
    facts.adapters = adapters;
    using juce::SystemStats;
    facts.system.operatingSystem = SystemStats::getOperatingSystemName().toStdString();
    facts.system.userRegion = SystemStats::getUserRegion().toStdString();
    facts.system.userLanguage = SystemStats::getUserLanguage().toStdString();
    facts.system.displayLanguage = SystemStats::getDisplayLanguage().toStdString();
    facts.system.is64Bit = SystemStats::isOperatingSystem64Bit();
    facts.system.cpuCount = SystemStats::getNumCpus();
    facts.system.memoryMegabytes = SystemStats::getMemorySizeInMegabytes();
    facts.system.cpuVendor = SystemStats::getCpuVendor().toStdString();
    facts.system.cpuMegahertz = SystemStats::getCpuSpeedInMegahertz();
    facts.executablePath =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName().toStdString();
    return facts;
}

// Null settings or a missing key keep the built-in contact. A stored value that is blank after
// trimming falls back to it too, so the links are not built with an empty address or host.
SupportContacts AboutBox::contactsFrom(const juce::PropertySet* settings)
{
    SupportContacts contacts;
    if (settings == nullptr)
        return contacts;
    contacts.emailAddress =
        settings->getValue("SupportEmail", fromUtf8(contacts.emailAddress)).trim().toStdString();
    contacts.webHost = settings->getValue("SupportWebHost", fromUtf8(contacts.webHost)).trim().toStdString();
    if (contacts.emailAddress.empty())
        contacts.emailAddress = SupportContacts{}.emailAddress;
    if (contacts.webHost.empty())
        contacts.webHost = SupportContacts{}.webHost;
    return contacts;
}

AboutBox::ClipboardWriter AboutBox::systemClipboard()
{
    return [](const juce::String& text) { juce::SystemClipboard::copyTextToClipboard(text); };
}

void showAboutBox(CMixerAPI& api, const std::vector<int>& adapters, const juce::PropertySet* settings,
                  juce::Component* parent)
{
    juce::DialogWindow::LaunchOptions options;
    // The dialog owns the box and deletes it; runModal below returns once the dialog is closed.
    options.content.setOwned(
        new AboutBox(api, AboutBox::currentFacts(adapters), AboutBox::contactsFrom(settings)));
    options.dialogTitle = "About Orva Mixer";
    options.dialogBackgroundColour = juce::Colour(palette::face);
    options.escapeKeyTriggersCloseButton = true;
    options.resizable = false;
    options.componentToCentreAround = parent;
    options.runModal();
}

} // namespace orva
