#pragma once

// One running copy per user and display: the first start listens on a Unix socket in the user's
// runtime folder; a later start reaches it, asks it to come to the front and learns that it must
// end. A socket left by a copy that died is taken over.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace orva::legacy
{

class SingleInstance
{
public:
    // Claims the name in the folder, or, when a copy already holds it, asks that copy to come to
    // the front (`onActivate` runs there, on its listening thread) and returns null.
    static std::unique_ptr<SingleInstance> claim(const std::filesystem::path& folder, const std::string& name,
                                                 std::function<void()> onActivate);
    ~SingleInstance();

    // $ORVA_RUNTIME_DIR, else $XDG_RUNTIME_DIR/orva, else /tmp/orva-<uid>; created owner-only.
    static std::filesystem::path runtimeFolder();
    // The program's name for this display, so that copies on other displays run side by side.
    static std::string nameForDisplay(const std::string& program);

    const std::filesystem::path& socketPath() const { return path; }

private:
    SingleInstance(int listener, std::filesystem::path path, std::function<void()> onActivate);
    void serve();

    int listener;
    int wakePipe[2] = {-1, -1};
    std::filesystem::path path;
    std::function<void()> onActivate;
    std::thread thread;
};

} // namespace orva::legacy
