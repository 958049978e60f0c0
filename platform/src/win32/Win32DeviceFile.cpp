/*
 * Opens devices by name and passes requests to the driver through DeviceIoControl. The opener
 * decides once, at open, whether a name leads to a pipe client or to a real device handle; callers
 * then use either through DeviceFile. A failed open gives null.
 */
#ifdef _WIN32

#include "PipeDeviceFile.h"
#include "orva/platform/DeviceFile.h"
#include "orva/platform/DevicePipe.h"

#include <windows.h>
#include <cstring>

namespace orva::platform
{
namespace
{

constexpr DWORD mapAdapterMemoryCode = 0x1D8FC0;
constexpr DWORD unmapAdapterMemoryCode = 0x1D8FC4;

class Win32DeviceFile final : public DeviceFile
{
public:
    // Takes ownership of the handle.
    explicit Win32DeviceFile(HANDLE h) : handle(h) {}
    ~Win32DeviceFile() override { CloseHandle(handle); }

    // The buffer is as large as the longer direction: 8 bytes in and 72 out make 72, of which 8
    // are sent. A failed call, or a count beyond `out`, gives a default reply and leaves `out`
    // untouched.
    DeviceReply control(uint32_t code, std::span<const uint8_t> in, std::span<uint8_t> out) override
    {
        // The driver's buffered requests use one buffer for both directions.
        std::vector<uint8_t> buffer(std::max(in.size(), out.size()));
        if (!in.empty())
            std::memcpy(buffer.data(), in.data(), in.size());
        DWORD returned = 0;
        const BOOL ok = DeviceIoControl(handle, code, buffer.data(), static_cast<DWORD>(in.size()),
                                        buffer.data(), static_cast<DWORD>(out.size()), &returned, nullptr);
        if (!ok || returned > out.size())
            return {};
        if (returned > 0)
            std::memcpy(out.data(), buffer.data(), returned);
        return {true, returned};
    }

    void* mapAdapterMemory(uint32_t adapter) override
    {
        // The driver answers in the same record, with the address in the second word. That word
        // starts at zero, so a success that leaves it unset still returns null.
        uint32_t record[2] = {adapter, 0};
        DWORD returned = 0;
        if (!DeviceIoControl(handle, mapAdapterMemoryCode, record, sizeof(record), record, sizeof(record),
                             &returned, nullptr))
            return nullptr;
        return reinterpret_cast<void*>(static_cast<uintptr_t>(record[1]));
    }

    bool unmapAdapterMemory(uint32_t adapter) override
    {
        uint32_t record[2] = {adapter, 0};
        DWORD returned = 0;
        return DeviceIoControl(handle, unmapAdapterMemoryCode, record, sizeof(record), record, sizeof(record),
                               &returned, nullptr) != 0;
    }

private:
    HANDLE handle;
};

class Win32DeviceOpener final : public DeviceOpener
{
public:
    std::unique_ptr<DeviceFile> open(const std::wstring& name) override
    {
        // Once a prefix is set and the name fits, the pipe is the final choice: a failed connect
        // returns null and does not fall back to the real device. Names that do not fit still go
        // to CreateFileW.
        if (const auto prefix = devicePipePrefix())
            if (const auto pipeName = devicePipeName(name, *prefix))
                return PipeDeviceFile::connect(*pipeName);
        // Sharing both ways lets other handles to the same device be open at the same time.
        const HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return nullptr;
        return std::make_unique<Win32DeviceFile>(h);
    }
};

} // namespace

DeviceOpener& systemDeviceOpener()
{
    // Built at the first call and kept until the program ends; callers must not delete it.
    static Win32DeviceOpener opener;
    return opener;
}

} // namespace orva::platform

#endif
