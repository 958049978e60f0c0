/*
 * Carries device requests over a named pipe and keeps a view of each adapter's shared memory
 * window. Single and batched requests both pass through controlMany, where wire::exchange works on
 * this object as its stream; the bytes move through transfer, which turns overlapped I/O into a
 * blocking call with a time limit. An exchange that ends in any state but Open closes the pipe for
 * good, and later requests get default replies. One event and one inbox serve the whole object
 * without a lock, so calls must not overlap.
 */
#ifdef _WIN32

#include "PipeDeviceFile.h"

#include "orva/platform/DeviceWire.h"

#include <windows.h>
#include <algorithm>
#include <cstring>

namespace orva::platform
{
namespace
{

// A driver that does not answer within this time is treated as gone, so the caller never hangs.
constexpr DWORD requestTimeoutMs = 5000;
// How long an open waits while every instance of the pipe is busy with another client.
constexpr DWORD busyWaitMs = 5000;
constexpr size_t inboxBytes = 64 * 1024;

} // namespace

std::unique_ptr<PipeDeviceFile> PipeDeviceFile::connect(const std::wstring& pipeName)
{
    // Clients that come together wait their turn: the driver makes a new instance for each.
    const ULONGLONG giveUpAt = GetTickCount64() + busyWaitMs;
    while (GetTickCount64() < giveUpAt)
    {
        // Identification only: the driver may learn who calls, never act as the caller.
        const HANDLE pipe =
            CreateFileW(pipeName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
        if (pipe != INVALID_HANDLE_VALUE)
        {
            // Manual reset, as overlapped I/O expects: the system clears the event when an
            // operation starts, and GetOverlappedResult can still wait on it after the first wait
            // has seen it set.
            const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
            if (event == nullptr)
            {
                CloseHandle(pipe);
                return nullptr;
            }
            return std::unique_ptr<PipeDeviceFile>(new PipeDeviceFile(pipe, event));
        }
        if (GetLastError() != ERROR_PIPE_BUSY)
            return nullptr;
        // The result does not matter: another client may take the freed instance first, so the
        // loop has to try the open again either way.
        WaitNamedPipeW(pipeName.c_str(), 100);
    }
    return nullptr;
}

// Takes ownership of both handles.
PipeDeviceFile::PipeDeviceFile(void* p, void* e) : pipe(p), event(e) {}

PipeDeviceFile::~PipeDeviceFile()
{
    for (uint32_t adapter = 0; adapter < mappings.size(); ++adapter)
        releaseMapping(adapter);
    disconnect();
    CloseHandle(event);
}

// Refused is tested first because a refused connection has also lost its pipe and would otherwise
// read as Broken.
ChannelFault PipeDeviceFile::fault() const
{
    if (refused)
        return ChannelFault::Refused;
    return pipe == nullptr ? ChannelFault::Broken : ChannelFault::None;
}

// May be called again after the pipe is gone. Unread inbox bytes are dropped with the connection,
// but `taken` and the mappings stay.
void PipeDeviceFile::disconnect()
{
    if (pipe != nullptr)
        CloseHandle(pipe);
    pipe = nullptr;
    inboxStart = inboxEnd = 0;
}

// Moves at most 64 KiB, so callers loop: 150,000 bytes need at least three writes, 65,536 twice
// and then 18,928. The time limit applies to each call, not to a whole message. Moving no bytes
// counts as failure, which keeps those loops from spinning.
bool PipeDeviceFile::transfer(bool writing, uint8_t* data, size_t length, unsigned long& done)
{
    done = 0;
    OVERLAPPED io{};
    io.hEvent = event;
    const DWORD count = DWORD(std::min<size_t>(length, inboxBytes));
    const BOOL started =
        writing ? WriteFile(pipe, data, count, nullptr, &io) : ReadFile(pipe, data, count, nullptr, &io);
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return false;
    if (WaitForSingleObject(event, requestTimeoutMs) != WAIT_OBJECT_0)
    {
        // The operation still refers to `io` on this stack frame and to the caller's buffer, so
        // its end must be awaited after the cancel, before returning.
        CancelIo(pipe);
        GetOverlappedResult(pipe, &io, &done, TRUE);
        return false;
    }
    // Waiting: the event may come before the result is written (Wine signals it first).
    return GetOverlappedResult(pipe, &io, &done, TRUE) && done > 0;
}

bool PipeDeviceFile::sendAll(const uint8_t* data, size_t length)
{
    while (length > 0)
    {
        unsigned long sent = 0;
        if (!transfer(true, const_cast<uint8_t*>(data), length, sent))
            return false;
        data += sent;
        length -= sent;
    }
    return true;
}

// Serves bytes from the inbox and refills it only when it is empty. With 10 bytes left and 16
// wanted, it copies 10, reads again and copies 6. On failure, part of the output may already be
// filled.
bool PipeDeviceFile::receiveExactly(uint8_t* data, size_t length)
{
    while (length > 0)
    {
        if (inboxStart == inboxEnd)
        {
            inbox.resize(inboxBytes);
            unsigned long received = 0;
            if (!transfer(false, inbox.data(), inbox.size(), received))
                return false;
            inboxStart = 0;
            inboxEnd = received;
        }
        const size_t chunk = std::min(length, inboxEnd - inboxStart);
        std::memcpy(data, inbox.data() + inboxStart, chunk);
        inboxStart += chunk;
        // Counts the bytes handed out, not those read ahead into the inbox, so streamPosition
        // matches what the caller has consumed.
        taken += chunk;
        data += chunk;
        length -= chunk;
    }
    return true;
}

bool PipeDeviceFile::refusalWaiting()
{
    if (taken != 0)
        return false; // the refusal is the first thing a refused client hears
    // A pipe closed by the driver keeps what it wrote before, to be read.
    uint8_t header[wire::replyHeaderBytes];
    // This consumes the header, so the stream cannot go on as a normal reply afterwards.
    return receiveExactly(header, sizeof(header)) && wire::getU32(header) == wire::statusTooManyClients;
}

DeviceReply PipeDeviceFile::control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out)
{
    const DeviceRequest request{code, in, out};
    return controlMany(std::span(&request, 1)).front();
}

std::vector<DeviceReply> PipeDeviceFile::controlMany(std::span<const DeviceRequest> requests)
{
    std::vector<DeviceReply> replies(requests.size());
    // Without a pipe every request gets a default reply; the caller learns the reason from
    // fault().
    if (pipe == nullptr)
        return replies;
    const wire::ExchangeEnd end = wire::exchange(*this, requests, replies, outbox);
    if (end != wire::ExchangeEnd::Open)
    {
        refused = end == wire::ExchangeEnd::Refused;
        disconnect();
    }
    return replies;
}

// Checks the reply before using it: 8 bytes of record, at least one name character and the NUL
// make the minimum of 10. A two-letter name gives 11 bytes, and strlen must then be 11 - 9 = 2,
// which rules out a NUL inside the name.
bool PipeDeviceFile::finishMapReply(std::span<const uint8_t> reply, bool ok, uint64_t)
{
    // The record, then the window's mapping name with its terminating NUL.
    if (!ok || reply.size() < 10 || reply.back() != 0)
        return false;
    const uint32_t adapter = wire::getU32(reply.data());
    const uint32_t windowBytes = wire::getU32(reply.data() + 4);
    const char* name = reinterpret_cast<const char*>(reply.data() + 8);
    if (adapter >= mappings.size() || windowBytes == 0 || std::strlen(name) != reply.size() - 9)
        return false;
    const HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (mapping == nullptr)
        return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, windowBytes);
    if (view == nullptr)
    {
        CloseHandle(mapping);
        return false;
    }
    // The old window goes only once the new view exists, so a failed reply leaves the earlier
    // mapping usable. A successful one makes pointers to the old view invalid.
    releaseMapping(adapter);
    mappings[adapter] = {mapping, view};
    return true;
}

