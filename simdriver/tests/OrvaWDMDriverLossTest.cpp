// libOrvaWDM.so while its driver goes away: killed, killed with its device folder removed,
// vanishing for a while, restarted; at a program's start, in the middle of a line walk, of a scene
// save and of a restore. While no driver answers every call gives MMSYSERR_NODRIVER, a handle dies
// with the driver it was opened on, and once a driver is back calls by device number and new
// handles work again.

#include "OrvaWDMLibrary.h"
#include "ScratchFolder.h"
#include "orva/card/SimulationRequests.h"
#include "orva/platform/ChildReaper.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/SocketDeviceFile.h"
#include "orva/platform/UniqueFd.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

// Runs a list of mixer calls for pairings of a driver fault with a program's activity: half the
// calls are made, the fault is inflicted, the rest are made and judged, then the driver is brought
// back and the whole list repeated. The fixture first walks the card, and what it finds there
// supplies the steps of the line walk, save and restore. Each step takes its mixer object as an
// argument, so one list runs on a handle or a device number. The cases share one driver process
// object, so each must leave the driver serving for the next.
extern char** environ;

namespace orva::sim
{
namespace
{

using platform::UniqueFd;

constexpr UINT tessel = 2; // legacy.json's Tessel: outputs with play mixes, OLink and Zephra lines
constexpr UINT legacyDevices = 6;
// A destination with 5 connections thus adds 4 lines, itself and 3 sources; one with 2 connections
// adds 3.
constexpr size_t sourcesPerLine = 3; // enough of a walk through the sources, few enough to be quick
// Long enough that the first call after the fault must still find no driver, short enough that
// later steps may already be served again.
constexpr uint32_t vanishMilliseconds = 300;

// The simulated driver as its own process in a device folder that the test may take away.
class DriverProcess
{
public:
    explicit DriverProcess(std::filesystem::path dir) : dir(std::move(dir)) {}
    ~DriverProcess() { kill(); }

