#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace orva::platform
{

enum class FileRead
{
    read,
    missing,
    notRegular, // a device, a pipe, a folder: never read, so nothing blocks or grows without end
    tooLarge,   // more bytes than the reader's limit: damaged
    failed,
};

// Reads a whole regular file of at most maxBytes into bytes. The file is opened without waiting
// (a pipe with no writer would block) and refused unless it is a regular file; a symbolic link is
// followed, but what it leads to must be a regular file too. The size the file reports is not
// trusted (generated files report 0): reading stops one byte past the limit. On any outcome other
// than `read`, bytes is empty.
FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& bytes);

// "<file>: not a regular file", "<file>: larger than <maxBytes> bytes" or "<file>: cannot be read";
// empty for `read`.
std::string fileReadError(const std::filesystem::path& file, FileRead outcome, std::size_t maxBytes);

// The attributes of the kernel's device tree are one page at most.
inline constexpr std::size_t maxAttributeBytes = 4096;

} // namespace orva::platform
