#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orva::platform::testing
{

// A fresh, empty folder under the system's temporary folder, removed with everything in it when the
// owner goes. Its name carries a random tag, so that parallel test processes and other build trees
// never share one; only its user may enter it, as a device folder must be.
class ScratchFolder
{
public:
    explicit ScratchFolder(std::string_view purpose)
    {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() /
                ("orva-" + std::string(purpose) + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate))
            {
                std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::replace);
                root = candidate;
                return;
            }
        }
        throw std::runtime_error("no scratch folder could be made for " + std::string(purpose));
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};

} // namespace orva::platform::testing
