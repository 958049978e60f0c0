#pragma once

// The application's settings object: the one properties file of the mixer, open from start-up to
// shutdown.

#include "orva/scene/SettingsFile.h"

#include <juce_graphics/juce_graphics.h>
#include <memory>
#include <optional>

namespace orva::app
{

class MainComponent;

class MixerSettings
{
public:
    MixerSettings();

    juce::PropertiesFile& file() { return *properties; }
    // The bounds the main window had when the program last ended.
    const std::optional<scene::WindowBounds>& savedWindowBounds() const { return windowBounds; }

    // Writes the window position and the main component's settings, then saves the file if it
    // changed.
    void saveAll(const juce::Rectangle<int>& windowBounds, const MainComponent& mainComponent);

private:
    std::unique_ptr<scene::AtomicPropertiesFile> properties;
    std::optional<scene::WindowBounds> windowBounds;
};

} // namespace orva::app
