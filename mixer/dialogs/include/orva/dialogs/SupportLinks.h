#pragma once

#include <string>

namespace orva
{

// Where support requests go; both are settings of the program.
struct SupportContacts
{
    std::string emailAddress = "support@orvaaudio.com";
    std::string webHost = "www.orvaaudio.com";
};

// Everything but letters, digits and "-._~" as %XX of its UTF-8 bytes.
std::string percentEncoded(const std::string& text);

// "mailto:<address>?subject=Orva%20Support%20Request&body=<the support text, encoded>"
std::string supportMailLink(const SupportContacts& contacts, const std::string& supportText);

// "http://<host>/support.asp"
std::string supportWebLink(const SupportContacts& contacts);

} // namespace orva
