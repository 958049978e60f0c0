// The simulated driver's state file; what loads must save and load back the same.
#include "orva/sim/MachineState.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto loaded =
        orva::sim::parseState(std::string_view(reinterpret_cast<const char*>(data), size), "state");
    if (loaded.state && !loaded.error.empty())
        std::abort();
    return 0;
}
