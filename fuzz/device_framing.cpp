// The simulated driver's socket framing: the bytes arrive on a connection as a client's stream.
#include "ScratchFolder.h"
#include "orva/platform/UniqueFd.h"
#include "orva/sim/DeviceServer.h"
#include "orva/sim/MachineDescription.h"
#include "orva/sim/SimulatedMachine.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

struct Fixture
{
    Fixture()
    {
        if (::pipe(stop) != 0)
            std::abort();
        stopReader.reset(stop[0]);
        stopWriter.reset(stop[1]);
        socket = folder.path() / "O2Mixer0";
        auto loaded = orva::sim::loadMachine(ORVA_DEFAULT_MACHINE);
        if (!loaded.machine)
            std::abort();
        machine = std::make_unique<orva::sim::SimulatedMachine>(std::move(*loaded.machine));
    }
    const orva::platform::testing::ScratchFolder folder{"fuzz"};
    std::filesystem::path socket;
    std::unique_ptr<orva::sim::SimulatedMachine> machine;
    int stop[2] = {-1, -1};
    orva::platform::UniqueFd stopReader;
    orva::platform::UniqueFd stopWriter;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    // A server per input: a restart or a vanishing device in one input leaves nothing behind. Its
    // one thread serves every round.
    orva::sim::DeviceServer server(*fixture.machine, fixture.socket, 0);
    std::string error;
    if (!server.listen(error))
        std::abort();
    const orva::platform::UniqueFd connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const int client = connection.get();
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, fixture.socket.c_str(), sizeof(a.sun_path) - 1);
    if (::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0)
        std::abort();
    // Fed in pieces, read as the server answers, so that no side waits on the other.
    size_t sent = 0;
    bool accepted = false;
    uint8_t sink[65536];
    for (int round = 0; round < 10000; ++round)
    {
        if (sent < size)
        {
            const ssize_t n =
                ::send(client, data + sent, std::min<size_t>(size - sent, 4096), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += size_t(n);
            if (sent == size)
                ::shutdown(client, SHUT_WR);
        }
        else if (size == 0 && round == 0)
            ::shutdown(client, SHUT_WR);
        while (::recv(client, sink, sizeof(sink), MSG_DONTWAIT) > 0)
        {
        }
        if (!server.serveRound(fixture.stop[0]))
            std::abort();
        accepted = accepted || server.connectionCount() > 0;
        if (accepted && server.connectionCount() == 0)
            break;
    }
    fixture.machine->disconnect(1);
    return 0;
}
