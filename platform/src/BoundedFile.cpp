#include "orva/platform/BoundedFile.h"

namespace orva::platform
{

std::string fileReadError(const std::filesystem::path& file, FileRead outcome, std::size_t maxBytes)
{
    switch (outcome)
    {
    case FileRead::read:
        return {};
    case FileRead::notRegular:
        return file.string() + ": not a regular file";
    case FileRead::tooLarge:
        return file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
    case FileRead::missing:
    case FileRead::failed:
        break;
    }
    return file.string() + ": cannot be read";
}

} // namespace orva::platform
