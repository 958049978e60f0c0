/*
 * Checks that the scene file chooser opens in the remembered folder when it exists, and in a
 * fallback folder when the path is missing, relative or empty.
 */
#include "orva/app/SceneFileChooser.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace orva::app
{
namespace
{

TEST(SceneFileChooser, OpensInTheRememberedFolderWhileItExists)
{
    const platform::testing::ScratchFolder scratch("scene-folder");
    const juce::File folder(scratch.path().string());
    const juce::File documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    // Worked out as the test runs, because a machine may have no documents folder; the home folder
    // then takes its place.
    const juce::File fallback =
        documents.isDirectory() ? documents : juce::File::getSpecialLocation(juce::File::userHomeDirectory);

    const std::pair<juce::String, juce::File> cases[] = {
        {folder.getFullPathName(), folder},
        {folder.getChildFile("gone").getFullPathName(), fallback},
        {"relative/folder", fallback},
        {"", fallback},
    };
    for (const auto& [remembered, expected] : cases)
        EXPECT_EQ(sceneFolderToOpen(remembered), expected) << remembered;
}

} // namespace
} // namespace orva::app
