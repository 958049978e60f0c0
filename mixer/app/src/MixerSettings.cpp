/*
 * Opens the settings file, reads the window position from it at start, and writes that position
 * and the main component's settings back in saveAll.
 */
#include "orva/app/MixerSettings.h"

#include "orva/app/MainComponent.h"

#include <cstdio>

namespace orva::app
{

// windowBounds is read through properties, so properties must be declared first in the class.
MixerSettings::MixerSettings()
    : properties(scene::openSettingsFile()),
      windowBounds(scene::parseWindowPosition(properties->getValue(scene::windowPositionKey)))
{
}

void MixerSettings::saveAll(const juce::Rectangle<int>& bounds, const MainComponent& mainComponent)
{
    properties->setValue(
        scene::windowPositionKey,
        scene::formatWindowPosition({bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight()}));
    mainComponent.saveSettings(*properties);
    std::string error;
    if (!properties->saveIfChanged(error))
        std::fprintf(stderr, "%s\n", error.c_str());
}

} // namespace orva::app
