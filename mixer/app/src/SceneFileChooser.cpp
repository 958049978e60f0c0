/*
 * Finds the folder a scene dialog starts in, then runs the dialog: JUCE's native chooser on
 * Windows, the program's own box elsewhere. On Windows, a cancelled dialog comes back as nullopt.
 */
#include "orva/app/SceneFileChooser.h"

#include "orva/desktop/FileChooserBox.h"
#include "orva/palette/Palette.h"
#include "orva/scene/SceneFormat.h"

namespace orva::app
{

juce::File sceneFolderToOpen(const juce::String& remembered)
{
    // Only an absolute path is turned into a File. An empty or relative string gives the empty
    // File, which is no directory, so the search moves on to the documents folder and then to the
    // home folder.
    const juce::File folder = juce::File::isAbsolutePath(remembered) ? juce::File(remembered) : juce::File();
    if (folder.isDirectory())
        return folder;
    const juce::File documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents
                                   : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
}

std::optional<juce::File> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                          [[maybe_unused]] juce::Component* parent)
{
    const bool save = choice == SceneChoice::save;
    const juce::String title = save ? "Save Scene" : "Open Scene";
#ifdef _WIN32
    juce::FileChooser chooser(title, folder, scene::sceneFilePattern, true);
    // The true passed for saving makes the dialog warn before an existing file is picked.
    if (!(save ? chooser.browseForFileToSave(true) : chooser.browseForFileToOpen()))
        return std::nullopt;
    return chooser.getResult();
#else
    return desktop::chooseFile({.title = title,
                                .save = save,
                                .pattern = scene::sceneFilePattern,
                                .patternDescription = "Scene files",
                                .background = juce::Colour(palette::face)},
                               folder, parent);
#endif
}

} // namespace orva::app
