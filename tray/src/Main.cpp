/*
 * Starts TrayVolumeApplication through JUCE's macro, which supplies the program's entry point.
 */
#include "orva/tray/gui/TrayVolumeApplication.h"

START_JUCE_APPLICATION(orva::tray::TrayVolumeApplication)
