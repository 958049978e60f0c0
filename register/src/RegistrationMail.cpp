/*
 * Turns the wizard's records into the text sent after DATA. Values from outside pass through
 * mailSafeText, so none can break its line; the lines are then assembled and dot-stuffed last.
 * Header and body come from separate calls and are sent one after the other, divided by the
 * header's closing empty line. Only mailMomentNow reads the clock; the other results follow from
 * their arguments.
 */
#include "orva/register/RegistrationMail.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

namespace orva::registration
{
namespace
{

constexpr const char* dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string format(const char* pattern, auto... args)
{
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof(buffer), pattern, args...);
    if (n < 0)
        return {};
    if (size_t(n) < sizeof(buffer))
        return std::string(buffer, size_t(n));
    // n is the full length even though the buffer cut the text, so 512 characters or more need
    // this second pass. The extra place is for the terminator and is removed afterwards.
    std::string text(size_t(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern, args...);
    text.resize(size_t(n));
    return text;
}

// Lines of the DATA block that begin with a dot get a second one, so that no line of ours can end it.
std::string dotStuffed(const std::string& lines)
{
    std::string out;
    out.reserve(lines.size() + 16);
    // Starts true because header and body are each stuffed from their own first line. A line ".x"
    // goes out as "..x", and the receiver takes the added dot off again.
    bool lineStart = true;
    for (char c : lines)
    {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

} // namespace

MailMoment mailMomentNow()
{
    MailMoment moment;
    const std::time_t now = std::time(nullptr);
    // Copied at once, because localtime and gmtime may return the same static storage.
    moment.local = *std::localtime(&now);
    // The offset is how far the UTC fields, read as local time in the same daylight state, lie from now.
    std::tm utc = *std::gmtime(&now);
    // gmtime reports no daylight time; without this line the offset would be an hour out while
    // daylight time is in force. At 12:00 local, eight hours behind, the UTC fields say 20:00, so
    // the difference is -28800 seconds and the offset -480.
    utc.tm_isdst = moment.local.tm_isdst;
    std::tm local = moment.local;
    moment.utcOffsetMinutes = int(std::lround(std::difftime(std::mktime(&local), std::mktime(&utc)) / 60.0));
    char zone[64] = {};
    if (std::strftime(zone, sizeof zone, "%Z", &moment.local) > 0)
        moment.zoneName = zone;
    return moment;
}

std::string mailSafeText(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Unsigned, so that bytes from 0x80 up do not compare as negative. A UTF-8 character
        // stored as C3 A9 gives one '?' for C3, while A9 is dropped as a continuation byte.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            out += ' ';
        else if (c < 0x80)
            out += char(c);
        else if ((c & 0xC0) != 0x80) // the lead byte of a character; its continuation bytes add nothing
            out += '?';
    }
    return out;
}

std::string dateLine(const MailMoment& m)
{
    // Sign and size are kept apart so that -210 prints as "-0330"; dividing the negative number
    // would put a minus into both parts.
    const int offset = std::abs(m.utcOffsetMinutes);
    const char* sign = m.utcOffsetMinutes < 0 ? "-" : "+";
    const std::tm& t = m.local;
    std::string line =
        format("Date: %s, %02d %s %04d %02d:%02d:%02d %s%02d%02d", dayNames[(t.tm_wday % 7 + 7) % 7],
               t.tm_mday, monthNames[(t.tm_mon % 12 + 12) % 12], t.tm_year + 1900, t.tm_hour, t.tm_min,
               t.tm_sec, sign, offset / 60, offset % 60);
    // The comment names the machine's own zone; a zone we cannot name gets none rather than a wrong one.
    const std::string zone = mailSafeText(m.zoneName);
    if (!zone.empty())
        line += " (" + zone + ")";
    return line;
}

std::string mailHeader(const RegistrationRecords& records, const std::string& registrationAddress,
                       const MailMoment& moment)
{
    const std::string email = mailSafeText(records.textField("EMail")->value);
    const std::string name = mailSafeText(records.textField("Name")->value);
    std::string header;
    header += "Return-Path: " + email + "\r\n";
    header += "X-Sender: " + email + "\r\n";
    header += std::string("X-Mailer: ") + mailer + "\r\n";
    header += "Content-Type: text/plain; charset=us-ascii\r\n";
    header += dateLine(moment) + "\r\n";
    header += "From: " + name + " <" + email + ">\r\n";
    header += "Subject: Orva Registration\r\n";
    header += "To: Orva Audio Systems <" + mailSafeText(registrationAddress) + ">\r\n";
    header += "\r\n";
    return dotStuffed(header);
}

std::string mailBody(const RegistrationRecords& records, const MachineDescription& machine)
{
    std::string body;
    // 0 is an empty field and 0xFFFFFFFF a card without a number, so neither is mailed. A typed 42
    // becomes "SN1: 0042 User: 1"; read from a card, the line ends in 0.
    for (const SerialRecord& serial : records.serials)
        if (serial.value != 0 && serial.value != 0xFFFFFFFF)
            body += format("%s: %04lu User: %u\r\n", serial.name, static_cast<unsigned long>(serial.value),
                           unsigned(serial.userTyped ? 1 : 0));
    body += format("Version: %s %lu.%lu Build %s %s\r\n", mailSafeText(machine.platformName).c_str(),
                   machine.majorVersion, machine.minorVersion, mailSafeText(machine.buildText).c_str(),
                   mailSafeText(machine.servicePackText).c_str());
    body += format("Processor: %lu %s Level %d Rev %04x\r\n", machine.processorCount,
                   mailSafeText(machine.architectureName).c_str(), machine.processorLevel,
                   machine.processorRevision);
    body += format("Memory: Phys %lu Avail %lu Page %lu Avail %lu\r\n", machine.physicalKB,
                   machine.availablePhysicalKB, machine.pageFileKB, machine.availablePageFileKB);
    for (const TextFieldRecord& field : records.textFields)
        body += std::string(field.name) + ": " + mailSafeText(field.value) + "\r\n";
    body += "Comments: " + mailSafeText(records.comments) + "\r\n";
    for (const CheckBoxRecord& box : records.checkBoxes)
        body += format("%s: %lu\r\n", box.name, static_cast<unsigned long>(box.checked ? 1 : 0));
    // The mark is added after the stuffing; otherwise its dot would be doubled and the server
    // would go on waiting for the end.
    return dotStuffed(body) + "\r\n.\r\n";
}

} // namespace orva::registration
