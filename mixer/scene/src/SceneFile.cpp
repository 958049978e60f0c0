#include "orva/scene/SceneFile.h"

#include "orva/driver/CMixerAPI.h"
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

bool writeSavedScene(const CMixerAPI& api, const juce::XmlElement& scene, const juce::File& file,
                     std::string& error)
{
    switch (api.GetChannelFault())
    {
    case platform::ChannelFault::None:
        return writeSceneFile(scene, file, error);
    case platform::ChannelFault::Broken:
        error = file.getFullPathName().toStdString() +
                ": not written (the driver closed the connection while the cards were read)";
        return false;
    case platform::ChannelFault::Refused:
        error = file.getFullPathName().toStdString() +
                ": not written (the driver refuses more clients: too many connections)";
        return false;
    }
    return false;
}

std::unique_ptr<juce::XmlElement> readCheckedXml(const juce::File& file, std::string& error)
{
    const std::string name = file.getFullPathName().toStdString();
    const xmlcheck::XmlLimits limits;
    if (file.getSize() > static_cast<juce::int64>(limits.maxBytes))
    {
        error = name + ": larger than " + std::to_string(limits.maxBytes) + " bytes";
        return nullptr;
    }
    juce::MemoryBlock bytes;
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
    if (root == nullptr)
        error = name + ": not an XML document";
    return root;
}

} // namespace orva::scene
