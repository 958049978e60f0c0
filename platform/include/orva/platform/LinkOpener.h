#pragma once

#include <string>

namespace orva::platform
{

// Hands a link (http:, mailto:) to the desktop's handler, without a shell; false when it could not
// be started. POSIX: xdg-open; Windows: the shell's default verb.
bool openLink(const std::string& url);

} // namespace orva::platform
