#pragma once

// Where the frame's scene commands read and write: the name a save writes, the file named on the
// command line, and the chooser of scene files.

#include <filesystem>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>
#include <string>

namespace orva::legacy
{

inline constexpr const char* sceneFilter = "*.oms";
inline constexpr const char* sceneFilterName = "Mixer Scene Files (*.oms)";

// A save always writes a ".oms" file: the chosen name's extension is replaced ("a.txt" -> "a.oms").
std::filesystem::path sceneSavePath(const std::filesystem::path& chosen);

// The scene file a start names: the first argument that is not a switch ("-..."), unquoted;
// none for a plain start.
std::optional<std::string> sceneFileOnCommandLine(const juce::String& commandLine);

enum class SceneChoice
{
    open,
    save,
};

// The chosen file, or none when the user cancelled; the chooser opens in `folder`. Saving asks
// before a file is replaced; opening takes only a file that exists.
std::optional<std::filesystem::path> chooseSceneFile(SceneChoice choice, const juce::File& folder,
                                                     juce::Component* owner);

} // namespace orva::legacy
