/*
 * Gives the program its entry point, which runs OptionsApplication.
 */
#include "orva/options/OptionsApplication.h"

START_JUCE_APPLICATION(orva::options::OptionsApplication)
