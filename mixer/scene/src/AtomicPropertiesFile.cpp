/*
 * Keeps the toolkit's property storage, change flag and delayed-save timer, but does the writing
 * itself. A changed value starts the base class's timer; its callback, like the destructor, goes
 * through saveReportingFailure to saveIfChanged, which builds the text and replaces the file. The
 * change flag is cleared only after a successful write.
 */
#include "orva/scene/AtomicPropertiesFile.h"

#include "orva/platform/AtomicFile.h"
#include "orva/xmlcheck/XmlCheck.h"

#include <cstdio>
#include <utility>

namespace orva::scene
{
namespace
{

// The base class takes its options at construction, so the flag has to be set on the way into its
// constructor.
juce::PropertiesFile::Options withoutToolkitWriter(juce::PropertiesFile::Options options)
{
    options.doNotSave = true;
    return options;
}

// Cheap test first: only text that begins with '<' after leading blanks can be a document. The
// checker then runs before the parser, so JUCE never sees a value that fails it.
std::unique_ptr<juce::XmlElement> valueAsXml(const juce::String& value)
{
    if (!value.trimStart().startsWithChar('<'))
        return nullptr;
    const std::string text = value.toStdString();
    if (!xmlcheck::checkXml(text).empty())
        return nullptr;
    return juce::parseXML(value);
}

} // namespace

AtomicPropertiesFile::AtomicPropertiesFile(const juce::File& file, juce::PropertiesFile::Options options)
    : juce::PropertiesFile(file, withoutToolkitWriter(std::move(options)))
{
}

AtomicPropertiesFile::~AtomicPropertiesFile()
{
    // Has to happen here: once this destructor ends, the base class can no longer reach this
    // writer, and its own save writes nothing.
    saveReportingFailure();
}

juce::String AtomicPropertiesFile::documentText()
{
    // Taken again while saveIfChanged holds it, which the toolkit's re-entrant lock allows.
    const juce::ScopedLock lock(getLock());
    juce::XmlElement document("PROPERTIES");
    const juce::StringPairArray& properties = getAllProperties();
    for (int i = 0; i < properties.size(); ++i)
    {
        juce::XmlElement* entry = document.createNewChildElement("VALUE");
        entry->setAttribute("name", properties.getAllKeys()[i]);
        const juce::String& value = properties.getAllValues()[i];
        // The new entry takes ownership of the released child.
        if (std::unique_ptr<juce::XmlElement> child = valueAsXml(value))
            entry->addChildElement(child.release());
        else
            entry->setAttribute("val", value);
    }
    return document.toString();
}

bool AtomicPropertiesFile::saveIfChanged(std::string& error)
{
    // Held until the flag is cleared, so a change from another thread cannot slip in between the
    // text and the flag and then count as saved.
    const juce::ScopedLock lock(getLock());
    if (!needsToBeSaved())
        return true;
    const juce::File target = getFile();
    if (!target.getParentDirectory().createDirectory())
    {
        error = target.getParentDirectory().getFullPathName().toStdString() + ": cannot be created";
        return false;
    }
    if (!platform::writeFileAtomically(target.getFullPathName().toStdString(), documentText().toStdString(),
                                       error))
        return false;
    // After a failure the flag stays set, so the next timer run or the destructor tries again.
    setNeedsToBeSaved(false);
    return true;
}

void AtomicPropertiesFile::timerCallback()
{
    // The toolkit's save stops the timer and, with doNotSave, writes nothing.
    save();
    saveReportingFailure();
}

void AtomicPropertiesFile::saveReportingFailure()
{
    std::string error;
    if (!saveIfChanged(error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

} // namespace orva::scene
