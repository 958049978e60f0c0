#pragma once

// The message boxes of the binding. It knows no window toolkit: a program with windows installs
// its own service at start-up; without one, the box is written to the standard error stream, as a
// command-line tool wants it.

#include <string>

namespace orva::mixerapi
{

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // A box with no owner and an OK button; returns once it is dismissed.
    virtual void show(const std::string& text, const std::string& caption) = 0;
};

// Writes "caption: text" and a line end to the standard error stream.
class StandardErrorMessageBox : public MessageBoxService
{
public:
    void show(const std::string& text, const std::string& caption) override;
};

// The service bindings use unless given another; installing null restores the standard error one.
// The installed object must outlive every binding created after the call.
void installMessageBoxService(MessageBoxService* service);
MessageBoxService& installedMessageBoxService();

} // namespace orva::mixerapi
