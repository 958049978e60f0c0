/*
 * Builds the mail and web links for support, percent-encoding the subject and body so that spaces,
 * line breaks and & cannot end or split the mail link's fields.
 */
#include "orva/dialogs/SupportLinks.h"

namespace orva
{

std::string percentEncoded(const std::string& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    // Bytes are encoded one by one, and unsigned char keeps c >> 4 within the 16 digits: '*' is
    // 0x2A and becomes %2A.
    for (unsigned char c : text)
    {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~')
        {
            encoded += char(c);
        }
        else
        {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string supportMailLink(const SupportContacts& contacts, const std::string& supportText)
{
    return "mailto:" + contacts.emailAddress + "?subject=" + percentEncoded("Orva Support Request") +
           "&body=" + percentEncoded(supportText);
}

std::string supportWebLink(const SupportContacts& contacts)
{
    return "http://" + contacts.webHost + "/support.asp";
}

} // namespace orva
