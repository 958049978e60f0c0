// The registration wizard's mail exchange: the bytes are everything the mail server says, handed
// over in pieces of the length the first byte gives, so that replies split anywhere.
#include "orva/register/MailExchange.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>

namespace
{

// Replays the fuzz input as the server's side of the connection. It keeps a pointer into the
// input, not a copy, so it must not outlive the call.
class ServerBytes : public orva::platform::TcpConnection
{
public:
    ServerBytes(const uint8_t* data, size_t size, size_t piece) : data(data), size(size), piece(piece) {}
    // Reports every byte as sent and drops it, so partial or failed sends never occur here.
    long send(const char*, size_t length) override { return long(length); }
    long receive(char* out, size_t capacity) override
    {
        // With piece 4, ten bytes and a large buffer, successive calls return 4, 4, 2, then 0. As
        // n never exceeds size - offset, the subtraction cannot wrap.
        const size_t n = std::min({capacity, piece, size - offset});
        std::memcpy(out, data + offset, n);
        offset += n;
        return long(n);
    }

private:
    const uint8_t* data;
    size_t size;
    size_t piece;
    size_t offset = 0;
};

struct SilentPrompts : orva::registration::ExchangePrompts
{
    void showMessage(const std::string&, const std::string&) override {}
    void showStep(int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Adding 1 gives pieces of 1 to 256 bytes; a zero piece would return 0 with input still
    // unread.
    const size_t piece = size_t{data[0]} + 1;
    SilentPrompts prompts;
    // The body has a line holding only a dot, which in SMTP ends the message data.
    const orva::registration::MailMessage message{"pat@example.org", "registration@orva.invalid", "H\r\n\r\n",
                                                  "B\r\n\r\n.\r\n"};
    const orva::registration::ExchangeDeadline deadline(std::chrono::seconds(60));
    // Each connection made starts again at the second input byte.
    orva::registration::runMailExchange([&]
                                        { return std::make_unique<ServerBytes>(data + 1, size - 1, piece); },
                                        "host", message, prompts, deadline);
    return 0;
}
