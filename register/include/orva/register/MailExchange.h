#pragma once

// The conversation with the mail server that delivers one registration: greeting, HELO, MAIL FROM,
// RCPT TO, DATA with the header and body, QUIT. Every failure shows its message through the prompts
// and ends the exchange; nothing here blocks longer than the connection's time limit per call, and
// no call starts once the deadline has passed or the user cancelled.

#include "orva/platform/TcpConnection.h"
#include "orva/register/ExchangeDeadline.h"

#include <functional>
#include <memory>
#include <string>

namespace orva::registration
{

// What the exchange shows the user while it runs.
class ExchangePrompts
{
public:
    virtual ~ExchangePrompts() = default;
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
    // The status window's current step: 202 contacting, 203 sending, 204 disconnecting.
    virtual void showStep(int step) = 0;
};

inline constexpr int stepConnecting = 201;
inline constexpr int stepContacting = 202;
inline constexpr int stepSending = 203;
inline constexpr int stepDisconnecting = 204;

inline constexpr const char* wizardCaption = "Orva Registration Wizard";
inline constexpr size_t replyBufferBytes = 4096;
// A reply (however many lines) longer than this is not a mail server's; reading stops there.
inline constexpr size_t maxReplyBytes = 65536;

struct MailMessage
{
    std::string sender;    // the "EMail" field
    std::string recipient; // the registration address
    std::string header;    // from mailHeader
    std::string body;      // from mailBody, with the end-of-data mark
};

using Connector = std::function<std::unique_ptr<platform::TcpConnection>()>;

// Runs the whole exchange; true when the server took the message.
bool runMailExchange(const Connector& connect, const std::string& localHost, const MailMessage& message,
                     ExchangePrompts& prompts, const ExchangeDeadline& deadline);

enum class Reply
{
    Accepted, // 1xx, 2xx, 3xx
    Refused,  // 4xx, 5xx or anything else: its text was shown under "Server Error"
    Lost      // closed, silent past the time limit, endless or past the deadline: "Unable to receive from
              // host" was shown; or cancelled, and nothing was
};

// Reads one reply, all its lines.
Reply readReply(platform::TcpConnection& connection, ExchangePrompts& prompts,
                const ExchangeDeadline& deadline);

// Sends all of the text; false (after "Failed to send message to server!", or without a word once
// cancelled) when the connection fails or the deadline has passed.
bool sendText(platform::TcpConnection& connection, const std::string& text, ExchangePrompts& prompts,
              const ExchangeDeadline& deadline);

} // namespace orva::registration
