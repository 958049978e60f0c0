#include "orva/register/MailExchange.h"

#include "orva/register/RegistrationMail.h"

#include <algorithm>
#include <vector>

namespace orva::registration
{
namespace
{

// Complete when the text ends in CR LF and its last line is a final one ("250 ok", not "250-...").
bool replyComplete(const std::string& reply)
{
    if (reply.size() < 2 || reply.compare(reply.size() - 2, 2, "\r\n") != 0)
        return false;
    const size_t lastStart = reply.rfind("\r\n", reply.size() - 3);
    const size_t start = lastStart == std::string::npos ? 0 : lastStart + 2;
    return reply.size() - start < 6 || reply[start + 3] != '-';
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

bool sendText(platform::TcpConnection& connection, const std::string& text, ExchangePrompts& prompts,
              const ExchangeDeadline& deadline)
{
    size_t sent = 0;
    while (sent < text.size())
    {
        if (deadline.cancelled())
            return false;
        const long n = deadline.passed() ? 0 : connection.send(text.data() + sent, text.size() - sent);
        if (n <= 0 && deadline.cancelled())
            return false;
        if (n <= 0)
        {
            prompts.showMessage("Failed to send message to server!", wizardCaption);
            return false;
        }
        sent += size_t(n);
    }
    return true;
}

Reply readReply(platform::TcpConnection& connection, ExchangePrompts& prompts,
                const ExchangeDeadline& deadline)
{
    std::string reply;
    char chunk[replyBufferBytes];
    do
    {
        // Once the user asked for the end, nothing more is asked or shown; what a call has brought
        // still counts, since it may be the server taking the message.
        if (deadline.cancelled())
            return Reply::Lost;
        const long n = deadline.passed() ? 0 : connection.receive(chunk, sizeof(chunk));
        if (n <= 0 && deadline.cancelled())
            return Reply::Lost;
        if (n <= 0 || reply.size() + size_t(n) > maxReplyBytes)
        {
            prompts.showMessage("Unable to receive from host", wizardCaption);
            return Reply::Lost;
        }
        reply.append(chunk, size_t(n));
    } while (!replyComplete(reply));
    if (reply[0] >= '1' && reply[0] <= '3')
        return Reply::Accepted;
    // What is shown stays within the reply buffer of the server's own text.
    reply.resize(std::min(reply.size() - 2, replyBufferBytes - 1));
    std::string shown;
    for (const std::string& line : splitLines(reply))
        shown += (shown.empty() ? "" : "\n") + mailSafeText(line);
    prompts.showMessage(shown, "Server Error");
    return Reply::Refused;
}

bool runMailExchange(const Connector& connect, const std::string& localHost, const MailMessage& message,
                     ExchangePrompts& prompts, const ExchangeDeadline& deadline)
{
    prompts.showStep(stepContacting);
    const std::unique_ptr<platform::TcpConnection> connection = connect();
    if (!connection || deadline.cancelled())
        return false;
    platform::TcpConnection& c = *connection;

    // A refusing greeting shows its text and the server has its say again below; a server that is
    // gone or says nothing sensible is not asked anything more.
    if (readReply(c, prompts, deadline) == Reply::Lost)
        return false;
    prompts.showStep(stepSending);
    auto accepted = [&] { return readReply(c, prompts, deadline) == Reply::Accepted; };
    auto command = [&](const std::string& line)
    { return sendText(c, line + "\r\n", prompts, deadline) && accepted(); };
    if (!command("HELO " + mailSafeText(localHost)))
        return false;
    if (!command("MAIL FROM:<" + mailSafeText(message.sender) + ">"))
        return false;
    if (!command("RCPT TO:<" + mailSafeText(message.recipient) + ">"))
        return false;
    if (!command("DATA"))
        return false;
    // The server's answer to the message itself decides: a refused message is not a registration.
    if (!sendText(c, message.header + message.body, prompts, deadline) || !accepted())
        return false;
    command("QUIT"); // the message is taken; a lost goodbye changes nothing
    prompts.showStep(stepDisconnecting);
    return true;
}

} // namespace orva::registration
