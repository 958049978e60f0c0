#include "orva/app/MixerSettings.h"

#include "orva/app/MainComponent.h"

namespace orva::app
{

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
    properties->saveIfNeeded();
}

} // namespace orva::app
