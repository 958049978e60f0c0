#pragma once

// The restart that applies the cards' stored settings, as a program with windows asks for it.

#include "orva/platform/SystemRestart.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orva::desktop
{

// What the program does after asking: the reason it tells the user (empty: nothing to tell, as
// after a refusal on Windows) and whether it must end itself.
struct RestartReply
{
    juce::String whyNot;
    bool programMustEnd = false;
};

RestartReply replyToRestart(const platform::RestartOutcome& outcome);

// Restarts the computer; a restart that could not start says why in a warning box captioned
// `caption`, over `owner`. True when the program must now end, as it would be ended at a restart.
bool restartComputer(const juce::String& caption, juce::Component* owner);

} // namespace orva::desktop
