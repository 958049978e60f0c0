/*
 * Serves a simulated machine to clients over a Windows named pipe, with overlapped reads and
 * writes on one thread. serveRound waits alertably, and completion routines run inside that wait:
 * received passes the bytes to answerFrames and starts writing the replies, and sent carries on
 * until the queue is empty. close only marks a connection and cancels its transfers; closeMarked
 * frees it once both have ended, as the system holds pointers into it until then. One thread must
 * make all the calls, because completion routines are queued to the thread that started the
 * transfer and CancelIo reaches only that thread's transfers.
 */
#ifdef _WIN32

#include "orva/sim/PipeServer.h"

#include "orva/platform/DeviceWire.h"
#include "orva/sim/ReplyQueue.h"
#include "orva/sim/RequestFrames.h"

#include <windows.h>
#include <algorithm>
#include <cstring>
#include <sddl.h>

namespace orva::sim
{
namespace
{

namespace wire = platform::wire;

constexpr DWORD receiveChunk = 64 * 1024;
constexpr DWORD pipeBufferBytes = 64 * 1024;
constexpr DWORD idleTimeoutMs = 200;
constexpr DWORD tickTimeoutMs = 1;

// Only the user who runs the driver (and the system) may open the pipe.
PSECURITY_DESCRIPTOR ownerOnlySecurity()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return nullptr;
    // TOKEN_USER points to a SID stored behind it in the same buffer, so there must be room for
    // both; a SID takes at most 68 bytes.
    alignas(TOKEN_USER) uint8_t user[256];
    DWORD size = 0;
    const BOOL known = GetTokenInformation(token, TokenUser, user, sizeof(user), &size);
    CloseHandle(token);
    wchar_t* sid = nullptr;
    if (!known || !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &sid))
        return nullptr;
    const std::wstring sddl = L"D:P(A;;GA;;;" + std::wstring(sid) + L")(A;;GA;;;SY)";
    LocalFree(sid);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return nullptr;
    // The caller owns the descriptor and frees it with LocalFree.
    return descriptor;
}

std::string lastErrorText(const std::wstring& name)
{
    return std::string(name.begin(), name.end()) + ": error " + std::to_string(GetLastError());
}

// The pipe hands a register window over by the name of its file mapping, after the record.
class PipeTransport final : public FrameTransport
{
public:
    // Returns the new payload length: a 40-byte record and a 30-character name need 71 bytes with
    // the closing zero. If the payload is smaller, the length comes back unchanged and the client
    // gets the record without a name.
    size_t handOver(const RegisterWindow& window, ReplyQueue&, std::span<uint8_t> payload,
                    size_t length) override
    {
        const std::string& name = window.mappingName();
        if (payload.size() < length + name.size() + 1)
            return length;
        std::memcpy(payload.data() + length, name.c_str(), name.size() + 1);
        return length + name.size() + 1;
    }

    // The replies go out as the peer reads them; one that has not taken its share is not waited for.
    bool relieve(ReplyQueue&) override { return true; }
};

} // namespace

// Must stay at one address while a transfer runs, since the system writes into readIo, writeIo and
// the input buffer. At most one read and one write are under way at a time.
struct PipeServer::Connection
{
    OVERLAPPED readIo{}; // hEvent holds the connection, as completion routines may use it
    OVERLAPPED writeIo{};
    PipeServer* server = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    int id = 0;
    ReceivedInput in;
    ReplyQueue out;
    std::vector<uint8_t> inFlight; // the bytes of the write under way, which must not move
    size_t inFlightSent = 0;
    bool reading = false;
    bool writing = false;
    bool closing = false;
    bool refused = false; // told it is one client too many; closed once that has gone out

    ~Connection()
    {
        if (pipe != INVALID_HANDLE_VALUE)
            CloseHandle(pipe);
    }
};

struct PipeServer::Waiting
{
    OVERLAPPED io{};
};

struct PipeCompletions
{
    static void CALLBACK readDone(DWORD error, DWORD bytes, OVERLAPPED* io)
    {
        auto* c = static_cast<PipeServer::Connection*>(io->hEvent);
        c->server->received(*c, error, bytes);
    }

    static void CALLBACK writeDone(DWORD error, DWORD bytes, OVERLAPPED* io)
    {
        auto* c = static_cast<PipeServer::Connection*>(io->hEvent);
        c->server->sent(*c, error, bytes);
    }
};

