/*
 * Locates and opens the mixer's settings, and converts the window position and link masks to and
 * from their stored text. Opening checks an existing file first and moves a bad one aside, because
 * constructing the properties object already parses it. The text readers fall back to "no bounds"
 * or "all linked" for malformed input, so callers need no error path.
 */
#include "orva/scene/SettingsFile.h"

#include "orva/scene/SceneFile.h"

#include <cstdio>
#include <cstdlib>

namespace orva::scene
{

juce::PropertiesFile::Options settingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "OrvaMixer";
    options.filenameSuffix = "xml";
    options.folderName = "Orva";
    options.osxLibrarySubFolder = "Application Support";
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.commonToAllUsers = false;
    return options;
}

juce::File settingsFileLocation()
{
    const juce::PropertiesFile::Options options = settingsFileOptions();
    const juce::String fileName = options.applicationName + "." + options.filenameSuffix;
    // An empty variable counts as unset; otherwise the path would start from an empty name.
    if (const char* home = std::getenv("ORVA_CONFIG_HOME"); home != nullptr && *home != '\0')
        return juce::File(juce::String::fromUTF8(home))
            .getChildFile(options.folderName)
            .getChildFile(fileName);
#if JUCE_LINUX || JUCE_BSD
    // The user's configuration folder of the XDG conventions, as the suite's other files use.
    juce::File base = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    // Only an absolute path is taken, as the XDG conventions ask; a relative one is ignored and
    // the default folder stays.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/')
        base = juce::File(juce::String::fromUTF8(xdg));
    return base.getChildFile(options.folderName).getChildFile(fileName);
#else
    return options.getDefaultFile();
#endif
}

std::unique_ptr<AtomicPropertiesFile> openSettingsFile()
{
    const juce::File file = settingsFileLocation();
    // The result is not needed here: saveIfChanged creates the folder again if necessary and
    // reports a failure.
    file.getParentDirectory().createDirectory();
    // A damaged file would be parsed (and could hang) at every start, since it is only replaced on
    // a save: it is kept aside, and the settings start from their defaults.
    std::string problem;
    // A missing file is no problem and simply starts empty. One that is too large or cannot be
    // read is treated like a malformed one.
    if (file.existsAsFile() && readCheckedXml(file, problem) == nullptr)
    {
        const juce::File aside = file.getSiblingFile(file.getFileName() + ".damaged");
        // Only the latest damaged file is kept.
        aside.deleteFile();
        file.moveFileTo(aside);
        std::fprintf(stderr, "%s; kept as %s, the settings start from their defaults\n", problem.c_str(),
                     aside.getFullPathName().toRawUTF8());
    }
    return std::make_unique<AtomicPropertiesFile>(file, settingsFileOptions());
}

std::optional<WindowBounds> parseWindowPosition(const juce::String& text)
{
    juce::StringArray parts;
    // Every space ends a token, so a doubled space yields an empty one.
    parts.addTokens(text, " ", "");
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i)
    {
        // The empty test matters because containsOnly accepts an empty string: "10  20 30" splits
        // into four parts, the second of them empty, and is refused. The minus sign is allowed
        // since a window can lie left of or above the main screen's origin.
        if (!parts[i].containsOnly("-0123456789") || parts[i].isEmpty())
            return std::nullopt;
        numbers[i] = parts[i].getIntValue();
    }
    return WindowBounds{numbers[0], numbers[1], numbers[2], numbers[3]};
}

juce::String formatWindowPosition(const WindowBounds& b)
{
    return juce::String(b.x) + " " + juce::String(b.y) + " " + juce::String(b.width) + " " +
           juce::String(b.height);
}

juce::String linkStateKey(const char* linkStateName, int adapter)
{
    return juce::String(linkStateName) + juce::String(adapter);
}

int32_t readLinkMask(const juce::PropertySet& settings, const char* linkStateName, int adapter)
{
    const juce::String text = settings.getValue(linkStateKey(linkStateName, adapter)).trim();
    // containsOnly would accept an empty string, so an absent key is caught separately.
    if (text.isEmpty() || !text.containsOnly("-0123456789"))
        return -1;
    // Read as 64 bits because a stored mask can exceed a signed 32-bit number: "4294967290"
    // becomes -6. A value stored as "-6" gives the same mask.
    return static_cast<int32_t>(static_cast<uint32_t>(text.getLargeIntValue()));
}

void writeLinkMask(juce::PropertySet& settings, const char* linkStateName, int adapter, int32_t mask)
{
    // Widened through uint32_t so that the sign is not extended: -6 is stored as 4294967290, not
    // as 18446744073709551610.
    settings.setValue(linkStateKey(linkStateName, adapter),
                      juce::String(static_cast<juce::uint64>(static_cast<uint32_t>(mask))));
}

} // namespace orva::scene
