#include "orva/dialogs/AboutBox.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/panels/widgets/PanelFonts.h"

#include <gtest/gtest.h>

namespace orva
{
namespace
{

using testing::ScriptedDevice;

class AboutBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.addAdapter(0, 0x28);
        device.setValue(0, card::adapterControl(card::CONTROL_DEVICEID), 0x28);
        device.setValue(0, card::adapterControl(card::CONTROL_PCBREV), 1);
        device.addAdapter(2, 0x30);
        device.setValue(2, card::adapterControl(card::CONTROL_DEVICEID), 0x30);
        api.Open();
        facts.applicationName = "Orva Mixer";
        facts.applicationVersion = "2.00 Build 23i";
        facts.buildDate = "Dec 20 2026";
        facts.driverLibrary = {"libOrvaWDM.so", std::nullopt};
        facts.driverFile = {"orva-simdriver", std::nullopt};
        facts.adapters = {0, 2};
    }
    std::unique_ptr<AboutBox> box()
    {
        return std::make_unique<AboutBox>(api, facts, contacts,
                                          [this](const juce::String& t) { clipboard = t; });
    }

    juce::ScopedJuceInitialiser_GUI gui;
    ScriptedDevice device;
    CMixerAPI api{device};
    AboutFacts facts;
    SupportContacts contacts;
    juce::String clipboard;
};

TEST_F(AboutBoxTest, LabelsStandLineByLineWithGapsAfterGroups)
{
    auto about = box();
    EXPECT_EQ(about->headerLabel(0).getText(), "Orva Mixer Version: 2.00 Build 23i");
    EXPECT_EQ(about->headerLabel(2).getText(), "libOrvaWDM.so");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(about->headerLabel(i).getY(), (std::array<int, 4>{10, 32, 68, 90})[size_t(i)]);
    const auto& lines = about->lineLabels();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]->getText(), "1: Orva Tessel-e Serial Number: 0000000000 Rev: A");
    EXPECT_EQ(lines[0]->getBounds(), juce::Rectangle<int>(0, 126, 400, 24));
    EXPECT_EQ(lines[1]->getY(), 148);
    EXPECT_EQ(lines[2]->getText(), "3: Orva Tessel-e-50 Serial Number: 0000000000 Rev: NC");
    EXPECT_EQ(lines[2]->getY(), 184);
    EXPECT_EQ(lines[3]->getY(), 206);
    // Notice at 242, then the links and the note.
    EXPECT_EQ(about->mailLink().getY(), 264);
    EXPECT_EQ(about->webLink().getY(), 286);
    EXPECT_EQ(about->getWidth(), 400);
    EXPECT_EQ(about->getHeight(), 264 + 76);
    EXPECT_EQ(lines[0]->findColour(juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ(lines[0]->getJustificationType(), juce::Justification::centred);
}

TEST_F(AboutBoxTest, EveryLabelUsesTheProgramFont)
{
    auto about = box();
    int labels = 0;
    for (juce::Component* child : about->getChildren())
        if (auto* label = dynamic_cast<juce::Label*>(child))
        {
            ++labels;
            EXPECT_EQ(label->getFont().getTypefaceName(), applicationFont().getTypefaceName())
                << label->getText();
            EXPECT_TRUE(label->getFont().isBold()) << label->getText();
        }
    EXPECT_GT(labels, 4);
}

TEST_F(AboutBoxTest, AFullMachineShowsThirtyTwoLinesAndKeepsTheRestInTheText)
{
    // Eight cards with a module and a unit each: 48 card lines.
    for (int a = 0; a < 8; ++a)
    {
        device.addAdapter(a, 0x28);
        device.setValue(a, card::adapterControl(card::CONTROL_DEVICEID), 0x28);
        device.setValue(a, card::lineControl(card::LINE_OLINK, card::CONTROL_OL2_DEVICEID), 2);
        device.setValue(a, card::lineControl(card::LINE_ZEPHRA, card::CONTROL_DEVICEID), 49);
    }
    facts.adapters = {0, 1, 2, 3, 4, 5, 6, 7};
    auto about = box();
    ASSERT_EQ(about->content().lines.size(), 48u);
    ASSERT_EQ(about->lineLabels().size(), 32u);
    EXPECT_EQ(about->lineLabels().back()->getText(), "... 17 more lines in the clipboard");
    EXPECT_NE(clipboard.indexOf("8: Orva Tessel-e"), -1);
}

TEST_F(AboutBoxTest, CopiesTheSupportTextAndLinksToSupport)
{
    contacts.emailAddress = "help@example.org";
    contacts.webHost = "www.example.org";
    auto about = box();
    EXPECT_EQ(clipboard, juce::String::fromUTF8(about->content().supportText.c_str()));
    EXPECT_TRUE(clipboard.startsWith("******\n>>> PLEASE DO NOT EDIT"));
    EXPECT_EQ(about->mailLink().getButtonText(), "help@example.org");
    EXPECT_EQ(about->mailLink().getTooltip(), "Click to send Email to Orva Technical Support.");
    EXPECT_EQ(about->webLink().getButtonText(), "www.example.org");
    EXPECT_EQ(about->webLink().getTooltip(), "Click to see Orva Support Resources Online.");
    EXPECT_EQ(about->webUrl(), "http://www.example.org/support.asp");
    EXPECT_TRUE(juce::String(about->mailUrl())
                    .startsWith("mailto:help@example.org?subject=Orva%20Support%20Request&body=%2A%2A%2A"));
}

TEST_F(AboutBoxTest, ContactsComeFromTheSettingsWithDefaults)
{
    juce::PropertySet settings;
    EXPECT_EQ(AboutBox::contactsFrom(&settings).emailAddress, SupportContacts{}.emailAddress);
    EXPECT_EQ(AboutBox::contactsFrom(nullptr).webHost, SupportContacts{}.webHost);
    settings.setValue("SupportEmail", "desk@example.net");
    settings.setValue("SupportWebHost", "  ");
    EXPECT_EQ(AboutBox::contactsFrom(&settings).emailAddress, "desk@example.net");
    EXPECT_EQ(AboutBox::contactsFrom(&settings).webHost, SupportContacts{}.webHost);
}

TEST_F(AboutBoxTest, CurrentFactsDescribeThisProgram)
{
    const AboutFacts current = AboutBox::currentFacts({0});
    EXPECT_EQ(current.adapters, std::vector<int>{0});
    EXPECT_GT(current.system.cpuCount, 0);
    EXPECT_FALSE(current.executablePath.empty());
    EXPECT_EQ(current.buildDate.size(), 11u);
#ifdef _WIN32
    EXPECT_EQ(current.driverFile.name, "OrvaWDM.Sys");
#else
    EXPECT_EQ(current.driverFile.name, "orva-simdriver");
#endif
}

} // namespace
} // namespace orva
