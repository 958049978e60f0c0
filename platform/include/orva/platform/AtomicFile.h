#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orva::platform
{

// Replaces a file's contents so that a reader sees either the old file whole or the new one: the
// bytes go to a new temporary file in the same folder (created exclusively, never through a symbolic
// link), are flushed to disk, then renamed over the file. On failure the old file is untouched, the
// temporary file is removed and error says what failed, naming the file. The new file gets the
// permission bits given (owner-only by default).
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                         unsigned mode = 0600);

} // namespace orva::platform
