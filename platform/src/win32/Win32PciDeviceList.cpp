/*
 * Takes a snapshot of the PCI devices Windows knows and opens their hardware registry keys on
 * request. The constructor walks the device set once and fills two parallel vectors, the
 * descriptions callers see and the system's records, so an index into devices() also selects the
 * record for openHardwareKey(). If the set cannot be opened the list is simply empty. An opened
 * key owns its registry handle and closes it on destruction.
 */
#ifdef _WIN32

#include "orva/platform/PciDeviceList.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <setupapi.h>

namespace orva::platform
{
namespace
{

class Win32DeviceKey final : public DeviceKey
{
public:
    explicit Win32DeviceKey(HKEY key) : key(key) {}
    ~Win32DeviceKey() override { RegCloseKey(key); }
    Win32DeviceKey(const Win32DeviceKey&) = delete;
    Win32DeviceKey& operator=(const Win32DeviceKey&) = delete;

    // Yields nothing when the subkey or value is missing or the data is not exactly four bytes;
    // longer data already makes the query fail, shorter data is caught by the size check.
    std::optional<uint32_t> readDword(const std::string& subkey, const std::string& name) const override
    {
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, subkey.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS)
            return std::nullopt;
        DWORD value = 0, size = sizeof value, type = 0;
        const LONG result =
            RegQueryValueExA(sub, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
        RegCloseKey(sub);
        if (result != ERROR_SUCCESS || size != sizeof value)
            return std::nullopt;
        return uint32_t(value);
    }

    // Creates the subkey if it is missing, and the outcome tells a failure there from a failure to
    // store the value.
    WriteOutcome writeDword(const std::string& subkey, const std::string& name, uint32_t value) override
    {
        HKEY sub = nullptr;
        if (RegCreateKeyExA(key, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                            &sub, nullptr) != ERROR_SUCCESS)
            return WriteOutcome::SubkeyNotCreated;
        const DWORD data = value;
        const LONG result = RegSetValueExA(sub, name.c_str(), 0, REG_DWORD,
                                           reinterpret_cast<const BYTE*>(&data), sizeof data);
        // Forces the change to disk before returning instead of leaving it to the system's delayed
        // write. The flush result does not affect the outcome.
        if (result == ERROR_SUCCESS)
            RegFlushKey(sub);
        RegCloseKey(sub);
        return result == ERROR_SUCCESS ? WriteOutcome::Written : WriteOutcome::ValueNotSet;
    }

private:
    HKEY key;
};

// Every member of the PCI enumerator's device set, present or not; the set stays open so that the
// records keep naming their devices.
class Win32PciDeviceList final : public PciDeviceList
{
public:
    Win32PciDeviceList()
    {
        // DIGCF_PRESENT is left out so that absent devices are listed too; DIGCF_ALLCLASSES is
        // needed because no class is given.
        set = SetupDiGetClassDevsA(nullptr, "PCI", nullptr, DIGCF_ALLCLASSES);
        if (set == INVALID_HANDLE_VALUE)
            return;
        // The bound ends the walk even if enumeration keeps failing with an error other than
        // ERROR_NO_MORE_ITEMS, since such an index is skipped.
        for (DWORD index = 0; index < 4096; ++index)
        {
            SP_DEVINFO_DATA record = {};
            record.cbSize = sizeof record;
            if (!SetupDiEnumDeviceInfo(set, index, &record))
            {
                if (GetLastError() == ERROR_NO_MORE_ITEMS)
                    break;
                continue;
            }
            // The calls are told 256 bytes, so the last of the 257 stays zero and ends the text.
            // This property is a list of zero-terminated strings, of which the first is taken. A
            // device without it is left out.
            char hardwareId[257] = {};
            if (!SetupDiGetDeviceRegistryPropertyA(set, &record, SPDRP_HARDWAREID, nullptr,
                                                   reinterpret_cast<BYTE*>(hardwareId), 256, nullptr))
                continue;
            // A device without a location stays in the list with an empty text.
            char location[257] = {};
            SetupDiGetDeviceRegistryPropertyA(set, &record, SPDRP_LOCATION_INFORMATION, nullptr,
                                              reinterpret_cast<BYTE*>(location), 256, nullptr);
            DWORD uiNumber = 0;
            if (!SetupDiGetDeviceRegistryPropertyA(set, &record, SPDRP_UI_NUMBER, nullptr,
                                                   reinterpret_cast<BYTE*>(&uiNumber), sizeof uiNumber,
                                                   nullptr))
                uiNumber = 0;
            ULONG status = 0, problem = 0;
            // The query succeeds for a device in the running device tree and fails for one that is
            // merely remembered; the status and problem values themselves are not used.
            const bool present = CM_Get_DevNode_Status(&status, &problem, record.DevInst, 0) == CR_SUCCESS;
            // Both vectors must grow together, after the last continue, or the indexes would name
            // different devices.
            records.push_back(record);
            list.push_back({hardwareId, location, uint32_t(uiNumber), present});
        }
    }
    ~Win32PciDeviceList() override
    {
        if (set != INVALID_HANDLE_VALUE)
            SetupDiDestroyDeviceInfoList(set);
    }
    Win32PciDeviceList(const Win32PciDeviceList&) = delete;
    Win32PciDeviceList& operator=(const Win32PciDeviceList&) = delete;

    const std::vector<PciDevice>& devices() const override { return list; }

    std::unique_ptr<DeviceKey> openHardwareKey(size_t index, DeviceKeyAccess access) override
    {
        if (index >= records.size())
            return nullptr;
        // DIREG_DEV selects the device's hardware key rather than its driver key. Failure is
        // reported as INVALID_HANDLE_VALUE, not null.
        const HKEY key = SetupDiOpenDevRegKey(set, &records[index], DICS_FLAG_GLOBAL, 0, DIREG_DEV,
                                              access == DeviceKeyAccess::Read ? KEY_READ : KEY_ALL_ACCESS);
        if (key == INVALID_HANDLE_VALUE)
            return nullptr;
        return std::make_unique<Win32DeviceKey>(key);
    }

private:
    HDEVINFO set = INVALID_HANDLE_VALUE;
    std::vector<SP_DEVINFO_DATA> records;
    std::vector<PciDevice> list;
};

} // namespace

std::unique_ptr<PciDeviceList> openPciDeviceList()
{
    return std::make_unique<Win32PciDeviceList>();
}

} // namespace orva::platform

#endif
