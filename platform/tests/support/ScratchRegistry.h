#pragma once

#include "ScratchFolder.h"
#include "orva/platform/Registry.h"

#include <filesystem>
#include <string_view>

namespace orva::platform::testing
{

// An empty registry of both roots in a scratch folder of the running test, removed with it.
struct ScratchRegistry
{
    explicit ScratchRegistry(std::string_view purpose)
        : folder(purpose), root(folder.path()), registry(root / "user", root / "machine")
    {
    }

    const ScratchFolder folder;
    const std::filesystem::path root;
    FileRegistry registry;
};

} // namespace orva::platform::testing
