#pragma once

// JUCE's own file chooser in a modal box, with a full path typed into its name box taken on Return.

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>

namespace orva::desktop
{

struct FileChoice
{
    juce::String title;
    bool save = false;
    // Saving asks before a file is replaced.
    bool askBeforeReplacing = false;
    juce::String pattern; // "*.oms"
    juce::String patternDescription;
    juce::Colour background;
};

// The chosen file, or nothing when the user cancelled; the box opens in `folder`, centred on `owner`.
std::optional<juce::File> chooseFile(const FileChoice& choice, const juce::File& folder,
                                     juce::Component* owner);

// The browser alone only moves to the folder of a full path typed into its name box; after that
// move, Return calls `confirm` as if the box's button had been pressed, when the path names a file
// the browser may take.
void takeTypedPathOnReturn(juce::FileBrowserComponent& browser, std::function<void()> confirm);

} // namespace orva::desktop
