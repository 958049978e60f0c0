// Started by the program launcher's tests: leaves "<its own file name>.ran" in the folder that
// ORVA_LAUNCH_MARKS names, so that a test sees which copy of it ran.
#include <windows.h>
#include <filesystem>
#include <fstream>

int main()
{
    wchar_t self[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t marks[MAX_PATH];
    const DWORD marksLength = GetEnvironmentVariableW(L"ORVA_LAUNCH_MARKS", marks, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || marksLength == 0 || marksLength >= MAX_PATH)
        return 1;
    const std::filesystem::path mark =
        std::filesystem::path(marks) / (std::filesystem::path(self).filename().wstring() + L".ran");
    std::ofstream(mark) << "ran\n";
    return 0;
}
