/*
 * Supplies the program's entry point, from which JUCE runs the application object.
 */
#include "orva/app/OrvaMixerApplication.h"

START_JUCE_APPLICATION(orva::app::OrvaMixerApplication)
