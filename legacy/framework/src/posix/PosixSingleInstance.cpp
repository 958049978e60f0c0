/*
 * Lets one copy of the program per socket path run and passes later starts on to it. A start first
 * tries to reach a running copy through a Unix socket; failing that, it binds the socket itself
 * and serves it on a thread. That thread accepts one-byte requests from the same user and calls
 * the activation callback. A pipe wakes it for shutdown, and the destructor joins it before
 * closing and removing the socket.
 */
#include "orva/legacy/framework/SingleInstance.h"
#include "orva/platform/UniqueFd.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace orva::legacy
{
namespace fs = std::filesystem;
using platform::UniqueFd;

namespace
{

constexpr char activateRequest = 'A';

bool socketAddress(const fs::path& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    // A path that exactly fills the array is refused too, since the last byte must stay zero as
    // terminator; the memset above supplies that zero.
    if (text.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, text.c_str(), text.size());
    return true;
}

// True when a running copy answered and was asked to come to the front.
bool askRunningCopy(const fs::path& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return false;
    const UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        return false;
    bool reached = connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // MSG_NOSIGNAL turns a peer that has already closed into a failed send instead of a SIGPIPE
    // that would end this process.
    if (reached)
        reached = send(fd.get(), &activateRequest, 1, MSG_NOSIGNAL) == 1;
    return reached;
}

// Invalid when the socket cannot be bound (errno says why).
UniqueFd listenAt(const fs::path& path)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return {};
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid())
        return {};
    // The mask leaves the new socket file readable and writable by its owner alone (0777 without
    // 0177 is 0600). It holds for the whole process, so it is put back right after the bind.
    const mode_t old = umask(0177);
    const bool bound = bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    umask(old);
    if (!bound || listen(fd.get(), 4) != 0)
        return {};
    return fd;
}

// Built with an invalid listener, the object is inert: no thread starts, and the destructor
// removes no file.
class PosixSingleInstance : public SingleInstance
{
public:
    PosixSingleInstance(UniqueFd listener, fs::path path, std::function<void()> onActivate);
    ~PosixSingleInstance() override;
    PosixSingleInstance(const PosixSingleInstance&) = delete;
    PosixSingleInstance& operator=(const PosixSingleInstance&) = delete;

private:
    void serve();

    UniqueFd listener;
    UniqueFd wakeReader;
    UniqueFd wakeWriter;
    fs::path path;
    // Runs on the serving thread, not on the thread that called claim.
    std::function<void()> onActivate;
    std::thread thread;
};

} // namespace

fs::path SingleInstance::runtimeFolder()
{
    fs::path folder;
    // An empty variable counts as unset. With XDG_RUNTIME_DIR at /run/user/1000 the folder is
    // /run/user/1000/orva; with neither variable, user 1000 gets /tmp/orva-1000.
    if (const char* own = std::getenv("ORVA_RUNTIME_DIR"); own != nullptr && *own != '\0')
        folder = own;
    else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0')
        folder = fs::path(runtime) / "orva";
    else
        folder = fs::path("/tmp") / ("orva-" + std::to_string(getuid()));
    std::error_code ec;
    fs::create_directories(folder, ec);
    chmod(folder.c_str(), 0700);
    return folder;
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const fs::path& folder, const std::string& name,
                                                      std::function<void()> onActivate)
{
    const fs::path path = folder / name;
    // Two tries: a socket left by a copy that died is removed once and bound again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (askRunningCopy(path))
            return nullptr;
        UniqueFd fd = listenAt(path);
        if (fd.valid())
            return std::make_unique<PosixSingleInstance>(std::move(fd), path, std::move(onActivate));
        // Only an existing file at the path can be cured by removing it; other errors would come
        // back on the second try.
        if (errno != EADDRINUSE)
            break;
        struct stat info;
        // lstat looks at the entry itself, not at a link's target. Anything but a socket of this
        // user is left in place, so the second bind fails as well and the guard is given up.
        if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid())
            unlink(path.c_str());
    }
    // Neither reachable nor claimable (a folder that cannot be written): run without the guard.
    return std::make_unique<PosixSingleInstance>(UniqueFd(), path, std::move(onActivate));
}

PosixSingleInstance::PosixSingleInstance(UniqueFd listener_, fs::path path_,
                                         std::function<void()> onActivate_)
    : listener(std::move(listener_)), path(std::move(path_)), onActivate(std::move(onActivate_))
{
    int wakePipe[2];
    if (!listener.valid() || pipe2(wakePipe, O_CLOEXEC) != 0)
        return;
    wakeReader.reset(wakePipe[0]);
    wakeWriter.reset(wakePipe[1]);
    thread = std::thread([this] { serve(); });
}

PosixSingleInstance::~PosixSingleInstance()
{
    if (thread.joinable())
    {
        const char stop = 0;
        [[maybe_unused]] const auto written = write(wakeWriter.get(), &stop, 1);
        // The thread uses the listener's descriptor, so it must have ended before the listener is
        // closed.
        thread.join();
    }
    // Only a copy that bound the socket removes it; an unguarded one must not take away another's
    // file.
    if (listener.valid())
    {
        listener.reset();
        unlink(path.c_str());
    }
}

void PosixSingleInstance::serve()
{
    for (;;)
    {
        pollfd watched[2] = {{listener.get(), POLLIN, 0}, {wakeReader.get(), POLLIN, 0}};
        if (poll(watched, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // Tested before accepting, so a stop request wins over a waiting connection.
        if (watched[1].revents != 0)
            return;
        const UniqueFd connection(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
        const int client = connection.get();
        if (client < 0)
            continue;
        ucred peer{};
        socklen_t length = sizeof peer;
        char request = 0;
        // The kernel reports the peer's user id, so the check does not depend on anything the peer
        // sends.
        const bool sameUser =
            getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
        // During this wait the loop does not watch the stop pipe, so the destructor's join can
        // take up to a second longer.
        pollfd readable{client, POLLIN, 0};
        // A peer that connects and sends nothing must not hold the guard: wait briefly for its byte.
        if (sameUser && poll(&readable, 1, 1000) == 1 && recv(client, &request, 1, 0) == 1 &&
            request == activateRequest && onActivate)
            onActivate();
    }
}

} // namespace orva::legacy
