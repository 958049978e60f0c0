/*
 * Checks the registration mail's text and the SMTP conversation that sends it, without a network.
 * A fixed moment, fixed records and a fixed machine make the expected text exact. For the
 * conversation, runMailExchange gets a forwarding connection to a fake server held by the test, so
 * what was sent can still be read after the exchange has dropped its connection. One fake server
 * hands out whole replies, the other single bytes while moving its own clock; the prompts are
 * recorded instead of shown.
 */
#include "orva/register/RegistrationMail.h"

#include "orva/register/MailExchange.h"

#include <chrono>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using namespace orva::registration;

// tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026. The weekday is set
// by hand and has to be changed along with the date.
MailMoment moment(int offsetMinutes, std::string zone)
{
    MailMoment m;
    m.local.tm_year = 126;
    m.local.tm_mon = 11;
    m.local.tm_mday = 21;
    m.local.tm_wday = 1;
    m.local.tm_hour = 9;
    m.local.tm_min = 5;
    m.local.tm_sec = 3;
    m.utcOffsetMinutes = offsetMinutes;
    m.zoneName = std::move(zone);
    return m;
}

TEST(DateLineTest, OffsetAndTheMachinesOwnZone)
{
    EXPECT_EQ(dateLine(moment(-480, "PST")), "Date: Mon, 21 Dec 2026 09:05:03 -0800 (PST)");
    EXPECT_EQ(dateLine(moment(0, "UTC")), "Date: Mon, 21 Dec 2026 09:05:03 +0000 (UTC)");
    EXPECT_EQ(dateLine(moment(330, "IST")), "Date: Mon, 21 Dec 2026 09:05:03 +0530 (IST)");
    // The sign covers hours and minutes together: -150 minutes is two and a half hours behind,
    // -0230. Without a zone name the brackets go too.
    EXPECT_EQ(dateLine(moment(-150, "")), "Date: Mon, 21 Dec 2026 09:05:03 -0230");
}

// Covers the different kinds of value: a serial number read from a card, a short typed one, one
// with all bits set, and a city with a letter outside ASCII.
RegistrationRecords filledRecords()
{
    RegistrationRecords r;
    r.serials[0].value = 2806330456u;
    r.serials[0].userTyped = false;
    r.serials[1].value = 12;
    r.serials[2].value = 0xFFFFFFFF;
    r.textField("Name")->value = "Pat Doe";
    r.textField("EMail")->value = "pat@example.org";
    r.textField("City")->value = "K\xc3\xb6ln";
    r.comments = "Great";
    r.checkBoxes[0].checked = true;
    return r;
}

MachineDescription machine()
{
    MachineDescription m;
    m.platformName = "Linux";
    m.majorVersion = 6;
    m.minorVersion = 1;
    m.buildText = "6.1.0";
    m.servicePackText = "#1 SMP";
    m.processorCount = 4;
    m.architectureName = "Intel";
    m.processorLevel = 6;
    m.processorRevision = 0x5e03;
    m.physicalKB = 1000;
    m.availablePhysicalKB = 500;
    m.pageFileKB = 2000;
    m.availablePageFileKB = 1500;
    return m;
}

TEST(RegistrationMailTest, HeaderAndBodyAsTheMakerReadsThem)
{
    const RegistrationRecords r = filledRecords();
    EXPECT_EQ(mailHeader(r, "registration@orva.invalid", moment(-480, "PST")),
              "Return-Path: pat@example.org\r\n"
              "X-Sender: pat@example.org\r\n"
              "X-Mailer: Orva Driver Registration Wizard V1.0\r\n"
              "Content-Type: text/plain; charset=us-ascii\r\n"
              "Date: Mon, 21 Dec 2026 09:05:03 -0800 (PST)\r\n"
              "From: Pat Doe <pat@example.org>\r\n"
              "Subject: Orva Registration\r\n"
              "To: Orva Audio Systems <registration@orva.invalid>\r\n"
              "\r\n");
    const std::string body = mailBody(r, machine());
    // Only two SN lines are expected: the third serial number, with all bits set, gets none. The
    // short one is padded as in its field, and the processor revision is printed in hex.
    EXPECT_EQ(body.substr(0, body.find("Name: ")), "SN1: 2806330456 User: 0\r\n"
                                                   "SN2: 0012 User: 1\r\n"
                                                   "Version: Linux 6.1 Build 6.1.0 #1 SMP\r\n"
                                                   "Processor: 4 Intel Level 6 Rev 5e03\r\n"
                                                   "Memory: Phys 1000 Avail 500 Page 2000 Avail 1500\r\n");
    // An empty field keeps its line, with nothing after the label.
    EXPECT_NE(body.find("\r\nName: Pat Doe\r\nCompany: \r\n"), std::string::npos);
    // The two UTF-8 bytes of the accented letter become a single question mark.
    EXPECT_NE(body.find("\r\nCity: K?ln\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nComments: Great\r\nHFriend: 1\r\nHDealer: 0\r\n"), std::string::npos);
    EXPECT_TRUE(body.ends_with("NTRS: 0\r\nNASIO: 0\r\n\r\n.\r\n"));
}