PipeServer::PipeServer(SimulatedMachine& m, std::wstring pipeName)
    : machine(m), name(std::move(pipeName)), waiting(std::make_unique<Waiting>())
{
    security = ownerOnlySecurity();
    // Manual reset: once a client has connected the event stays set until openListener resets it
    // for the next instance.
    connectEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

PipeServer::~PipeServer()
{
    closeListener();
    dropConnections();
    // The cancelled reads and writes end before their connections go.
    const auto busy = [](const std::unique_ptr<Connection>& c) { return c->reading || c->writing; };
    // At most about a second; SleepEx has to be alertable, or the completion routines that lower
    // reading and writing would not run.
    for (int i = 0; i < 100 && std::any_of(connections.begin(), connections.end(), busy); ++i)
        SleepEx(10, TRUE);
    for (auto& c : connections)
        if (busy(c))
            c.release(); // the system may still write into it
    connections.clear();
    if (connectEvent != nullptr)
        CloseHandle(connectEvent);
    if (security != nullptr)
        LocalFree(security);
}

bool PipeServer::listen(std::string& error)
{
    if (security == nullptr || connectEvent == nullptr)
    {
        error = lastErrorText(name) + " (the pipe's security)";
        return false;
    }
    return openListener(error);
}

bool PipeServer::openListener(std::string& error)
{
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), security, FALSE};
    // With none of our own instances left, an instance of the name is somebody else's: never share it.
    const DWORD first = connections.empty() ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
    const HANDLE pipe =
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | first,
                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                         PIPE_UNLIMITED_INSTANCES, pipeBufferBytes, pipeBufferBytes, 0, &attributes);
    if (pipe == INVALID_HANDLE_VALUE)
    {
        error = lastErrorText(name);
        return false;
    }
    ResetEvent(connectEvent);
    waiting->io = {};
    waiting->io.hEvent = connectEvent;
    // An overlapped connect normally reports failure with ERROR_IO_PENDING. ERROR_PIPE_CONNECTED
    // means a client came between creation and this call; the system then leaves the event alone,
    // so it is set by hand to wake serveRound.
    if (!ConnectNamedPipe(pipe, &waiting->io))
    {
        const DWORD failure = GetLastError();
        if (failure == ERROR_PIPE_CONNECTED)
            SetEvent(connectEvent);
        else if (failure != ERROR_IO_PENDING)
        {
            error = lastErrorText(name);
            CloseHandle(pipe);
            return false;
        }
    }
    listener = pipe;
    return true;
}

void PipeServer::closeListener()
{
    if (listener == nullptr)
        return;
    CancelIo(listener);
    DWORD ignored = 0;
    // Waits for the cancelled connect to end, because the system may write into the OVERLAPPED
    // until then and openListener reuses it.
    GetOverlappedResult(listener, &waiting->io, &ignored, TRUE);
    CloseHandle(listener);
    listener = nullptr;
}

size_t PipeServer::connectionCount() const
{
    return size_t(std::count_if(connections.begin(), connections.end(),
                                [](const std::unique_ptr<Connection>& c)
                                { return !c->closing && !c->refused; }));
}

void PipeServer::accept()
{
    // Waiting: the event may come before the result is written (Wine signals it first).
    DWORD ignored = 0;
    const bool connected =
        GetOverlappedResult(listener, &waiting->io, &ignored, TRUE) || GetLastError() == ERROR_PIPE_CONNECTED;
    const HANDLE pipe = listener;
    listener = nullptr;
    // Admitted before the next listener opens: the new entry in connections keeps openListener
    // from asking for the first instance, which would fail while this pipe is open.
    if (connected)
        admit(pipe);
    else
        CloseHandle(pipe);
    std::string error;
    openListener(error); // else tried again on the next round
}

void PipeServer::admit(void* pipe)
{
    auto c = std::make_unique<Connection>();
    c->server = this;
    c->pipe = pipe;
    c->id = nextClientId++;
    Connection& added = *c;
    // Counted before the newcomer is added. A refused client gets a bare reply header and no read,
    // so the machine does not hear of it.
    const bool full = connectionCount() >= maxConnections;
    connections.push_back(std::move(c));
    if (full)
    {
        added.refused = true;
        uint8_t* reply = added.out.append(wire::replyHeaderBytes);
        wire::putU32(reply, wire::statusTooManyClients);
        wire::putU32(reply + 4, 0);
        startWrite(added);
        return;
    }
    startRead(added);
}

void PipeServer::startRead(Connection& c)
{
    if (c.closing || c.reading || c.refused)
        return;
    // Growing may move the buffer, which is allowed only because no read is under way. With 1000
    // bytes of an incomplete frame kept, it grows to 66536 bytes.
    if (c.in.bytes.size() < c.in.used + receiveChunk)
        c.in.bytes.resize(c.in.used + receiveChunk);
    c.readIo = {};
    c.readIo.hEvent = &c;
    if (!ReadFileEx(c.pipe, c.in.bytes.data() + c.in.used, receiveChunk, &c.readIo,
                    &PipeCompletions::readDone))
    {
        close(c);
        return;
    }
    c.reading = true;
}

