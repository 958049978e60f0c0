/*
 * Calls the name box's Return handler directly, on browsers that are never shown, and counts how
 * often confirm runs. Each case gets a new browser that starts in the parent of the scratch
 * folder, so a typed full path has to move it first.
 */
#include "orva/desktop/FileChooserBox.h"

#include <gtest/gtest.h>

namespace orva::desktop
{
namespace
{

// Looks at direct children only and returns null when none is a text editor.
juce::TextEditor* nameBoxIn(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren())
        if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
            return editor;
    return nullptr;
}

TEST(FileChooserBox, ATypedFullPathIsTakenOnReturnWhenItNamesAFileToTake)
{
    // Declared first so that JUCE's GUI is set up before any browser is made and shut down after
    // the last one is gone.
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File folder = juce::File::createTempFile("orva-chooser");
    ASSERT_TRUE(folder.createDirectory());
    const juce::File scene = folder.getChildFile("scene.oms");
    ASSERT_TRUE(scene.replaceWithText("scene"));
    const juce::File sub = folder.getChildFile("sub");
    ASSERT_TRUE(sub.createDirectory());
    const juce::File missing = folder.getChildFile("missing.oms");

    struct Case
    {
        bool save;
        juce::String typed;
        bool confirmed;
    };
    // Opening takes only a file that exists, while saving also takes a missing one; a folder
    // confirms in neither mode.
    const Case cases[] = {
        {false, scene.getFullPathName(), true},
        // A plain name is the browser's own business.
        {false, "scene.oms", false},
        {false, sub.getFullPathName(), false},
        {false, missing.getFullPathName(), false},
        {true, missing.getFullPathName(), true},
        {true, scene.getFullPathName(), true},
        {true, sub.getFullPathName(), false},
    };
    for (const Case& c : cases)
    {
        const int flags =
            juce::FileBrowserComponent::canSelectFiles |
            (c.save ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode);
        juce::FileBrowserComponent browser(flags, folder.getParentDirectory(), nullptr, nullptr);
        int confirmations = 0;
        takeTypedPathOnReturn(browser, [&] { ++confirmations; });
        juce::TextEditor* nameBox = nameBoxIn(browser);
        ASSERT_NE(nameBox, nullptr);
        // The false suppresses the change notification, so only the handler called below reacts to
        // the text.
        nameBox->setText(c.typed, false);
        // Calling an empty std::function would throw, so a missing handler ends the test here.
        ASSERT_TRUE(nameBox->onReturnKey);
        nameBox->onReturnKey();
        EXPECT_EQ(confirmations, c.confirmed ? 1 : 0) << c.typed << (c.save ? " (save)" : " (open)");
    }
    folder.deleteRecursively();
}

} // namespace
} // namespace orva::desktop
