#pragma once

// Writing a scene file: the whole file or nothing, with the reason when it fails. Reading any XML
// file that came from outside: checked before JUCE's parser sees it.

#include <juce_core/juce_core.h>
#include <memory>
#include <string>

namespace orva
{
class CMixerAPI;
}

namespace orva::scene
{

// Writes the scene as UTF-8 XML through a temporary file in the same folder, so that an existing
// scene stays whole when the write fails. On failure returns false and `error` names the file and
// the reason.
bool writeSceneFile(const juce::XmlElement& scene, const juce::File& file, std::string& error);

// Writes a scene just read from the cards, unless the device channel failed while it was read.
// A control the card refuses is only left out, but reads that failed because the driver went away
// leave a scene that would replace a good file with an incomplete one; then nothing is written and
// `error` names the file and the reason.
bool writeSavedScene(const CMixerAPI& api, const juce::XmlElement& scene, const juce::File& file,
                     std::string& error);

// The file's document, or null with `error` naming the file and what is wrong: unreadable, too
// large, not well-formed, nested too deeply (orva::xmlcheck).
std::unique_ptr<juce::XmlElement> readCheckedXml(const juce::File& file, std::string& error);

} // namespace orva::scene