    // Starts it in its folder, made anew when it has gone, and waits until it serves.
    bool start()
    {
        std::filesystem::create_directory(dir);
        // Replacing the mode leaves access to the owner alone, whatever the umask gave the new
        // folder or an earlier run left on it.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        int out[2];
        if (::pipe(out) != 0)
            return false;
        // On a second start this also closes the read end kept from the previous process.
        output.reset(out[0]);
        UniqueFd writer(out[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The driver's standard output becomes the pipe, where its ready message is awaited below.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // The child needs only the write end; the read end belongs to this process.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{ORVA_SIMDRIVER, "--machine",
                                      std::string(ORVA_MACHINES_DIR) + "/legacy.json", "--device-dir",
                                      dir.string()};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged and alive until the
        // spawn has returned.
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&pid, ORVA_SIMDRIVER, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end must go before the reading starts. With it open, a
        // driver that dies early would never bring end of file, and the loop would sit out its
        // poll timeout.
        writer.reset();
        if (spawned != 0)
        {
            // The pid is unspecified after a failed spawn, and kill() must not act on it.
            pid = -1;
            return false;
        }
        std::string said;
        pollfd p{output.get(), POLLIN, 0};
        // The output is gathered in said because a read may end in the middle of the word: "rea"
        // and then "dy\n" still match. The 10 seconds bound each wait for output, not the whole
        // start.
        while (said.find("ready\n") == std::string::npos && ::poll(&p, 1, 10000) > 0)
        {
            char c[64];
            const ssize_t n = ::read(output.get(), c, sizeof(c));
            // End of file or a read error ends the wait, and the search below then reports failure
            // unless the word had already come.
            if (n <= 0)
                break;
            said.append(c, size_t(n));
        }
        return said.find("ready\n") != std::string::npos;
    }

    void kill()
    {
        // Makes a second call harmless, such as the destructor's after a fault has killed the
        // driver. It also keeps -1 from reaching ::kill, where it would address every process the
        // user may signal.
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        // Waiting for the child means that the process has ended before the folder is removed or
        // the next call is made, so a dying driver can't answer one more request.
        platform::waitForChild(pid);
        pid = -1;
    }

    // Called after kill(), so no driver is left running in the folder; start() creates it again.
    void removeFolder() { std::filesystem::remove_all(dir); }

    // Tries a fresh connection each time, so the answer holds for this moment only and not for
    // connections opened earlier.
    bool serves() const { return platform::SocketDeviceFile::connect(dir / "O2Mixer0") != nullptr; }

    // A simulation request on a connection of its own.
    bool simulation(uint32_t code, const std::vector<uint32_t>& words) const
    {
        auto file = platform::SocketDeviceFile::connect(dir / "O2Mixer0");
        if (!file)
            return false;
        // Each word takes 4 bytes: the vanish request with its one duration sends 4, the restart
        // request sends an empty input.
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            platform::wire::putU32(in.data() + 4 * i, words[i]);
        std::vector<uint8_t> none;
        return file->control(code, in, none).ok;
    }

private:
    std::filesystem::path dir;
    pid_t pid = -1;
    // It is not read again after start() has seen the ready message.
    UniqueFd output; // kept open, so that the driver may still write to it
};

enum class Fault
{
    Killed,
    FolderRemoved, // killed, and its device folder gone with it
    Vanished,      // drops every connection and takes its socket away for a while
    Restarted,     // drops every connection and serves again at once
};

enum class Moment
{
    Start, // counting the devices, their caps and ids, opening each
    LineWalk,
    SceneSave,
    SceneRestore,
};

const char* nameOf(Fault f)
{
    switch (f)
    {
    case Fault::Killed:
        return "killed";
    case Fault::FolderRemoved:
        return "folder removed";
    case Fault::Vanished:
        return "vanished";
    case Fault::Restarted:
        return "restarted";
    }
    return "?";
}

const char* nameOf(Moment m)
{
    switch (m)
    {
    case Moment::Start:
        return "start";
    case Moment::LineWalk:
        return "line walk";
    case Moment::SceneSave:
        return "scene save";
    case Moment::SceneRestore:
        return "scene restore";
    }
    return "?";
}

// What the walk found of the card while its driver was there.
struct KnownLine
{
    MIXERLINEA line;
    std::vector<MIXERCONTROLA> controls;
};

// One read of a scene save: a control's values or its item texts.
struct ControlRead
{
    // channels is 1 for uniform controls, items is 0 for controls without multiple items, element
    // is the bytes of one entry, and query selects values or texts.
    DWORD controlId, channels, items, element, query;
};

struct ControlValue
{
    DWORD controlId, channels, items;
    std::vector<uint32_t> values;
};

using Step = std::function<MMRESULT(HMIXEROBJ)>;

// Keeps the driver and what was learnt of the card. The learnt ids and values are used again after
// the driver has been restarted, which relies on the same machine file giving the same ids each
// time.
class OrvaWDMDriverLossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lib().complete()) << ::dlerror();
        ::setenv("ORVA_DEVICE_DIR", deviceDir.c_str(), 1);
        // The device folder is set in the environment and the driver is serving before the first
        // mixer call, so the library finds both.
        ASSERT_TRUE(driver.start());
        learnCard();
    }

    testing::OrvaWDMLibrary& lib() { return testing::orvaWDMLibrary(); }

