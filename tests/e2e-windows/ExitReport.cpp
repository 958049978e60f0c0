// orva-exit-report: runs a program and, once it has ended, writes its exit code to a file, for the
// end-to-end tests under Wine. Wine kills a process with SIGKILL when it is still there a moment
// after its last thread ended, so on a loaded machine the status its Linux parent sees can be that
// kill instead of the exit code; this process is still running when it learns the code.
//   orva-exit-report REPORT-FILE PROGRAM [ARGUMENT...]
// The report holds the code as a signed number ("-1" for 0xffffffff). Exit 0 once the report is
// written, 2 when the program cannot be started or the report cannot be written.

#include <windows.h>

#include <cstdio>
#include <string>

namespace
{

// Arguments with blanks are quoted; the tests' arguments hold no quotes of their own.
std::string commandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (!line.empty())
            line += ' ';
        line += argument.empty() || argument.find_first_of(" \t") != std::string::npos ? '"' + argument + '"'
                                                                                         : argument;
    }
    return line;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: orva-exit-report REPORT-FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    std::string line = commandLine(argc - 2, argv + 2);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
    {
        std::fprintf(stderr, "orva-exit-report: cannot start %s (error %lu)\n", argv[2], GetLastError());
        return 2;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool known = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    FILE* report = known ? std::fopen(argv[1], "w") : nullptr;
    if (report == nullptr)
    {
        std::fprintf(stderr, "orva-exit-report: cannot report the exit of %s\n", argv[2]);
        return 2;
    }
    const bool written = std::fprintf(report, "%ld\n", static_cast<long>(static_cast<LONG>(code))) > 0;
    return std::fclose(report) == 0 && written ? 0 : 2;
}
