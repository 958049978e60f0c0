#pragma once

// The fake mixer libraries built by the tree, for the tests of the binding and of every program
// on it: a loader that hands them to a CMixerAPI, and each library's script.

#include "FakeMixerScript.h"
#include "orva/mixerapi/MessageBoxService.h"
#include "orva/platform/MixerLibrary.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orva::mixerapi::testing
{

// Exports the driver library's names ("OmixerGetNumDevs", ...).
std::string fakeDriverLibraryPath();
// Exports the system library's names ("mixerGetNumDevs", "mixerGetDevCapsA", ...).
std::string fakeSystemLibraryPath();
// The driver library without one entry point, numbered in binding order: 1, 6 or 9.
std::string fakeDriverLibraryWithoutPath(int entryPoint);

// One fake library, kept loaded while this object lives so that its script survives the
// bindings that load and unload it. The script starts empty.
class FakeMixerLibrary
{
public:
    explicit FakeMixerLibrary(const std::string& path);
    FakeMixerScript& script() { return *state; }

private:
    std::unique_ptr<platform::LoadedLibrary> library;
    FakeMixerScript* state = nullptr;
};

// Gives a binding the driver and system libraries named here; an empty name is a library that
// is not installed. Remembers what was asked for.
class FakeMixerLoader : public platform::MixerLibraryLoader
{
public:
    FakeMixerLoader(std::string driverPath, std::string systemPath);
    std::unique_ptr<platform::LoadedLibrary> load(platform::MixerLibrary library) override;

    std::vector<platform::MixerLibrary> requests;
    // Libraries handed out and not yet unloaded.
    int loadedNow = 0;

private:
    std::string driverPath;
    std::string systemPath;
};

class RecordingMessageBox : public MessageBoxService
{
public:
    void show(const std::string& text, const std::string& caption) override
    {
        shown.emplace_back(text, caption);
    }
    std::vector<std::pair<std::string, std::string>> shown; // text, caption
};

} // namespace orva::mixerapi::testing
