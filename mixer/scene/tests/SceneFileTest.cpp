#include "orva/scene/SceneFile.h"

#include "ScratchFolder.h"
#include "orva/scene/SceneFormat.h"

#include <gtest/gtest.h>

namespace orva::scene
{
namespace
{

class SceneFileTest : public ::testing::Test
{
protected:
    static juce::XmlElement sceneWithVersion(const char* version)
    {
        juce::XmlElement root(sceneTag);
        root.setAttribute(versionAttribute, version);
        root.createNewChildElement(adapterTag)->setAttribute(cardAttribute, 0);
        return root;
    }

    const platform::testing::ScratchFolder scratch{"scenes"};
    const juce::File folder{scratch.path().string()};
};

TEST_F(SceneFileTest, ReplacesAnOldSceneWhole)
{
    const juce::File file = folder.getChildFile("live.oms");
    ASSERT_TRUE(file.replaceWithText("old"));
    std::string error;
    ASSERT_TRUE(writeSceneFile(sceneWithVersion("2"), file, error)) << error;
    const std::unique_ptr<juce::XmlElement> read = juce::parseXML(file);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getStringAttribute(versionAttribute), "2");
    EXPECT_NE(read->getChildByName(adapterTag), nullptr);
    EXPECT_TRUE(file.loadFileAsString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 1); // no temporary left
}

TEST_F(SceneFileTest, AFolderThatCannotTakeTheFileIsReportedAndTheOldSceneStays)
{
    // A file where the folder should be fails for every user, root included.
    const juce::File notAFolder = folder.getChildFile("plain");
    ASSERT_TRUE(notAFolder.replaceWithText("x"));
    std::string error;
    EXPECT_FALSE(writeSceneFile(sceneWithVersion("2"), notAFolder.getChildFile("live.oms"), error));
    EXPECT_NE(error.find("live.oms"), std::string::npos) << error;

    // A scene whose name is taken by a folder cannot be replaced; what is there stays.
    const juce::File taken = folder.getChildFile("taken.oms");
    ASSERT_TRUE(taken.createDirectory());
    ASSERT_TRUE(taken.getChildFile("inside").replaceWithText("kept"));
    error.clear();
    EXPECT_FALSE(writeSceneFile(sceneWithVersion("2"), taken, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(taken.getChildFile("inside").loadFileAsString(), "kept");
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 1); // no temporary left
}

} // namespace
} // namespace orva::scene
