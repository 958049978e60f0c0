#pragma once

// A properties file that only this class writes: in the toolkit's XML layout, through a temporary
// file created exclusively in the same folder (platform/AtomicFile), so that a link planted in the
// folder is never followed and a failed write leaves the old file whole. The toolkit's own writer
// opens its temporary file without those checks, and parses every value as XML unchecked.

#include <juce_data_structures/juce_data_structures.h>
#include <string>

namespace orva::scene
{

class AtomicPropertiesFile final : public juce::PropertiesFile
{
public:
    // `options.doNotSave` is set: the toolkit's writer stays unused.
    AtomicPropertiesFile(const juce::File& file, juce::PropertiesFile::Options options);
    ~AtomicPropertiesFile() override;

    // Writes the file when a value changed since it was read or last written; false with `error`
    // naming the file and the reason when it cannot be written.
    bool saveIfChanged(std::string& error);

private:
    // The file's text: a value that is itself a well-formed XML document within the checker's
    // limits is kept as a child element, any other as the "val" attribute.
    juce::String documentText();
    // The delayed save after a change.
    void timerCallback() override;
    void saveReportingFailure();
};

} // namespace orva::scene
