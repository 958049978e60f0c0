#include "orva/scene/SceneFile.h"

#include "orva/platform/AtomicFile.h"

namespace orva::scene
{

bool writeSceneFile(const juce::XmlElement& scene, const juce::File& file, std::string& error)
{
    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    const std::string text = scene.toString(format).toStdString();
    // Scenes are documents to share, not private settings.
    return platform::writeFileAtomically(file.getFullPathName().toStdString(), text, error, 0644);
}

} // namespace orva::scene
