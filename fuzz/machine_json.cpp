// The machine description (JSON) of the simulated driver.
#include "orva/sim/MachineDescription.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orva::sim::parseMachine(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
