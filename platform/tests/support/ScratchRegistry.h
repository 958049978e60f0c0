#pragma once

#include "orva/platform/Registry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>

namespace orva::platform::testing
{

// A folder of its own for the running test, under the system's temporary folder: named after the
// test and a random tag, so that parallel test processes and other build trees never share one.
inline std::filesystem::path scratchFolderForThisTest(std::string_view purpose)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string("orva-") + std::string(purpose) + "-" + test->test_suite_name() +
                             "." + test->name() + "-" + std::to_string(std::random_device{}());
    return std::filesystem::temp_directory_path() / name;
}

// An empty registry of both roots in a scratch folder of the running test, removed with it.
struct ScratchRegistry
{
    explicit ScratchRegistry(std::string_view purpose)
        : root(scratchFolderForThisTest(purpose)), registry(root / "user", root / "machine")
    {
        std::filesystem::create_directories(root);
    }
    ~ScratchRegistry()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    const std::filesystem::path root;
    FileRegistry registry;
};

} // namespace orva::platform::testing
