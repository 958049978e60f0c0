/*
 * Checks where the mixer's settings file lives, how it survives damage, and how values are turned
 * into text and back. Most tests point ORVA_CONFIG_HOME at a scratch folder, open the settings,
 * change a value and open them again to see what reached the disk. The environment is shared by
 * the whole process, so tests that set a variable clear it in their last step. The settings object
 * is closed at the end of an inner block before the file is read again.
 */
#include "orva/scene/SettingsFile.h"

#include "ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orva::scene
{
namespace
{

// For this process, where the code under test reads it with std::getenv.
void setVariable(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value);
#else
    ::setenv(name, value, 1);
#endif
}

// On Windows, setting a variable to an empty string removes it, which matches `unsetenv`
// elsewhere.
void clearVariable(const char* name)
{
#ifdef _WIN32
    _putenv_s(name, "");
#else
    ::unsetenv(name);
#endif
}

TEST(SettingsFile, LivesUnderOrvaConfigHomeWhenSet)
{
    const platform::testing::ScratchFolder scratch("config");
    const juce::File home(scratch.path().string());
    setVariable("ORVA_CONFIG_HOME", home.getFullPathName().toRawUTF8());
    EXPECT_EQ(settingsFileLocation(), home.getChildFile("Orva/OrvaMixer.xml"));
    {
        auto file = openSettingsFile();
        // The file and its "Orva" folder do not exist yet in the new scratch folder; saving has to
        // create both.
        file->setValue(zoomKey, 1.5);
        std::string error;
        EXPECT_TRUE(file->saveIfChanged(error)) << error;
    }
    EXPECT_TRUE(home.getChildFile("Orva/OrvaMixer.xml").existsAsFile());
    EXPECT_DOUBLE_EQ(openSettingsFile()->getDoubleValue(zoomKey, -1.0), 1.5);
    clearVariable("ORVA_CONFIG_HOME");
    // Without the variable the parent folder depends on the platform and user, so only the last
    // two parts of the path are compared.
    EXPECT_EQ(settingsFileLocation().getFileName(), "OrvaMixer.xml");
    EXPECT_EQ(settingsFileLocation().getParentDirectory().getFileName(), "Orva");
#if JUCE_LINUX
    setVariable("XDG_CONFIG_HOME", "/somewhere/config");
    EXPECT_EQ(settingsFileLocation().getFullPathName(), "/somewhere/config/Orva/OrvaMixer.xml");
    clearVariable("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFileLocation(), juce::File("~/.config/Orva/OrvaMixer.xml"));
#endif
}

// The damaged bytes must turn up unchanged under the ".damaged" name, while the original name is
// free for a new file that saves and loads normally.
TEST(SettingsFile, ADamagedFileIsKeptAsideAndTheSettingsStartAfresh)
{
    // Inputs that hang the toolkit's parser or read past its buffer, and one nested far too deep.
    std::string deep;
    for (int i = 0; i < 30000; ++i)
        deep += "<VALUE>";
    const std::string damaged[] = {"<PROPERTIES><?"
                                   "?>n",
                                   std::string("<c>&#x\0\377", 9), "<PROPERTIES>" + deep};
    for (const std::string& text : damaged)
    {
        // A new folder each round, so the ".damaged" file found below can only come from this
        // round's text.
        const platform::testing::ScratchFolder scratch("config");
        const juce::File home(scratch.path().string());
        setVariable("ORVA_CONFIG_HOME", home.getFullPathName().toRawUTF8());
        const juce::File file = home.getChildFile("Orva/OrvaMixer.xml");
        file.getParentDirectory().createDirectory();
        file.replaceWithData(text.data(), text.size());
        {
            auto settings = openSettingsFile();
            EXPECT_FALSE(settings->containsKey(zoomKey));
            settings->setValue(zoomKey, 2.0);
            std::string error;
            EXPECT_TRUE(settings->saveIfChanged(error)) << error;
        }
        juce::MemoryBlock kept;
        ASSERT_TRUE(home.getChildFile("Orva/OrvaMixer.xml.damaged").loadFileAsData(kept));
        EXPECT_EQ(std::string(static_cast<const char*>(kept.getData()), kept.getSize()), text);
        EXPECT_DOUBLE_EQ(openSettingsFile()->getDoubleValue(zoomKey, -1.0), 2.0);
        clearVariable("ORVA_CONFIG_HOME");
    }
}

#ifndef _WIN32
TEST(SettingsFile, AFileThatIsNoRegularFileIsPutAsideUnread)
{
    // A pipe would block the start, a device would be read without end.
    const struct
    {
        const char* name;
        // Returns void, as ASSERT_EQ inside the lambda needs; a failed assertion there leaves only
        // the lambda, not the test.
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"pipe", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to a device",
         [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const platform::testing::ScratchFolder scratch("config");
        setVariable("ORVA_CONFIG_HOME", scratch.path().c_str());
        const std::filesystem::path file = scratch.path() / "Orva" / "OrvaMixer.xml";
        std::filesystem::create_directories(file.parent_path());
        c.plant(file);
        {
            auto settings = openSettingsFile();
            EXPECT_FALSE(settings->containsKey(zoomKey));
            settings->setValue(zoomKey, 2.0);
            std::string error;
            EXPECT_TRUE(settings->saveIfChanged(error)) << error;
        }
        // `symlink_status` looks at the link itself. Following it would report the device behind
        // it and hide that the link was what got moved.
        const auto aside = std::filesystem::symlink_status(scratch.path() / "Orva" / "OrvaMixer.xml.damaged");
        EXPECT_TRUE(std::filesystem::is_fifo(aside) || std::filesystem::is_symlink(aside));
        EXPECT_DOUBLE_EQ(openSettingsFile()->getDoubleValue(zoomKey, -1.0), 2.0);
        clearVariable("ORVA_CONFIG_HOME");
    }
}
#endif

TEST(SettingsFile, OptionsAreThoseOfTheMixer)
{
    const juce::PropertiesFile::Options o = settingsFileOptions();
    EXPECT_EQ(o.applicationName, "OrvaMixer");
    EXPECT_EQ(o.filenameSuffix, "xml");
    EXPECT_EQ(o.folderName, "Orva");
    // A delay above zero puts off the write after a change, so quick successive changes can share
    // one save.
    EXPECT_EQ(o.millisecondsBeforeSaving, 3000);
    EXPECT_EQ(o.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE(o.commonToAllUsers);
}

TEST(SettingsFile, ValuesRoundTripAsTextOrAsXmlAndNoneReachesTheToolkitParserUnchecked)
{
    // The toolkit's own writer parses every value as XML, and loops for ever on the second.
    const juce::String values[] = {"plain text",
                                   "<a><?"
                                   "?>x",
                                   "<SCENE level=\"3\"/>", "<c>&amp;#x", "  <unclosed"};
    const platform::testing::ScratchFolder scratch("config");
    const juce::File home(scratch.path().string());
    setVariable("ORVA_CONFIG_HOME", home.getFullPathName().toRawUTF8());
    {
        auto settings = openSettingsFile();
        for (int i = 0; i < int(std::size(values)); ++i)
            settings->setValue("Key" + juce::String(i), values[i]);
        std::string error;
        ASSERT_TRUE(settings->saveIfChanged(error)) << error;
    }
    // The whole document must parse even though some values are broken markup. Key2 is well-formed
    // XML and is stored as a child element; reading it back must still give the original text.
    const std::unique_ptr<juce::XmlElement> document = juce::parseXML(settingsFileLocation());
    ASSERT_NE(document, nullptr);
    EXPECT_NE(document->getChildByAttribute("name", "Key2")->getChildByName("SCENE"), nullptr);
    auto settings = openSettingsFile();
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(settings->getValue("Key" + juce::String(i)), values[i]) << i;
    clearVariable("ORVA_CONFIG_HOME");
}

// No save is asked for here: the file is still absent right after the change and appears once the
// settings object is destroyed.
TEST(SettingsFile, AChangeNotYetSavedIsWrittenWhenTheFileCloses)
{
    const platform::testing::ScratchFolder scratch("config");
    const juce::File home(scratch.path().string());
    setVariable("ORVA_CONFIG_HOME", home.getFullPathName().toRawUTF8());
    {
        auto settings = openSettingsFile();
        settings->setValue(zoomKey, 3.0);
        EXPECT_FALSE(settingsFileLocation().existsAsFile());
    }
    EXPECT_DOUBLE_EQ(openSettingsFile()->getDoubleValue(zoomKey, -1.0), 3.0);
    clearVariable("ORVA_CONFIG_HOME");
}

// Exactly four whole numbers are accepted. Too few, too many, letters, or a tail as in "4x" give
// no value at all, not a partly filled one.
TEST(SettingsFile, WindowPositionRoundTripsAndRejectsJunk)
{
    const WindowBounds b{-5, 20, 1023, 923};
    EXPECT_EQ(formatWindowPosition(b), "-5 20 1023 923");
    EXPECT_EQ(parseWindowPosition("-5 20 1023 923"), b);
    for (const char* junk : {"", "1 2 3", "1 2 3 4 5", "a b c d", "1 2 3 4x"})
        EXPECT_FALSE(parseWindowPosition(junk).has_value()) << junk;
}

// The key is the name followed by the adapter number. A mask of -2 is stored as 2^32 - 2 =
// 4294967294 and read back as -2. A missing or unreadable entry reads as -1, which has every bit
// set.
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
