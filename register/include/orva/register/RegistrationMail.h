#pragma once

// The text of the registration mail: the header block and the body with the end-of-data mark, built
// from the records, a fixed moment and a description of the machine, so that it can be tested whole.

#include "orva/register/RegistrationRecords.h"

#include <cstdint>
#include <ctime>
#include <string>

namespace orva::registration
{

struct MailMoment
{
    std::tm local{};          // local time of the sending
    int utcOffsetMinutes = 0; // local time minus UTC, e.g. -480 eight hours behind
    std::string zoneName;     // "PST", "CET", ...; empty when the zone is unknown
};

MailMoment mailMomentNow();

struct MachineDescription
{
    std::string platformName; // "Windows NT", "Linux", ...
    unsigned long majorVersion = 0;
    unsigned long minorVersion = 0;
    std::string buildText;       // "2600", "6.1.0-18-amd64", ...
    std::string servicePackText; // may be empty
    unsigned long processorCount = 0;
    std::string architectureName;
    int processorLevel = 0;
    unsigned processorRevision = 0;
    unsigned long physicalKB = 0, availablePhysicalKB = 0, pageFileKB = 0, availablePageFileKB = 0;
};

inline constexpr const char* mailer = "Orva Driver Registration Wizard V1.0";

// "Date: Mon, 21 Dec 2026 09:05:03 -0800 (PST)".
std::string dateLine(const MailMoment& moment);

// The header block, ending with its empty line.
std::string mailHeader(const RegistrationRecords& records, const std::string& registrationAddress,
                       const MailMoment& moment);

// The body with every line dot-stuffed, followed by the end-of-data mark CR LF "." CR LF.
std::string mailBody(const RegistrationRecords& records, const MachineDescription& machine);

// A field value made safe for one line of a mail or a command: line breaks and other control
// characters become blanks, and each character outside ASCII becomes one '?', as the mail is
// declared US-ASCII.
std::string mailSafeText(const std::string& text);

} // namespace orva::registration
