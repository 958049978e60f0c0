// The registry over files: a key's values file as found on disk.
#include "ScratchFolder.h"
#include "orva/platform/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

// Writes the input over one key's values file, then reads the key through the registry. The
// results are ignored: an input passes if the calls return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const orva::platform::testing::ScratchFolder folder("fuzz-registry");
    const std::filesystem::path& root = folder.path();
    orva::platform::FileRegistry registry(root / "user", root / "machine");
    // Creates the key's folder, without which the file below could not be written.
    if (!registry.createKey(orva::platform::RegistryRoot::CurrentUser, "Software\\Orva\\Fuzz"))
        std::abort();
    const std::filesystem::path values = root / "user" / "Software" / "Orva" / "Fuzz" / ".values.json";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the reads below.
    std::ofstream(values, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    for (const std::string& name :
         registry.valueNames(orva::platform::RegistryRoot::CurrentUser, "Software\\Orva\\Fuzz"))
        registry.get(orva::platform::RegistryRoot::CurrentUser, "Software\\Orva\\Fuzz", name);
    // Asked for whether or not the input holds a value of this name.
    registry.get(orva::platform::RegistryRoot::CurrentUser, "Software\\Orva\\Fuzz", "Set 1");
    registry.subkeys(orva::platform::RegistryRoot::CurrentUser, "Software\\Orva");
    return 0;
}