// A cancelled read also ends here, and lowering the flag first lets closeMarked free the
// connection. The next read does not wait for the write, so replies to a slow reader pile up in
// out until answerFrames gives the connection up.
void PipeServer::received(Connection& c, unsigned long error, unsigned long bytes)
{
    c.reading = false;
    if (c.closing)
        return;
    if (error != ERROR_SUCCESS)
    {
        close(c);
        return;
    }
    c.in.used += bytes;
    PipeTransport transport;
    const AnsweredFrames answered = answerFrames(machine, c.in, c.out, c.id, transport);
    if (!answered.keep)
    {
        close(c);
        return;
    }
    startWrite(c);
    if (answered.vanishMs != 0)
        vanish(answered.vanishMs); // this connection too, after its answer
    else if (answered.dropConnections)
        dropConnections(); // this one too, after its answer
    else
        startRead(c);
}

void PipeServer::startWrite(Connection& c)
{
    if (c.closing || c.writing)
        return;
    // The previous block has gone out entirely, or there was none. The replies are copied because
    // out may move its bytes when later ones are appended. They count as sent from the copy on, so
    // out.pending() leaves out what is in flight.
    if (c.inFlightSent == c.inFlight.size())
    {
        if (c.out.pending() == 0)
            return;
        const std::span<const uint8_t> unsent = c.out.unsent();
        c.inFlight.assign(unsent.begin(), unsent.end());
        c.inFlightSent = 0;
        c.out.markSent(unsent.size());
    }
    c.writeIo = {};
    c.writeIo.hEvent = &c;
    if (!WriteFileEx(c.pipe, c.inFlight.data() + c.inFlightSent, DWORD(c.inFlight.size() - c.inFlightSent),
                     &c.writeIo, &PipeCompletions::writeDone))
    {
        close(c);
        return;
    }
    c.writing = true;
}

void PipeServer::sent(Connection& c, unsigned long error, unsigned long bytes)
{
    c.writing = false;
    if (c.closing)
        return;
    if (error != ERROR_SUCCESS)
    {
        close(c);
        return;
    }
    // A write may finish short; startWrite then resumes at inFlightSent before it takes anything
    // new from out.
    c.inFlightSent = std::min(c.inFlight.size(), c.inFlightSent + bytes);
    if (c.refused && c.inFlightSent == c.inFlight.size())
    {
        // Closed, not disconnected: the client still reads what was written.
        close(c);
        return;
    }
    startWrite(c);
}

// Safe to repeat, so the machine hears of a disconnect once. The object and the list stay as they
// are, which lets completion routines keep their reference and dropConnections loop over the list.
void PipeServer::close(Connection& c)
{
    if (c.closing)
        return;
    c.closing = true;
    if (!c.refused)
        machine.disconnect(c.id);
    CancelIo(c.pipe);
}

// Called from serveRound after the wait, when no completion routine is still using a connection.
void PipeServer::closeMarked()
{
    std::erase_if(connections, [](const std::unique_ptr<Connection>& c)
                  { return c->closing && !c->reading && !c->writing; });
}

void PipeServer::dropConnections()
{
    // Written answers stay readable after the pipe closes; a write still waiting is cut off.
    for (auto& c : connections)
        close(*c);
}

// Takes the pipe's name away for a while; serveRound opens the listener again once reappearAt has
// passed.
void PipeServer::vanish(uint32_t milliseconds)
{
    closeListener();
    dropConnections();
    vanished = true;
    reappearAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

bool PipeServer::serveRound(void* stopEvent)
{
    const auto now = std::chrono::steady_clock::now();
    // A listener that failed to open is tried again each round, but after a vanish only every 100
    // ms.
    if (listener == nullptr && (!vanished || now >= reappearAt))
    {
        std::string error;
        if (openListener(error))
            vanished = false;
        else if (vanished)
            reappearAt = now + std::chrono::milliseconds(100);
    }
    const HANDLE events[2] = {stopEvent, connectEvent};
    // Without a listener the connect event is left out, as it may still be set from an earlier
    // client and would end every wait at once.
    const DWORD count = listener != nullptr ? 2 : 1;
    DWORD timeout = machine.needsTicks() ? tickTimeoutMs : idleTimeoutMs;
    if (vanished)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(reappearAt - now);
        // The cast rounds down, so one is added to avoid waking early: 3.4 ms left becomes 3, then
        // 4. The usual timeout remains the upper limit.
        timeout = DWORD(std::clamp<long long>(left.count() + 1, 1, timeout));
    }
    // A wait ended by completion routines returns neither event and goes on to the tick like a
    // timeout.
    const DWORD woke = WaitForMultipleObjectsEx(count, events, FALSE, timeout, TRUE);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED)
        return false;
    machine.tick();
    if (woke == WAIT_OBJECT_0 + 1 && listener != nullptr)
        accept();
    closeMarked();
    return true;
}

void PipeServer::run(void* stopEvent)
{
    while (serveRound(stopEvent))
    {
    }
}

} // namespace orva::sim

#endif
