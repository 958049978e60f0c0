// Scene files and the settings file: the XML check, then JUCE's parser on what the check passes,
// as orva::scene::readCheckedXml does.
#include "orva/xmlcheck/XmlCheck.h"

#include <juce_core/juce_core.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (orva::xmlcheck::checkXml(text).empty())
        juce::parseXML(juce::String::createStringFromData(data, static_cast<int>(size)));
    return 0;
}
