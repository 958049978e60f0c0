#pragma once

// The application settings file of the mixer and the keys it holds.

#include "orva/scene/AtomicPropertiesFile.h"

#include <cstdint>
#include <juce_data_structures/juce_data_structures.h>
#include <memory>
#include <optional>

namespace orva::scene
{

inline constexpr const char* windowPositionKey = "WindowPosition";
inline constexpr const char* showAdapterKey = "ShowAdapter";
inline constexpr const char* showRecordKey = "ShowRecord";
inline constexpr const char* showPlayKey = "ShowPlay";
inline constexpr const char* zoomKey = "Zoom";
inline constexpr const char* sceneFolderKey = "SceneFolder";

// "OrvaMixer.xml" in the folder "Orva" of the user's application-data folder, saved 3000 ms after
// a change, as XML, per user.
juce::PropertiesFile::Options settingsFileOptions();

// "Orva/OrvaMixer.xml" under ORVA_CONFIG_HOME when it is set; else in the user's application-data
// folder (on Linux the XDG configuration folder, ~/.config unless XDG_CONFIG_HOME says otherwise).
juce::File settingsFileLocation();

// Opens (or starts) the settings file, written through a temporary file that replaces the old one
// (AtomicPropertiesFile), so a crash or a full disk never leaves a truncated file. A file that fails
// the XML check is moved to "OrvaMixer.xml.damaged" first, and the settings start from their defaults.
std::unique_ptr<AtomicPropertiesFile> openSettingsFile();

struct WindowBounds
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// "x y width height"; anything else has no bounds.
std::optional<WindowBounds> parseWindowPosition(const juce::String& text);
juce::String formatWindowPosition(const WindowBounds& bounds);

// "InputsLinkState3" for the inputs of adapter 3.
juce::String linkStateKey(const char* linkStateName, int adapter);

// A link mask as stored ("%lu"), read back as the signed 32-bit mask; -1 (all pairs linked) when
// the key is absent or not a number.
int32_t readLinkMask(const juce::PropertySet& settings, const char* linkStateName, int adapter);
void writeLinkMask(juce::PropertySet& settings, const char* linkStateName, int adapter, int32_t mask);

} // namespace orva::scene
