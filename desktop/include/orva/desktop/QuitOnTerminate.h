#pragma once

namespace orva::desktop
{

// JUCE turns SIGINT into an orderly quit but leaves SIGTERM deadly, which would skip what a program
// writes as it ends (settings, profile) when a session manager or `kill` ends it. This hands SIGTERM
// to the same path. Windows sends no SIGTERM: there it does nothing.
void quitOnTerminate();

} // namespace orva::desktop
