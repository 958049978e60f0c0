/*
 * Checks how scene files are read and replaced on disk, using a fresh scratch folder for each
 * test. Reading must turn away anything that is not a regular file of acceptable size before its
 * content is taken in, with an error naming the path and the reason. Writing must either replace
 * the whole scene or leave what was there, and in both cases leave no temporary file behind.
 */
#include "orva/scene/SceneFile.h"

#include "ScratchFolder.h"
#include "orva/scene/SceneFormat.h"
#include "orva/xmlcheck/XmlCheck.h"

#include <filesystem>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

namespace orva::scene
{
namespace
{

class SceneFileTest : public ::testing::Test
{
protected:
    // The smallest scene these tests need: a root with a version and one adapter element, so that
    // both an attribute and a child can be looked for after reading back.
    static juce::XmlElement sceneWithVersion(const char* version)
    {
        juce::XmlElement root(sceneTag);
        root.setAttribute(versionAttribute, version);
        root.createNewChildElement(adapterTag)->setAttribute(cardAttribute, 0);
        return root;
    }

    const platform::testing::ScratchFolder scratch{"scenes"};
    // Initialised from `scratch`, so it has to stay declared after it.
    const juce::File folder{scratch.path().string()};
};

#ifndef _WIN32
TEST_F(SceneFileTest, OnlyARegularFileWithinTheLimitIsRead)
{
    // A device reports a size of 0 and never ends; a pipe without a writer blocks a plain read.
    const std::filesystem::path dir = scratch.path();
    ASSERT_EQ(::mkfifo((dir / "pipe.oms").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.oms");
    const std::string scene = sceneWithVersion("2").toString().toStdString();
    ASSERT_TRUE(folder.getChildFile("live.oms").replaceWithText(scene));
    // Trailing blanks keep the XML well-formed, so size is the only ground for refusal: the text
    // exceeds the limit by exactly the length of the scene.
    const std::string padded = scene + std::string(xmlcheck::XmlLimits{}.maxBytes, ' ');
    ASSERT_TRUE(folder.getChildFile("huge.oms").replaceWithData(padded.data(), padded.size()));
    // An empty `error` marks the one file that must be read; the others give a part of the
    // expected message.
    const struct
    {
        const char* name;
        const char* error;
    } cases[] = {
        {"live.oms", ""},
        {"zero.oms", "not a regular file"},
        {"pipe.oms", "not a regular file"},
        {"huge.oms", "larger than"},
        {"absent.oms", "cannot be read"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const juce::File file = folder.getChildFile(c.name);
        std::string error;
        const std::unique_ptr<juce::XmlElement> root = readCheckedXml(file, error);
        EXPECT_EQ(root != nullptr, *c.error == '\0');
        if (*c.error != '\0')
        {
            EXPECT_NE(error.find(file.getFullPathName().toStdString()), std::string::npos) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
}
#endif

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
    // Counts only files directly in the folder: "plain" is the one, as "taken.oms" is a directory
    // and "inside" lies deeper. A leftover temporary would make it two.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 1); // no temporary left
}

} // namespace
} // namespace orva::scene
