/*
 * Drives the view with fake parts and a fake host to check construction order, layout, block
 * delivery and the saving and restoring of links. The fakes write their calls into one shared
 * journal, so the order across parts can be compared as a list of strings. The real mixer API runs
 * on a scripted device, which lets the scene tests see what would be written to a card. Show flags
 * are changed on the host between calls, as the view asks for them anew each time.
 */
#include "orva/panels/view/MonitorSource.h"

#include "ScriptedDevice.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/scene/SceneFormat.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orva
{
namespace
{

// A part that logs what the view asks of it into a shared journal.
class FakeSection : public MonitorSourceSection
{
public:
    // The size set here is what the view measures as the part's natural size. The journal is held
    // by reference, so it must outlive the part.
    FakeSection(std::string n, std::vector<std::string>& j, int w, int h) : name(std::move(n)), journal(j)
    {
        setSize(w, h);
    }
    void updateFromBlock(const card::SharedControlsBlock&) override { journal.push_back(name + ".block"); }
    void restoreLinks(const juce::XmlElement&) override { journal.push_back(name + ".restoreLinks"); }
    void saveLinks(juce::XmlElement& e) const override
    {
        journal.push_back(name + ".saveLinks");
        // Leaves an attribute in the element, so a test can check where the links end up relative
        // to the card's attributes.
        e.setAttribute(juce::String(name + "LinkState"), -1);
    }
    void restoreLinkSettings(juce::PropertySet&) override { journal.push_back(name + ".restoreSettings"); }
    void saveLinkSettings(juce::PropertySet&) const override { journal.push_back(name + ".saveSettings"); }

    std::string name;
    std::vector<std::string>& journal;
};

class FakeHost : public MonitorSourceHost
{
public:
    ShowFlags showFlags() const override { return flags; }
    void monitorSourceResized(MonitorSource&, int w, int h) override { reported.push_back({w, h}); }
    // Changed directly by the tests; the view sees it at its next layout or block.
    ShowFlags flags;
    std::vector<std::pair<int, int>> reported;
};

class MonitorSourceTest : public ::testing::Test
{
protected:
    MonitorSourceTest()
    {
        // The adapter is registered before Open so that the API can find it there.
        device.addAdapter(0, 0x28);
        api.Open();
    }

    // Makers for a 200 x 900 adapter panel and a column of 300, 250 and 280. Passing false makes
    // the adapter maker return null, which stands for an empty slot. The lambdas write to the
    // fixture, so they must not be called after it is gone.
    MonitorSourcePartMakers fakeParts(bool withAdapterPanel = true)
    {
        MonitorSourcePartMakers makers;
        makers.adapterPanel = [this, withAdapterPanel](CMixerAPI&,
                                                       int) -> std::unique_ptr<MonitorSourceSection>
        {
            if (!withAdapterPanel)
                return nullptr;
            return std::make_unique<FakeSection>("Adapter", journal, 200, 900);
        };
        makers.inputs = [this](CMixerAPI&, int)
        { return std::make_unique<FakeSection>("Inputs", journal, 500, 300); };
        makers.plays = [this](CMixerAPI&, int)
        { return std::make_unique<FakeSection>("Plays", journal, 500, 250); };
        makers.outputs = [this](CMixerAPI&, int, MonitorSource& view)
        {
            // Records whether both siblings already existed at this moment, which the real output
            // section relies on.
            outputsSawInputs = view.inputs() != nullptr && view.plays() != nullptr;
            return std::make_unique<FakeSection>("Outputs", journal, 640, 280);
        };
        return makers;
    }

    // Declared first so that JUCE is running before the other members exist and shuts down after
    // them. The device likewise comes before the API that refers to it.
    juce::ScopedJuceInitialiser_GUI juce;
    testing::ScriptedDevice device;
    CMixerAPI api{device};
    FakeHost host;
    std::vector<std::string> journal;
    bool outputsSawInputs = false;
};

TEST_F(MonitorSourceTest, BuildsItsPartsInOrderAndSizesItselfFromThem)
{
    MonitorSource view(api, 0, &host, fakeParts());
    EXPECT_TRUE(outputsSawInputs);
    // The width comes from the adapter panel and the outputs; the 500 of the inputs and plays does
    // not count.
    EXPECT_EQ(view.getWidth(), 200 + 640);
    EXPECT_EQ(view.getHeight(), 300 + 250 + 280);
    // Every part is given the outputs' width.
    view.layoutSections(true);
    EXPECT_EQ(view.inputs()->getBounds(), juce::Rectangle<int>(200, 0, 640, 300));
    // Neither the constructor nor a layout of the children alone reports a size to the host.
    EXPECT_TRUE(host.reported.empty());
}

TEST_F(MonitorSourceTest, LayoutHidesPartsAndReportsTheNewSize)
{
    MonitorSource view(api, 0, &host, fakeParts());
    host.flags = {false, false, true};
    view.layoutSections(false);
    EXPECT_FALSE(view.adapterPanel()->isVisible());
    EXPECT_FALSE(view.inputs()->isVisible());
    EXPECT_TRUE(view.plays()->isVisible());
    // With the panel and inputs hidden, the plays move to the origin and the outputs follow at
    // 250, which gives the reported 640 x 530.
    EXPECT_EQ(view.plays()->getBounds(), juce::Rectangle<int>(0, 0, 640, 250));
    EXPECT_EQ(view.outputs()->getBounds(), juce::Rectangle<int>(0, 250, 640, 280));
    ASSERT_EQ(host.reported.size(), 1u);
    EXPECT_EQ(host.reported[0], std::make_pair(640, 530));
    EXPECT_EQ(view.getWidth(), 640);
}

TEST_F(MonitorSourceTest, BlocksReachOnlyShownPartsAndAlwaysTheOutputs)
{
    MonitorSource view(api, 0, &host, fakeParts());
    const card::SharedControlsBlock block;
    view.updateFromBlock(block);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Adapter.block", "Inputs.block", "Plays.block", "Outputs.block"}));
    // Drops the first round, so the second comparison holds nothing but the calls made with the
    // parts hidden.
    journal.clear();
    host.flags = {false, false, false};
    view.updateFromBlock(block);
    EXPECT_EQ(journal, std::vector<std::string>{"Outputs.block"});
}

TEST_F(MonitorSourceTest, SceneSavesLinkMasksBeforeTheCardControls)
{
    MonitorSource view(api, 0, &host, fakeParts());
    juce::XmlElement element(scene::adapterTag);
    view.saveScene(element);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Inputs.saveLinks", "Plays.saveLinks", "Outputs.saveLinks"}));
    // Three link attributes at indices 0 to 2, then three from the card controls, starting with
    // "Card" at index 3.
    ASSERT_EQ(element.getNumAttributes(), 6);
    EXPECT_EQ(element.getAttributeName(0), "InputsLinkState");
    EXPECT_EQ(element.getAttributeName(2), "OutputsLinkState");
    EXPECT_EQ(element.getAttributeName(3), "Card");
    // The name counts adapters from one, so adapter 0 is saved as "1".
    EXPECT_EQ(element.getStringAttribute("Name"), "1: Orva Tessel-e");
}

TEST_F(MonitorSourceTest, LinksAreRestoredEvenWhenTheCardDoesNotMatch)
{
    MonitorSource view(api, 0, &host, fakeParts());
    juce::XmlElement element(scene::adapterTag);
    element.setAttribute("Card", 0);
    // Differs from the id the fixture gave its adapter, so the scene belongs to another card.
    element.setAttribute("DeviceID", 0x33);
    // Forgets earlier device calls, so the check below sees just those made by restoreScene.
    device.clearLog();
    view.restoreScene(element);
    EXPECT_EQ(journal, (std::vector<std::string>{"Inputs.restoreLinks", "Plays.restoreLinks",
                                                 "Outputs.restoreLinks"}));
    // The links were restored, yet no control may be written for a card that does not match.
    EXPECT_TRUE(device.sets().empty());

    juce::PropertySet settings;
    journal.clear();
    view.restoreLinkSettings(settings);
    view.saveLinkSettings(settings);
    EXPECT_EQ(journal, (std::vector<std::string>{"Inputs.restoreSettings", "Plays.restoreSettings",
                                                 "Outputs.restoreSettings", "Inputs.saveSettings",
                                                 "Plays.saveSettings", "Outputs.saveSettings"}));
}

TEST_F(MonitorSourceTest, WorksWithEmptySlots)
{
    MonitorSource view(api, 0, &host, fakeParts(false));
    EXPECT_EQ(view.getWidth(), 640);
    view.layoutSections(false);
    // Without the panel the height is the column's 300 + 250 + 280 = 830.
    EXPECT_EQ(host.reported.back(), std::make_pair(640, 830));

    // Uses the default makers and no host. There is nothing to compare; the calls must simply get
    // through with a null host.
    MonitorSource bare(api, 0, nullptr);
    bare.layoutSections(false);
    bare.updateFromBlock(card::SharedControlsBlock{});
}

} // namespace
} // namespace orva
