/*
 * Sorts the machine's adapters by the program that serves them and starts the other programs they
 * call for. classifyMachine gathers a count and two need flags, and handOverToOtherPrograms turns
 * those flags into launches. Both launching and the driver options check look for a program by its
 * bare file name first and in the install folder second.
 */
#include "orva/app/StartupDispatch.h"

#include "orva/driver/AdapterCatalogue.h"
#include "orva/driver/CMixerAPI.h"

namespace orva::app
{

bool hasVantaSwitch(const std::string& commandLine)
{
    return commandLine.find(vantaSwitchText) != std::string::npos;
}

MachineClassification classifyMachine(CMixerAPI& api, bool vantaSwitch,
                                      const std::function<bool()>& modifiersHeld)
{
    MachineClassification machine;
    if (!api.IsOpen())
        return machine;
    for (int adapter = 0; adapter < card::maxAdapters; ++adapter)
    {
        const uint16_t id = api.GetDeviceID(adapter);
        // The modifiers are asked for only if the switch is absent and the ID is Vanta's. An empty
        // function counts as not held.
        const bool vantaOverride =
            vantaSwitch || (id == card::device_ids::vanta && modifiersHeld && modifiersHeld());
        switch (ClassifyAdapter(api, adapter, vantaOverride))
        {
        case card::AdapterClass::Supported:
            ++machine.supportedAdapters;
            break;
        case card::AdapterClass::Legacy:
            machine.needLegacyMixer = true;
            break;
        case card::AdapterClass::Vanta:
            machine.needVantaRemote = true;
            break;
        case card::AdapterClass::Ignored:
            break;
        }
    }
    return machine;
}

bool startProgram(platform::ProgramLauncher& launcher, const std::string& program)
{
    const std::filesystem::path file = platform::programFileName(program);
    if (platform::launchWorked(launcher.launch(file)))
        return true;
    return platform::launchWorked(launcher.launch(platform::installFolder() / file));
}

bool handOverToOtherPrograms(platform::ProgramLauncher& launcher, const MachineClassification& machine)
{
    bool launchFailed = false;
    if (machine.needVantaRemote && !startProgram(launcher, vantaRemoteProgram))
        launchFailed = true;
    if (machine.needLegacyMixer && !startProgram(launcher, legacyMixerProgram))
        launchFailed = true;
    // False means that something was needed and every needed launch worked. If only the Vanta
    // program is needed, a good start gives false and a failed one true. If neither is needed the
    // result is true, whatever supportedAdapters holds.
    return launchFailed || (!machine.needVantaRemote && !machine.needLegacyMixer);
}

bool driverOptionsAvailable(const platform::ProgramLauncher& launcher)
{
    const std::filesystem::path file = platform::programFileName(driverOptionsProgram);
    return launcher.fileExists(file) || launcher.fileExists(platform::installFolder() / file);
}

} // namespace orva::app