TEST(RegistrationMailTest, NoFieldCanBreakALineOrEndTheData)
{
    RegistrationRecords r = filledRecords();
    r.textField("EMail")->value = "x@y\r\nRCPT TO:<victim@example.org>";
    r.textField("Name")->value = "Pat\r\n.\r\nQUIT";
    r.textField("Company")->value = ".";
    const std::string header = mailHeader(r, "registration@orva.invalid", moment(0, "UTC"));
    const std::string body = mailBody(r, machine());
    // CR and LF each turn into a blank, hence the two blanks; the text stays within its own header
    // line.
    EXPECT_NE(header.find("Return-Path: x@y  RCPT TO:<victim@example.org>\r\n"), std::string::npos);
    EXPECT_NE(body.find("\r\nName: Pat  .  QUIT\r\n"), std::string::npos);
    // The only line that is a lone dot is the end of the data.
    const std::string all = "\r\n" + header + body;
    // The searched sequence is five characters long, so its first occurrence must also be the very
    // end. The line break put in front of the header lets a dot on the first line be found as
    // well.
    EXPECT_EQ(all.find("\r\n.\r\n"), all.size() - 5);
}

// A server's side of the conversation, scripted: each reply answers the next command.
class ScriptedServer : public orva::platform::TcpConnection
{
public:
    std::deque<std::string> replies;
    std::string sent;
    // Once the replies run out, true reports a connection closed by the server (0) and false a
    // failed receive (-1).
    bool closeAfterReplies = true;
    long sendResult = 0; // 0: take everything
    bool endlessLine = false;

    // The bytes are recorded even when the scripted result is a failure.
    long send(const char* data, size_t length) override
    {
        sent.append(data, length);
        return sendResult != 0 ? sendResult : long(length);
    }
    long receive(char* data, size_t capacity) override
    {
        // Fills the whole buffer each time without a line end, so the exchange has to give up by
        // itself.
        if (endlessLine)
        {
            std::fill(data, data + capacity, 'x');
            return long(capacity);
        }
        if (replies.empty())
            return closeAfterReplies ? 0 : -1;
        std::string r = replies.front();
        replies.pop_front();
        std::copy(r.begin(), r.end(), data);
        return long(r.size());
    }
};

struct RecordedPrompts : ExchangePrompts
{
    std::vector<std::pair<std::string, std::string>> messages;
    std::vector<int> steps;
    void showMessage(const std::string& text, const std::string& caption) override
    {
        messages.emplace_back(text, caption);
    }
    void showStep(int step) override { steps.push_back(step); }
};

// Header and body already carry the blank line and the closing dot; the exchange is expected to
// send both unchanged.
MailMessage message()
{
    return {"pat@example.org", "registration@orva.invalid", "H\r\n\r\n", "B\r\n\r\n.\r\n"};
}

// The exchange owns (and ends) its connection; the script outlives it.
template <typename Server> struct ForwardingTo : orva::platform::TcpConnection
{
    explicit ForwardingTo(Server& s) : server(s) {}
    long send(const char* d, size_t n) override { return server.send(d, n); }
    long receive(char* d, size_t n) override { return server.receive(d, n); }
    Server& server;
};
using Forwarding = ForwardingTo<ScriptedServer>;

// Runs on the real clock. The scripted replies come at once, so the 60 seconds play no part in
// these tests.
bool exchange(ScriptedServer& server, RecordedPrompts& prompts)
{
    const ExchangeDeadline deadline(std::chrono::seconds(60));
    return runMailExchange([&] { return std::make_unique<Forwarding>(server); }, "host", message(), prompts,
                           deadline);
}

TEST(MailExchangeTest, AWholeConversation)
{
    ScriptedServer server;
    // Eight strings but seven replies: "250-first" is continued by "250 second", and together they
    // answer HELO. An exchange that took them for two answers would be one reply ahead from then
    // on.
    server.replies = {"220 hi\r\n", "250-first\r\n", "250 second\r\n", "250 ok\r\n",
                      "250 ok\r\n", "354 go\r\n",    "250 queued\r\n", "221 bye\r\n"};
    RecordedPrompts prompts;
    ASSERT_TRUE(exchange(server, prompts));
    EXPECT_EQ(server.sent,
              "HELO host\r\nMAIL FROM:<pat@example.org>\r\nRCPT TO:<registration@orva.invalid>\r\n"
              "DATA\r\nH\r\n\r\nB\r\n\r\n.\r\nQUIT\r\n");
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(prompts.steps, (std::vector<int>{202, 203, 204}));
}