void PipeDeviceFile::releaseMapping(uint32_t adapter)
{
    Mapping& m = mappings[adapter];
    if (m.view != nullptr)
        UnmapViewOfFile(m.view);
    if (m.mapping != nullptr)
        CloseHandle(m.mapping);
    m = {};
}

// The view comes from the slot that finishMapReply fills, not from the reply bytes. The pointer
// belongs to this object and ends with unmapping, remapping or destruction.
void* PipeDeviceFile::mapAdapterMemory(uint32_t adapter)
{
    if (adapter >= mappings.size())
        return nullptr;
    uint8_t record[8 + wire::windowNameBytes]{};
    wire::putU32(record, adapter);
    // Only the first 8 bytes are sent; the whole array is offered for the reply, with room for the
    // window name.
    if (!control(wire::mapAdapterMemoryCode, std::span(record, 8), record).ok)
        return nullptr;
    return mappings[adapter].view;
}

bool PipeDeviceFile::unmapAdapterMemory(uint32_t adapter)
{
    if (adapter >= mappings.size())
        return false;
    // Noted before the release clears the slot. The driver is told even when nothing was mapped
    // here, but the result is then false.
    const bool wasMapped = mappings[adapter].view != nullptr;
    releaseMapping(adapter);
    uint8_t record[8]{};
    wire::putU32(record, adapter);
    const bool answered = control(wire::unmapAdapterMemoryCode, record, record).ok;
    return wasMapped && answered;
}

} // namespace orva::platform

#endif
