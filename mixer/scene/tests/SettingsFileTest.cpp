#include "orva/scene/SettingsFile.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace orva::scene
{
namespace
{

TEST(SettingsFile, LivesUnderOrvaConfigHomeWhenSet)
{
    const juce::File home = juce::File::createTempFile("orva-config");
    ::setenv("ORVA_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
    EXPECT_EQ(settingsFileLocation(), home.getChildFile("Orva/OrvaMixer.xml"));
    {
        auto file = openSettingsFile();
        file->setValue(zoomKey, 1.5);
        EXPECT_TRUE(file->saveIfNeeded());
    }
    EXPECT_TRUE(home.getChildFile("Orva/OrvaMixer.xml").existsAsFile());
    EXPECT_DOUBLE_EQ(openSettingsFile()->getDoubleValue(zoomKey, -1.0), 1.5);
    ::unsetenv("ORVA_CONFIG_HOME");
    home.deleteRecursively();
    EXPECT_TRUE(settingsFileLocation().getFullPathName().endsWith("Orva/OrvaMixer.xml"));
#if JUCE_LINUX
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(settingsFileLocation().getFullPathName(), "/somewhere/config/Orva/OrvaMixer.xml");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFileLocation(), juce::File("~/.config/Orva/OrvaMixer.xml"));
#endif
}

TEST(SettingsFile, OptionsAreThoseOfTheMixer)
{
    const juce::PropertiesFile::Options o = settingsFileOptions();
    EXPECT_EQ(o.applicationName, "OrvaMixer");
    EXPECT_EQ(o.filenameSuffix, "xml");
    EXPECT_EQ(o.folderName, "Orva");
    EXPECT_EQ(o.millisecondsBeforeSaving, 3000);
    EXPECT_EQ(o.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE(o.commonToAllUsers);
}

TEST(SettingsFile, WindowPositionRoundTripsAndRejectsJunk)
{
    const WindowBounds b{-5, 20, 1023, 923};
    EXPECT_EQ(formatWindowPosition(b), "-5 20 1023 923");
    EXPECT_EQ(parseWindowPosition("-5 20 1023 923"), b);
    for (const char* junk : {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 3 4x"})
        EXPECT_FALSE(parseWindowPosition(junk).has_value()) << junk;
}

TEST(SettingsFile, LinkMasksAreStoredUnsignedAndReadSigned)
{
    juce::PropertySet settings;
    EXPECT_EQ(readLinkMask(settings, "InputsLinkState", 2), -1);
    writeLinkMask(settings, "InputsLinkState", 2, -2);
    EXPECT_EQ(settings.getValue("InputsLinkState2"), "4294967294");
    EXPECT_EQ(readLinkMask(settings, "InputsLinkState", 2), -2);
    settings.setValue("OutputsLinkState0", "12");
    EXPECT_EQ(readLinkMask(settings, "OutputsLinkState", 0), 12);
    settings.setValue("OutputsLinkState0", "garbage");
    EXPECT_EQ(readLinkMask(settings, "OutputsLinkState", 0), -1);
}

} // namespace
} // namespace orva::scene