TEST(MailExchangeTest, EveryRefusalShowsTheServersWordsAndFails)
{
    const std::vector<std::string> good = {"220 hi\r\n", "250 ok\r\n", "250 ok\r\n", "250 ok\r\n",
                                           "354 go\r\n"};
    // A refusal at HELO, MAIL, RCPT, DATA and of the message itself.
    for (size_t step = 1; step <= good.size(); ++step)
    {
        ScriptedServer server;
        // The first step replies are good and the next one refuses. Step 1 gives the greeting and
        // refuses HELO; step 5 gets as far as 354 and refuses the message.
        server.replies.assign(good.begin(), good.begin() + long(step));
        server.replies.push_back("550-No such user\r\n550 here\r\n");
        RecordedPrompts prompts;
        EXPECT_FALSE(exchange(server, prompts)) << step;
        ASSERT_EQ(prompts.messages.size(), 1u) << step;
        // All lines of the reply are shown with their codes, joined by a plain line feed and
        // without the last line end.
        EXPECT_EQ(prompts.messages[0],
                  std::make_pair(std::string("550-No such user\n550 here"), std::string("Server Error")));
    }
}

TEST(MailExchangeTest, ServersThatCloseStallOrFloodEndWithAMessage)
{
    struct Case
    {
        const char* what;
        std::deque<std::string> replies;
        bool closes;
        bool flood;
    } cases[] = {
        {"closes after the greeting", {"220 hi\r\n"}, true, false},
        {"closes before the greeting", {}, true, false},
        {"never answers", {}, false, false},
        {"a line without an end", {}, false, true},
        {"a reply that never ends in CR LF", {"220 hi"}, false, false},
    };
    // However the receiving fails, the user sees the same single message.
    for (Case& c : cases)
    {
        ScriptedServer server;
        server.replies = c.replies;
        server.closeAfterReplies = c.closes;
        server.endlessLine = c.flood;
        RecordedPrompts prompts;
        EXPECT_FALSE(exchange(server, prompts)) << c.what;
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(prompts.messages.back(), std::make_pair(std::string("Unable to receive from host"),
                                                          std::string("Orva Registration Wizard")))
            << c.what;
    }
}

// Unlike a refusal of a later command, a refusing greeting does not end the exchange. Its text is
// shown, and the result depends on the replies that follow.
TEST(MailExchangeTest, ARefusingGreetingIsShownAndTheServerAskedOnAnyway)
{
    ScriptedServer server;
    server.replies = {"554 busy\r\n", "250 ok\r\n", "250 ok\r\n", "250 ok\r\n",
                      "354 go\r\n",   "250 ok\r\n", "221 bye\r\n"};
    RecordedPrompts prompts;
    EXPECT_TRUE(exchange(server, prompts));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].first, "554 busy");
}

TEST(MailExchangeTest, ALostConnectionWhileSendingIsTold)
{
    ScriptedServer server;
    server.replies = {"220 hi\r\n"};
    // The greeting is still received, so the first send, that of HELO, is the one that fails.
    server.sendResult = -1;
    RecordedPrompts prompts;
    EXPECT_FALSE(exchange(server, prompts));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].first, "Failed to send message to server!");
}

TEST(MailExchangeTest, NoServerMeansFailureWithoutAMessage)
{
    RecordedPrompts prompts;
    // The factory returns no connection, and the exchange must accept that null and report
    // failure.
    EXPECT_FALSE(runMailExchange([] { return nullptr; }, "host", message(), prompts,
                                 ExchangeDeadline(std::chrono::seconds(60))));
    EXPECT_TRUE(prompts.messages.empty());
}

// A server that answers one byte a second: each call is quick, the whole exchange is not. The
// clock is the server's, so a minute passes in no time.
struct TricklingServer : orva::platform::TcpConnection
{
    std::string script;
    size_t position = 0;
    std::string sent;
    // Starts at the clock's epoch, so time_since_epoch() is the time the exchange has taken.
    std::chrono::steady_clock::time_point now{};
    std::chrono::seconds step{1};
    // Runs before the byte is handed out, when position is still that byte's index in the script.
    std::function<void(TricklingServer&)> onReceive;

