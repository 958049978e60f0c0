/*
 * Moves XML documents between memory and disk, with a reason in `error` when that fails. Writing
 * turns the scene into text and hands it to the atomic writer; a scene just read from the cards
 * first has to pass a check of the driver connection. Reading goes through three gates in order: a
 * bounded read, a check of the raw bytes, and only then JUCE's parser.
 */
#include "orva/scene/SceneFile.h"

#include "orva/driver/CMixerAPI.h"
#include "orva/platform/AtomicFile.h"
#include "orva/platform/BoundedFile.h"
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
    // Asked once, so call this after the whole scene has been read; a fault that comes later goes
    // unnoticed here.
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
    // Reached only with a value that none of the cases lists; nothing is written then either.
    return false;
}

std::unique_ptr<juce::XmlElement> readCheckedXml(const juce::File& file, std::string& error)
{
    const std::string name = file.getFullPathName().toStdString();
    // The same limits govern the read and the check.
    const xmlcheck::XmlLimits limits;
    // The size a file reports is not trusted (a device reports 0 and never ends), and a pipe would
    // block the read: only a regular file is read, and never past the limit.
    std::string bytes;
    if (const platform::FileRead outcome = platform::readRegularFile(name, limits.maxBytes, bytes);
        outcome != platform::FileRead::read)
    {
        error = platform::fileReadError(name, outcome, limits.maxBytes);
        return nullptr;
    }
    const std::string problem = xmlcheck::checkXml(bytes, limits);
    if (!problem.empty())
    {
        error = name + ": " + problem;
        return nullptr;
    }
    // The length goes to JUCE as an int, so maxBytes has to stay within that range.
    std::unique_ptr<juce::XmlElement> root =
        juce::parseXML(juce::String::createStringFromData(bytes.data(), static_cast<int>(bytes.size())));
    // Text can pass the check and still be refused by JUCE's parser; the caller gets a reason in
    // that case too.
    if (root == nullptr)
        error = name + ": not an XML document";
    return root;
}

} // namespace orva::scene
