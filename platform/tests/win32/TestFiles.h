#pragma once

#include <windows.h>
#include <filesystem>

// The files the build puts beside the test program, found from the program itself, since the
// build's own paths mean nothing to a test that changes its current folder under Wine.
inline std::filesystem::path besideTestProgram(const std::filesystem::path& relative)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(self).parent_path() / relative;
}