    long send(const char* d, size_t n) override
    {
        sent.append(d, n);
        return long(n);
    }
    // Hands out one byte whatever the capacity, and after the script an endless row of 'x'. A
    // script ending in "250-" thus becomes a line that never ends.
    long receive(char* d, size_t) override
    {
        now += step;
        if (onReceive)
            onReceive(*this);
        *d = position < script.size() ? script[position++] : 'x';
        return 1;
    }
};

// The deadline reads its time from server through this. So server is declared first, to exist
// before the deadline can ask it, and the object must stay where it was built.
struct TricklingExchange
{
    explicit TricklingExchange(std::chrono::milliseconds length = std::chrono::seconds(60))
        : deadline(length, [this] { return server.now; })
    {
    }
    TricklingServer server;
    ExchangeDeadline deadline;
    RecordedPrompts prompts;

    bool run()
    {
        return runMailExchange([&] { return std::make_unique<ForwardingTo<TricklingServer>>(server); },
                               "host", message(), prompts, deadline);
    }
};

TEST(MailExchangeTest, AServerThatTricklesEndsAtTheDeadline)
{
    // These are 57 bytes. At one second each they would fit into the 60 seconds; at two, time runs
    // out after 30 bytes, within the answer to RCPT TO (bytes 25 to 32), so DATA is not sent.
    const std::string whole = "220 hi\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n250 ok\r\n221 bye\r\n";
    const struct
    {
        const char* what;
        std::string script;
        std::chrono::seconds step;
        const char* lastCommand;
    } cases[] = {
        {"an endless greeting", "220-", std::chrono::seconds(1), ""},
        {"an endless answer to MAIL FROM", "220 hi\r\n250 ok\r\n250-", std::chrono::seconds(1), "MAIL FROM"},
        {"a whole conversation, but too slow", whole, std::chrono::seconds(2), "RCPT TO"},
    };
    for (const auto& c : cases)
    {
        TricklingExchange e;
        e.server.script = c.script;
        e.server.step = c.step;
        EXPECT_FALSE(e.run()) << c.what;
        // The clock moves only in receive, so this shows that no further receive was begun once
        // the minute was used up.
        EXPECT_LE(e.server.now.time_since_epoch(), std::chrono::seconds(60)) << c.what;
        ASSERT_EQ(e.prompts.messages.size(), 1u) << c.what;
        EXPECT_EQ(e.prompts.messages[0].first, "Unable to receive from host") << c.what;
        EXPECT_EQ(e.server.sent.find("QUIT"), std::string::npos) << c.what;
        // An empty text is found in any string, so the check would say nothing for the endless
        // greeting.
        if (*c.lastCommand != '\0')
        {
            EXPECT_NE(e.server.sent.find(c.lastCommand), std::string::npos) << c.what;
        }
        EXPECT_EQ(e.server.sent.find("DATA"), std::string::npos) << c.what;
    }
    // The same conversation within a longer deadline is a registration.
    TricklingExchange patient(std::chrono::hours(1));
    patient.server.script = whole;
    // 57 bytes at two seconds take 114 seconds, well within the hour.
    patient.server.step = std::chrono::seconds(2);
    EXPECT_TRUE(patient.run());
    EXPECT_TRUE(patient.prompts.messages.empty());
}

TEST(MailExchangeTest, ACancelEndsTheExchangeSilentlyBeforeItsNextCall)
{
    TricklingExchange e;
    e.server.script = "220 hi\r\n250 ok\r\n250-";
    e.server.onReceive = [&](TricklingServer& s)
    {
        // The answer to HELO is bytes 8 to 15. The receive under way still delivers byte 12, which
        // leaves position at 13; after that nothing is received or sent.
        if (s.position == 12) // within the answer to HELO
            e.deadline.cancel();
    };
    EXPECT_FALSE(e.run());
    EXPECT_TRUE(e.prompts.messages.empty());
    EXPECT_EQ(e.server.sent, "HELO host\r\n");
    EXPECT_EQ(e.server.position, 13u);

    // A Cancel while the last byte of the server's taking the message arrives is too late: that is a
    // registration, and only the goodbye is left out.
    TricklingExchange late;
    late.server.script = "220 hi\r\n250 ok\r\n250 ok\r\n250 ok\r\n354 go\r\n250 ok\r\n221 bye\r\n";
    late.server.onReceive = [&](TricklingServer& s)
    {
        // Index 47 is the line feed that ends the sixth reply, the one that accepts the message:
        // five replies of eight bytes come before it.
        if (s.position == 47)
            late.deadline.cancel();
    };
    EXPECT_TRUE(late.run());
    EXPECT_TRUE(late.prompts.messages.empty());
    EXPECT_EQ(late.server.sent.find("QUIT"), std::string::npos);
}

} // namespace