    static void ignore(HMIXER, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {}

    // Opens with a function callback, unlike the plain open in learnCard(), so the watched way of
    // opening goes through the faults too. Notifications are dropped.
    MMRESULT openWatched(HMIXER& h, UINT device)
    {
        return lib().open(&h, device, reinterpret_cast<DWORD_PTR>(&ignore), 0, CALLBACK_FUNCTION);
    }

    static DWORD channelsOf(const MIXERLINEA& line, const MIXERCONTROLA& c)
    {
        // A uniform control has one value for all channels: on a stereo line it counts 1, any
        // other control there counts 2.
        return (c.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? 1 : line.cChannels;
    }
    static DWORD itemsOf(const MIXERCONTROLA& c)
    {
        // cMultipleItems means something only with the MULTIPLE flag. Without it the count is 0,
        // which the buffer sizes below treat as one entry for each channel.
        return (c.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? c.cMultipleItems : 0;
    }
    static DWORD elementSize(const MIXERCONTROLA& c)
    {
        // Signed, unsigned and boolean details are all 4 bytes an entry; a custom control states
        // its own size.
        return c.dwControlType == MIXERCONTROL_CONTROLTYPE_CUSTOM ? c.Metrics.cbCustomData : 4;
    }

    // Fills lines, readable and writable from the live card. It runs once in SetUp, before any
    // fault, and the steps are built from these lists.
    void learnCard()
    {
        HMIXER h = nullptr;
        ASSERT_EQ(lib().open(&h, tessel, 0, 0, 0), MMSYSERR_NOERROR);
        const auto obj = reinterpret_cast<HMIXEROBJ>(h);
        MIXERCAPSA caps{};
        ASSERT_EQ(lib().getDevCaps(tessel, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        const auto learn = [&](MIXERLINEA line)
        {
            // The control list is sized from cControls beforehand, since the ALL query fills an
            // array that the caller provides.
            KnownLine known{line, std::vector<MIXERCONTROLA>(line.cControls)};
            if (line.cControls > 0)
            {
                MIXERLINECONTROLSA lc{};
                lc.cbStruct = sizeof(lc);
                lc.dwLineID = line.dwLineID;
                lc.cControls = line.cControls;
                lc.cbmxctrl = sizeof(MIXERCONTROLA);
                lc.pamxctrl = known.controls.data();
                ASSERT_EQ(lib().getLineControls(obj, &lc, MIXER_GETLINECONTROLSF_ALL), MMSYSERR_NOERROR);
            }
            lines.push_back(std::move(known));
        };
        for (DWORD d = 0; d < caps.cDestinations; ++d)
        {
            MIXERLINEA line{};
            line.cbStruct = sizeof(line);
            line.dwDestination = d;
            ASSERT_EQ(lib().getLineInfo(obj, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_NOERROR);
            learn(line);
            // The cap of sourcesPerLine applies to each destination, so every destination is still
            // covered.
            for (DWORD s = 0; s < std::min<DWORD>(line.cConnections, sourcesPerLine); ++s)
            {
                MIXERLINEA source{};
                source.cbStruct = sizeof(source);
                source.dwDestination = d;
                source.dwSource = s;
                ASSERT_EQ(lib().getLineInfo(obj, &source, MIXER_GETLINEINFOF_SOURCE), MMSYSERR_NOERROR);
                learn(source);
            }
        }
        // What a save reads (write-only controls are not read), and the values a restore writes:
        // what each writable control holds now.
        for (const KnownLine& known : lines)
            for (const MIXERCONTROLA& c : known.controls)
            {
                const ControlRead value{c.dwControlID, channelsOf(known.line, c), itemsOf(c), elementSize(c),
                                        MIXER_GETCONTROLDETAILSF_VALUE};
                // A control whose value can't be read is left out, so that every save step is
                // expected to succeed while a driver is there.
                if (read(obj, value) == MMSYSERR_NOERROR)
                    readable.push_back(value);
                // Item texts are asked for with one channel, as they are the same for all
                // channels. Controls without items have none and are skipped.
                if (const ControlRead texts{c.dwControlID, 1, itemsOf(c),
                                            sizeof(MIXERCONTROLDETAILS_LISTTEXTA),
                                            MIXER_GETCONTROLDETAILSF_LISTTEXT};
                    texts.items > 0)
                {
                    EXPECT_EQ(read(obj, texts), MMSYSERR_NOERROR);
                    readable.push_back(texts);
                }
                // ControlValue holds 32-bit words, so only controls with 4-byte entries can be
                // restored from it.
                if (elementSize(c) != 4)
                    continue;
                ControlValue v{c.dwControlID, channelsOf(known.line, c), itemsOf(c), {}};
                // A stereo control with 3 items gets 2 * 3 = 6 values, one without items gets 2 *
                // 1 = 2.
                v.values.resize(size_t(v.channels) * std::max<DWORD>(v.items, 1));
                // The get must come first: it fills the values that the set then writes back, so
                // the probe leaves the card as it was. Controls that refuse either call drop out.
                if (details(obj, v, MIXER_GETCONTROLDETAILSF_VALUE, false) == MMSYSERR_NOERROR &&
                    details(obj, v, MIXER_SETCONTROLDETAILSF_VALUE, true) == MMSYSERR_NOERROR)
                    writable.push_back(v);
            }
        ASSERT_EQ(lib().close(h), MMSYSERR_NOERROR);
        // With no writable control the restore cases would have no steps to run.
        ASSERT_FALSE(writable.empty());
    }

    MMRESULT read(HMIXEROBJ obj, const ControlRead& r)
    {
        // The size is element * channels * entries: 5 item texts on one channel take 72 * 1 * 5 =
        // 360 bytes. Without the minimum of 1, a control without items would get an empty buffer.
        std::vector<uint8_t> buffer(size_t(r.element) * r.channels * std::max<DWORD>(r.items, 1));
        MIXERCONTROLDETAILS d{};
        d.cbStruct = sizeof(d);
        d.dwControlID = r.controlId;
        d.cChannels = r.channels;
        d.cMultipleItems = r.items;
        d.cbDetails = r.element;
        d.paDetails = buffer.data();
        return lib().getControlDetails(obj, &d, r.query);
    }

    // The set flag picks the call, and query must match it. A get overwrites v.values, which is
    // why v is not const.
    MMRESULT details(HMIXEROBJ obj, ControlValue& v, DWORD query, bool set)
    {
        MIXERCONTROLDETAILS d{};
        d.cbStruct = sizeof(d);
        d.dwControlID = v.controlId;
        d.cChannels = v.channels;
        d.cMultipleItems = v.items;
        d.cbDetails = 4;
        d.paDetails = v.values.data();
        return set ? lib().setControlDetails(obj, &d, query) : lib().getControlDetails(obj, &d, query);
    }

    // The calls a program makes at that moment, each on the mixer object it is given.
    std::vector<Step> stepsOf(Moment moment)
    {
        std::vector<Step> steps;
        switch (moment)
        {
        case Moment::Start:
            // Turns a count into a result code so that it can be judged like the other steps; any
            // count but 6 is taken as no driver.
            steps.push_back(
                [this](HMIXEROBJ)
                { return lib().getNumDevs() == legacyDevices ? MMSYSERR_NOERROR : MMSYSERR_NODRIVER; });
            for (UINT d = 0; d < legacyDevices; ++d)
            {
                steps.push_back(
                    [this, d](HMIXEROBJ)
                    {
                        MIXERCAPSA caps{};
                        return lib().getDevCaps(d, &caps, sizeof(caps));
                    });
                steps.push_back(
                    [this, d](HMIXEROBJ)
                    {
                        UINT id = 0;
                        // The device number travels in the handle parameter, and the flag says to
                        // read it as a number.
                        return lib().getID(reinterpret_cast<HMIXEROBJ>(uintptr_t(d)), &id,
                                           MIXER_OBJECTF_MIXER);
                    });
                steps.push_back(
                    [this, d](HMIXEROBJ)
                    {
                        HMIXER h = nullptr;
                        const MMRESULT r = openWatched(h, d);
                        // The handle is closed within the step, so the start steps leave no open
                        // handles behind. The result reported is that of the open.
                        if (r == MMSYSERR_NOERROR)
                            lib().close(h);
                        return r;
                    });
            }
            break;
        case Moment::LineWalk:
            for (const KnownLine& known : lines)
            {
                steps.push_back(
                    [this, known](HMIXEROBJ obj)
                    {
                        MIXERLINEA line{};
                        line.cbStruct = sizeof(line);
                        line.dwLineID = known.line.dwLineID;
                        // No object type flag is given, so the same step serves a handle and a
                        // device number.
                        return lib().getLineInfo(obj, &line, MIXER_GETLINEINFOF_LINEID);
                    });
                if (known.controls.empty())
                    continue;
                steps.push_back(
                    [this, known](HMIXEROBJ obj)
                    {
                        std::vector<MIXERCONTROLA> controls(known.controls.size());
                        MIXERLINECONTROLSA lc{};
                        lc.cbStruct = sizeof(lc);
                        lc.dwLineID = known.line.dwLineID;
                        lc.cControls = DWORD(controls.size());
                        lc.cbmxctrl = sizeof(MIXERCONTROLA);
                        lc.pamxctrl = controls.data();
                        return lib().getLineControls(obj, &lc, MIXER_GETLINECONTROLSF_ALL);
                    });
            }
            break;
        case Moment::SceneSave:
            for (const ControlRead& r : readable)
                steps.push_back([this, r](HMIXEROBJ obj) { return read(obj, r); });
            break;
        case Moment::SceneRestore:
            for (const ControlValue& v : writable)
                steps.push_back([this, value = v](HMIXEROBJ obj) mutable
                                { return details(obj, value, MIXER_SETCONTROLDETAILSF_VALUE, true); });
            break;
        }
        return steps;
    }

    // A handle on the card that has read its lines, as the legacy mixer's does when it opens a
    // card, and so knows their controls and item texts.
    void openAndWalk(HMIXER& h)
    {
        // The walk runs before the fault, so that later steps meet a handle that may answer from
        // what it has learnt.
        ASSERT_EQ(openWatched(h, tessel), MMSYSERR_NOERROR);
        for (const Step& step : stepsOf(Moment::LineWalk))
            ASSERT_EQ(step(reinterpret_cast<HMIXEROBJ>(h)), MMSYSERR_NOERROR);
    }

    void inflict(Fault fault)
    {
        switch (fault)
        {
        case Fault::Killed:
            driver.kill();
            break;
        case Fault::FolderRemoved:
            driver.kill();
            driver.removeFolder();
            break;
        case Fault::Vanished:
            // The request goes over its own connection, so the mixer handles under test play no
            // part in causing the fault.
            ASSERT_TRUE(driver.simulation(card::simulation::vanish, {vanishMilliseconds}));
            break;
        case Fault::Restarted:
            ASSERT_TRUE(driver.simulation(card::simulation::restart, {}));
            break;
        }
    }

    void bringBack(Fault fault)
    {
        switch (fault)
        {
        case Fault::Killed:
        case Fault::FolderRemoved:
            ASSERT_TRUE(driver.start());
            break;
        case Fault::Vanished:
        {
            // The vanish lasts 300 ms; the 20 seconds are only the limit for a driver that never
            // returns. The steady clock keeps changes of the system time out of the wait.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!driver.serves() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The loop also ends at the deadline, so a fresh connection decides whether the driver
            // is really back.
            ASSERT_TRUE(driver.serves());
            break;
        }
        case Fault::Restarted:
            break;
        }
    }

    // The order of these three matters: the folder's path comes from scratch, and driver is built
    // from that path. Destruction runs backwards, so the driver process is killed before scratch
    // goes.
    platform::testing::ScratchFolder scratch{"wdm-loss"};
    std::filesystem::path deviceDir = scratch.path() / "dev";
    DriverProcess driver{deviceDir};
    std::vector<KnownLine> lines;
    std::vector<ControlRead> readable;
    std::vector<ControlValue> writable;
};

// Shows the whole sequence in a failure message, for example "6 6 0 " for two calls without a
// driver and then one that succeeded.
std::string resultsText(const std::vector<MMRESULT>& results)
{
    std::string text;
    for (const MMRESULT r : results)
        text += std::to_string(r) + " ";
    return text;
}

TEST_F(OrvaWDMDriverLossTest, EveryCallSaysNoDriverWhileItIsGoneAndWorksOnceItIsBack)
{
    struct Case
    {
        Fault fault;
        Moment moment;
        bool byHandle; // on a mixer opened before the fault (with a callback), else by device number
    };
    std::vector<Case> cases;
    for (const Fault fault : {Fault::Killed, Fault::FolderRemoved, Fault::Vanished, Fault::Restarted})
    {
        // A program's start has no handle yet, so it runs by device number only. Each fault thus
        // gives 1 + 3 * 2 = 7 cases, 28 in all.
        cases.push_back({fault, Moment::Start, false});
        for (const Moment moment : {Moment::LineWalk, Moment::SceneSave, Moment::SceneRestore})
            for (const bool byHandle : {true, false})
                cases.push_back({fault, moment, byHandle});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(nameOf(c.fault)) + " during " + nameOf(c.moment) +
                     (c.byHandle ? " on a handle" : " by device number"));
        const std::vector<Step> steps = stepsOf(c.moment);
        // With at least 3 steps, one or more run before the fault and two or more after it, so
        // after is never empty and after.front() is valid.
        ASSERT_GT(steps.size(), 2u);
        HMIXER h = nullptr;
        if (c.byHandle)
        {
            // An ASSERT inside a helper leaves only that helper; the wrapper ends the test here
            // too, instead of going on with a bad handle.
            ASSERT_NO_FATAL_FAILURE(openAndWalk(h));
        }
        const auto obj =
            c.byHandle ? reinterpret_cast<HMIXEROBJ>(h) : reinterpret_cast<HMIXEROBJ>(uintptr_t(tessel));

        // The start has 1 + 6 * 3 = 19 steps, so 9 run before the fault and the first one after it
        // is the opening of device 2.
        const size_t half = steps.size() / 2;
        for (size_t i = 0; i < half; ++i)
            ASSERT_EQ(steps[i](obj), MMSYSERR_NOERROR) << "step " << i;
        inflict(c.fault);
        // Results are collected without judging them one by one, because the order of successes
        // and failures is what counts.
        std::vector<MMRESULT> after;
        for (size_t i = half; i < steps.size(); ++i)
            after.push_back(steps[i](obj));

        // Nothing but success or no driver; once the driver is seen gone, a handle stays dead and
        // calls by device number only come back with a driver.
        const auto firstGone = std::find(after.begin(), after.end(), MMSYSERR_NODRIVER);
        const auto firstServed = std::find(after.begin(), after.end(), MMSYSERR_NOERROR);
        EXPECT_EQ(size_t(std::count(after.begin(), after.end(), MMSYSERR_NOERROR) +
                         std::count(after.begin(), after.end(), MMSYSERR_NODRIVER)),
                  after.size())
            << resultsText(after);
        if (c.byHandle)
        {
            // What the handle had already learnt of its card may answer before a request finds
            // the driver gone, never after.
            EXPECT_NE(firstGone, after.end()) << resultsText(after);
            // 0 0 6 6 passes and 0 6 0 fails: a handle must not come alive again, even if the
            // driver is already serving.
            EXPECT_EQ(std::find(firstGone, after.end(), MMSYSERR_NOERROR), after.end()) << resultsText(after);
        }
        else
        {
            // The reverse rule for device numbers: 6 6 0 0 passes and 0 6 fails. When nothing was
            // served, the search starts at the end and passes.
            EXPECT_EQ(std::find(firstServed, after.end(), MMSYSERR_NODRIVER), after.end())
                << resultsText(after);
            // After a restart the driver may be serving again before the next call, so either
            // result is accepted there.
            if (c.fault != Fault::Restarted)
            {
                EXPECT_EQ(after.front(), MMSYSERR_NODRIVER) << resultsText(after);
            }
            // A killed driver stays away until bringBack(), so no call may succeed. A vanished one
            // may return while the steps are still running.
            if (c.fault == Fault::Killed || c.fault == Fault::FolderRemoved)
            {
                EXPECT_EQ(firstServed, after.end()) << resultsText(after);
            }
        }

        bringBack(c.fault);
        if (c.byHandle)
        {
            // The driver is back by now, yet the old handle must still be refused; closing it must
            // succeed all the same.
            EXPECT_EQ(steps.front()(obj), MMSYSERR_NODRIVER);
            EXPECT_EQ(lib().close(h), MMSYSERR_NOERROR);
            ASSERT_NO_FATAL_FAILURE(openAndWalk(h));
        }
        EXPECT_EQ(lib().getNumDevs(), legacyDevices);
        // obj still holds the old handle, while h was reopened above, so the object has to be
        // taken anew. A device number stays as it is.
        const auto again = c.byHandle ? reinterpret_cast<HMIXEROBJ>(h) : obj;
        // The whole list is run, including the half made before the fault, to show that nothing
        // stays broken for the next case.
        for (size_t i = 0; i < steps.size(); ++i)
            ASSERT_EQ(steps[i](again), MMSYSERR_NOERROR) << "step " << i << " once the driver is back";
        if (c.byHandle)
        {
            EXPECT_EQ(lib().close(h), MMSYSERR_NOERROR);
        }
    }
}

} // namespace
} // namespace orva::sim
