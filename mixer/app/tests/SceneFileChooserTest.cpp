/*
 * Checks which folder the scene file dialog starts in: the remembered one if it exists, otherwise
 * the documents folder, or the home folder where there is no documents folder.
 */
#include "orva/app/SceneFileChooser.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

TEST(SceneFileChooser, OpensInTheRememberedFolderWhileItExists)
{
    // This only picks an unused name; the folder itself is created on the next line.
    const juce::File folder = juce::File::createTempFile("orva-scene-folder");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    const juce::File fallback =
        documents.isDirectory() ? documents : juce::File::getSpecialLocation(juce::File::userHomeDirectory);

    // A missing child, a relative path and an empty string all count as not remembered.
    const std::pair<juce::String, juce::File> cases[] = {
        {folder.getFullPathName(), folder},
        {folder.getChildFile("gone").getFullPathName(), fallback},
        {"relative/folder", fallback},
        {"", fallback},
    };
    for (const auto& [remembered, expected] : cases)
        EXPECT_EQ(sceneFolderToOpen(remembered), expected) << remembered;
    folder.deleteRecursively();
}

} // namespace
} // namespace orva::app
