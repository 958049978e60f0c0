#pragma once

// The chooser of scene files: the program's dark look, opened in the folder of the last scene,
// and a full path typed into its name box taken with Return.

#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace orva::app
{

enum class SceneChoice
{
    open,
    save,
};

// The chosen file, or nothing when the user cancelled. `folder` is where the chooser opens.
std::optional<juce::File> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                          juce::Component* parent);

// Where the chooser opens: the remembered scene folder while it exists, else the user's documents
// folder, or the home folder where there is none.
juce::File sceneFolderToOpen(const juce::String& remembered);

} // namespace orva::app
