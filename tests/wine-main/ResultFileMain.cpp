// The main of the Windows tree's GoogleTest binaries. Wine's server kills a process that is still
// there half a second after its last thread ended, and on a loaded machine the end of a process can
// take longer: the kill, not the result, would then be what the runner sees, and a binary whose
// cases all passed would fail. The result is written before main returns, where wine-run looks for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (const char* path = std::getenv("ORVA_RESULT_FILE"))
    {
        if (std::FILE* file = std::fopen(path, "w"))
        {
            std::fprintf(file, "%d\n", result);
            std::fclose(file);
        }
    }
    return result;
}
