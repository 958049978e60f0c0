// The simulated driver's request dispatcher: code | out capacity | record, on the default machine.
#include "orva/platform/DeviceWire.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/SimulatedMachine.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and kept for the rest of the process, so whatever one request
    // changes in the machine is there for the next.
    static std::unique_ptr<orva::sim::SimulatedMachine> machine = []
    {
        auto loaded = orva::sim::loadMachine(ORVA_DEFAULT_MACHINE);
        if (!loaded.machine)
            std::abort();
        return std::make_unique<orva::sim::SimulatedMachine>(std::move(*loaded.machine));
    }();
    if (size < 8)
        return 0;
    const uint32_t code = orva::platform::wire::getU32(data);
    // The remainder keeps the capacity between 0 and maxFrameBytes inclusive, so four input bytes
    // cannot ask for a larger buffer.
    const uint32_t capacity =
        orva::platform::wire::getU32(data + 4) % (orva::platform::wire::maxFrameBytes + 1);
    std::vector<uint8_t> out(capacity);
    const orva::sim::RequestOutcome r = machine->handle(code, std::span(data + 8, size - 8), out, 1);
    // A successful request may not report more output than the buffer holds; the mapping code
    // alone is exempt.
    if (r.ok && r.outLength > capacity && code != orva::platform::wire::mapAdapterMemoryCode)
        std::abort();
    // Client 1 made the request above.
    if (r.window != nullptr)
        machine->disconnect(1);
    return 0;
}
