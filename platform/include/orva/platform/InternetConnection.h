#pragma once

// The machine's way onto the Internet, for a program that must reach a server: whether it is up, an
// attempt to bring it up (a dial-up on machines that have one), and hanging up again afterwards.

#include <memory>
#include <string>

namespace orva::platform
{

class InternetConnection
{
public:
    virtual ~InternetConnection() = default;
    // Whether the machine was online before this program asked.
    virtual bool wasConnected() const = 0;
    // Asks for the connection; false when it could not be made.
    virtual bool attemptConnect() = 0;
    // Whether this machine can hang up a connection it dialled.
    virtual bool canHangUp() const = 0;
    virtual void hangUp() = 0;
};

// Null when the machine has no means to ask (the program then asks the user to connect). On Windows
// the system's Internet connection library answers; elsewhere every machine counts as connected, with
// no dial-up to hang up.
std::unique_ptr<InternetConnection> openInternetConnection(const std::string& agent);

} // namespace orva::platform
