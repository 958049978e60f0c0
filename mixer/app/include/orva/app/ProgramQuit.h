#pragma once

namespace orva::app
{

// Asks the program to end, so that it ends every time. JUCE's Linux run loop can miss its own quit
// message: when that message is handled at the end of a callback that ran a modal loop (a dialog,
// a message box, a file chooser), the loop's dispatch reports that nothing ran and goes back to
// sleep, and every later message is refused once a quit is posted. A descriptor that stays
// readable from now on wakes the loop until it sees the quit.
void quitProgram();

} // namespace orva::app
