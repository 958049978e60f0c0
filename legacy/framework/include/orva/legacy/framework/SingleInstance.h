#pragma once

// One running copy per user and display: the first start holds a name; a later start reaches the
// holder, asks it to come to the front and learns that it must end. A name left by a copy that died
// is taken over. On POSIX the name is a Unix socket in the user's runtime folder; on Windows a named
// event of the user's session, which goes with the last process that holds it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace orva::legacy
{

class SingleInstance
{
public:
    // Claims the name in the folder, or, when a copy already holds it, asks that copy to come to
    // the front (`onActivate` runs there, on its listening thread) and returns null.
    static std::unique_ptr<SingleInstance> claim(const std::filesystem::path& folder, const std::string& name,
                                                 std::function<void()> onActivate);
    virtual ~SingleInstance() = default;

    // $ORVA_RUNTIME_DIR, else the user's runtime folder (POSIX: $XDG_RUNTIME_DIR/orva, else
    // /tmp/orva-<uid>, created owner-only; Windows: the user's temporary folder's "orva").
    static std::filesystem::path runtimeFolder();
    // The program's name for this display, so that copies on other displays run side by side.
    static std::string nameForDisplay(const std::string& program);

protected:
    SingleInstance() = default;
};

} // namespace orva::legacy
