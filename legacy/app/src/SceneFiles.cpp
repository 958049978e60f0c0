/*
 * Settles which scene file to open or save, from the command line or a file dialog. No usable
 * choice gives nullopt.
 */
#include "orva/legacy/app/SceneFiles.h"

#include "orva/desktop/FileChooserBox.h"
#include "orva/legacy/palette/Palette.h"

namespace orva::legacy
{
std::filesystem::path sceneSavePath(const std::filesystem::path& chosen)
{
    std::filesystem::path path = chosen;
    // Replaces the last extension or adds one: "mix.old" and "mix" both become "mix.oms".
    return path.replace_extension("oms");
}

std::optional<std::string> sceneFileOnCommandLine(const juce::String& commandLine)
{
    juce::StringArray arguments;
    // Passing true keeps a quoted path with spaces in one piece; its quotes stay on until
    // unquoted() below.
    arguments.addTokens(commandLine, true);
    arguments.removeEmptyStrings();
    for (const juce::String& argument : arguments)
        if (!argument.startsWithChar('-'))
            return argument.unquoted().toStdString();
    return std::nullopt;
}

std::optional<std::filesystem::path> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                                     juce::Component* owner)
{
    const bool save = choice == SceneChoice::save;
    const std::optional<juce::File> chosen =
        desktop::chooseFile({.title = save ? "Save Scene" : "Open Scene",
                             .save = save,
                             .askBeforeReplacing = true,
                             .pattern = sceneFilter,
                             .patternDescription = sceneFilterName,
                             .background = juce::Colour(palette::buttonFace)},
                            folder, owner);
    if (!chosen)
        return std::nullopt;
    const juce::File& file = *chosen;
    // Opening needs a file that exists, while saving may name a new one.
    if (!save && !file.existsAsFile())
        return std::nullopt;
    return std::filesystem::path(file.getFullPathName().toStdString());
}

} // namespace orva::legacy
