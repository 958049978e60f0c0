/*
 * Asks the platform for a restart and turns the outcome into a warning box or the order to end the
 * program.
 */
#include "orva/desktop/ComputerRestart.h"

namespace orva::desktop
{

RestartReply replyToRestart(const platform::RestartOutcome& outcome)
{
    // The end flag is set to false here whatever the outcome holds, so a restart that never
    // started cannot end the program.
    if (!outcome.started)
        return {juce::String::fromUTF8(outcome.message.c_str()), false};
    return {{}, outcome.callerMustEnd};
}

bool restartComputer(const juce::String& caption, juce::Component* owner)
{
    const RestartReply reply = replyToRestart(platform::restartComputer());
    if (reply.whyNot.isNotEmpty())
        juce::AlertWindow::showMessageBox(juce::MessageBoxIconType::WarningIcon, caption, reply.whyNot, "OK",
                                          owner);
    return reply.programMustEnd;
}

} // namespace orva::desktop
