/*
 * Hands the application class to JUCE's macro, which supplies the program's entry point.
 */
#include "RegisterApplication.h"

START_JUCE_APPLICATION(orva::registration::RegisterApplication)
