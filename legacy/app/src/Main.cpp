/*
 * Has JUCE generate the program's entry point, which runs CMixerApp.
 */
#include "orva/legacy/app/CMixerApp.h"

START_JUCE_APPLICATION(orva::legacy::CMixerApp)
