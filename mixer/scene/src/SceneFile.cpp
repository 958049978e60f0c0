/*
 * Moves scene documents between memory and disk. Writing hands the complete text to the atomic
 * writer; reading lets the bytes through a size check, a load and the XML checker before the
 * parser builds a tree, and each failure yields null and a message that starts with the file's
 * path.
 */
#include "orva/scene/SceneFile.h"

#include "orva/platform/AtomicFile.h"
#include "orva/xmlcheck/XmlCheck.h"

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

std::unique_ptr<juce::XmlElement> readCheckedXml(const juce::File& file, std::string& error)
{
    const std::string name = file.getFullPathName().toStdString();
    const xmlcheck::XmlLimits limits;
    // Asked before loading, so an oversized file is not pulled into memory.
    if (file.getSize() > static_cast<juce::int64>(limits.maxBytes))
    {
        error = name + ": larger than " + std::to_string(limits.maxBytes) + " bytes";
        return nullptr;
    }
    juce::MemoryBlock bytes;
    // A missing file ends here too: its size reads as 0 and passes the check above.
    if (!file.loadFileAsData(bytes))
    {
        error = name + ": cannot be read";
        return nullptr;
    }
    const std::string problem = xmlcheck::checkXml(
        std::string_view(static_cast<const char*>(bytes.getData()), bytes.getSize()), limits);
    if (!problem.empty())
    {
        error = name + ": " + problem;
        return nullptr;
    }
    std::unique_ptr<juce::XmlElement> root = juce::parseXML(
        juce::String::createStringFromData(bytes.getData(), static_cast<int>(bytes.getSize())));
    // The parser has the last word, even on text that the checker accepted.
    if (root == nullptr)
        error = name + ": not an XML document";
    return root;
}

} // namespace orva::scene
