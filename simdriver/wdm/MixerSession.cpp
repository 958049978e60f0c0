#include "MixerSession.h"

#include "orva/platform/DeviceFile.h"
#include "orva/platform/DeviceWire.h"
#include "orva/platform/Mutex.h"
#include "orva/platform/ThreadSafety.h"
#ifdef _WIN32
#include "orva/platform/DevicePipe.h"
#else
#include "orva/platform/DeviceDirectory.h"
#include "orva/platform/SocketDeviceFile.h"
#endif
#include "orva/card/MixerViewRequests.h"
#include "orva/card/SharedControlsBlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

namespace orva::wdm
{
namespace
{

namespace mr = card::mixer_requests;
using platform::DeviceFile;
using platform::wire::getU32;
using platform::wire::putU32;

// The top four bits of the flags say what kind of object the caller passes, the low four which
// query is meant. The calls that take a query refuse flags with other bits set.
constexpr DWORD objectTypeMask = 0xF0000000;
constexpr DWORD queryMask = 0xF;
// How often the watcher asks, for every mixer opened with a callback, for the changes since the
// last ones it saw.
constexpr auto changePollInterval = std::chrono::milliseconds(10);
constexpr uint32_t changesPerAsk = 1024;
// A change takes 8 bytes, its message and its id, so 1024 of them need 8192; the 16 more leave
// room for the 12-byte head that deliver() reads.
constexpr size_t changesAnswerBytes = 16 + 8 * changesPerAsk;
constexpr size_t maxAnswerBytes = platform::wire::maxFrameBytes - platform::wire::replyHeaderBytes;
// Upper bound for channels times items. The 32 bytes held back leave room for the words in front
// of the values in a set request.
constexpr size_t maxWords = (maxAnswerBytes - 32) / 4;
// Room for a line record and, on every line of these cards, its description; sources have a few
// controls, and the driver fills each answer's whole room before it trims it.
constexpr size_t lineAnswerBytes = 32768;
constexpr size_t sourceAnswerBytes = 4096;

// Callers must test the result for null, which means there is no driver to talk to.
std::unique_ptr<DeviceFile> connectToDriver()
{
#ifdef _WIN32
    // Only the simulated driver's pipe speaks these requests; the card driver's own device never.
    if (!platform::devicePipePrefix())
        return nullptr;
    return platform::systemDeviceOpener().open(L"\\\\.\\O2Mixer0");
#else
    return platform::SocketDeviceFile::connect(platform::deviceDirectory() / "O2Mixer0");
#endif
}

// A request may fail on a healthy connection; only a channel fault counts as the driver being
// gone.
bool isConnected(const DeviceFile& file)
{
    return file.fault() == platform::ChannelFault::None;
}

// One connection and the lock that keeps its requests and answers together.
struct Channel
{
    platform::Mutex lock;
    std::unique_ptr<DeviceFile> file ORVA_GUARDED_BY(lock);
    std::vector<uint8_t> out ORVA_GUARDED_BY(lock);

    // False when no driver answers.
    bool connect()
    {
        const platform::MutexLock guard(lock);
        file = connectToDriver();
        return file != nullptr;
    }

    void disconnect()
    {
        const platform::MutexLock guard(lock);
        file.reset();
    }

    // True once a request has found the driver gone.
    bool broken()
    {
        const platform::MutexLock guard(lock);
        return !file || !isConnected(*file);
    }

    // Sends the words and bytes; `answer` receives the bytes after the result word.
    MMRESULT call(uint32_t code, const std::vector<uint32_t>& words, std::vector<uint8_t>& answer,
                  size_t capacity, const std::vector<uint8_t>& extra = {}, bool reconnect = false)
    {
        const platform::MutexLock guard(lock);
        if ((!file || !isConnected(*file)) && reconnect)
            file = connectToDriver();
        if (!file || !isConnected(*file))
            return MMSYSERR_NODRIVER;
        std::vector<uint8_t> in(4 * words.size());
        for (size_t i = 0; i < words.size(); ++i)
            putU32(in.data() + 4 * i, words[i]);
        in.insert(in.end(), extra.begin(), extra.end());
        // The buffer is kept from call to call: most answers are small, but none is cut short.
        if (out.size() < std::min(capacity + 4, maxAnswerBytes))
            out.resize(std::min(capacity + 4, maxAnswerBytes));
        const std::span<uint8_t> room(out.data(), std::min(capacity + 4, maxAnswerBytes));
        platform::DeviceReply reply = file->control(code, in, room);
        // A shared connection outlives a driver restart; the first call after one connects anew,
        // and while no driver answers there is no connection at all.
        if (!reply.ok && !isConnected(*file) && reconnect)
        {
            file = connectToDriver();
            if (!file)
                return MMSYSERR_NODRIVER;
            reply = file->control(code, in, room);
        }
        if (!reply.ok || reply.outLength < 4)
            return isConnected(*file) ? MMSYSERR_ERROR : MMSYSERR_NODRIVER;
        answer.assign(out.begin() + 4, out.begin() + static_cast<ptrdiff_t>(reply.outLength));
        return getU32(out.data());
    }
};

// What a handle learnt of its card's lines: their controls and item texts never change while the
// card lives, and the handle does not outlive it.
struct Descriptions
{
    platform::Mutex lock;
    std::unordered_map<DWORD, std::vector<MIXERCONTROLA>> controlsOfLine ORVA_GUARDED_BY(lock);
    // The line id and the record of each control.
    std::unordered_map<DWORD, std::pair<DWORD, MIXERCONTROLA>> controlById ORVA_GUARDED_BY(lock);
    std::unordered_map<DWORD, std::vector<MIXERCONTROLDETAILS_LISTTEXTA>>
        textsOfControl ORVA_GUARDED_BY(lock);

    // Takes the description that follows a line record; a malformed one is ignored.
    void learn(DWORD lineId, const uint8_t* at, size_t bytes)
    {
        const auto word = [&](size_t offset) { return getU32(at + offset); };
        if (bytes < 4)
            return;
        const uint32_t count = word(0);
        size_t offset = 4;
        if (count > bytes / sizeof(MIXERCONTROLA) || offset + count * sizeof(MIXERCONTROLA) + 4 > bytes)
            return;
        std::vector<MIXERCONTROLA> controls(count);
        std::memcpy(controls.data(), at + offset, count * sizeof(MIXERCONTROLA));
        offset += count * sizeof(MIXERCONTROLA);
        const uint32_t lists = word(offset);
        offset += 4;
        std::vector<std::pair<DWORD, std::vector<MIXERCONTROLDETAILS_LISTTEXTA>>> texts;
        for (uint32_t l = 0; l < lists; ++l)
        {
            if (offset + 8 > bytes)
                return;
            const DWORD id = word(offset);
            const uint32_t items = word(offset + 4);
            offset += 8;
            if (items > (bytes - offset) / sizeof(MIXERCONTROLDETAILS_LISTTEXTA))
                return;
            std::vector<MIXERCONTROLDETAILS_LISTTEXTA> t(items);
            std::memcpy(t.data(), at + offset, items * sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
            offset += items * sizeof(MIXERCONTROLDETAILS_LISTTEXTA);
            texts.emplace_back(id, std::move(t));
        }
        const platform::MutexLock guard(lock);
        for (const MIXERCONTROLA& c : controls)
            controlById[c.dwControlID] = {lineId, c};
        for (auto& [id, t] : texts)
            textsOfControl[id] = std::move(t);
        controlsOfLine[lineId] = std::move(controls);
    }
};

// Its address is the HMIXER the caller gets. The handle table, a running call and the watcher
// share ownership, so closing on one thread does not free it under another.
struct OpenMixer
{
    UINT device = 0;
    Channel channel;
    Descriptions descriptions;
    MixerCallback callback = nullptr;
    DWORD_PTR instance = 0;
    // How far this mixer has seen the driver's changes: first taken from the watch request in
    // open(), then from each answer.
    uint32_t since = 0;                 // the watcher's, under its lock
    uint64_t order = 0;                 // when the watcher took it
    std::atomic<bool> stopping = false; // set when closed; no callback starts after it
};

// Device-number calls share one connection, made again when the driver has gone.
Channel& sharedChannel()
{
    static Channel channel;
    return channel;
}

platform::Mutex handlesLock;
std::map<HMIXER, std::shared_ptr<OpenMixer>>& handles() ORVA_REQUIRES(handlesLock)
{
    static std::map<HMIXER, std::shared_ptr<OpenMixer>> open;
    return open;
}

std::shared_ptr<OpenMixer> findHandle(const void* h)
{
    const platform::MutexLock guard(handlesLock);
    const auto it = handles().find(static_cast<HMIXER>(const_cast<void*>(h)));
    return it == handles().end() ? nullptr : it->second;
}

// What a mixer object names: an open handle, or a device number.
struct Target
{
    // Null when the object was a device number.
    std::shared_ptr<OpenMixer> mixer;
    UINT device = 0;

    MMRESULT call(uint32_t code, std::vector<uint32_t> words, std::vector<uint8_t>& answer, size_t capacity,
                  const std::vector<uint8_t>& extra = {}) const
    {
        // The device number goes in front of the caller's words: {query} is sent as {device,
        // query}.
        words.insert(words.begin(), device);
        return mixer ? mixer->channel.call(code, words, answer, capacity, extra)
                     : sharedChannel().call(code, words, answer, capacity, extra, true);
    }
};

// Handles are taken as handles whatever the flags say, as callers often pass bare query flags;
// anything else must be a device number.
MMRESULT resolve(const void* object, DWORD flags, Target& target)
{
    const DWORD type = flags & objectTypeMask;
    if (type != MIXER_OBJECTF_MIXER && type != MIXER_OBJECTF_HMIXER)
        return MMSYSERR_INVALFLAG;
    if (auto mixer = findHandle(object))
    {
        // A handle dies with the driver it was opened on, whatever it still knows of its card.
        if (mixer->channel.broken())
            return MMSYSERR_NODRIVER;
        target.device = mixer->device;
        target.mixer = std::move(mixer);
        return MMSYSERR_NOERROR;
    }
    const auto value = reinterpret_cast<uintptr_t>(object);
    if (type == MIXER_OBJECTF_HMIXER || value > 0xFFFF)
        return MMSYSERR_INVALHANDLE;
    target.device = static_cast<UINT>(value);
    return MMSYSERR_NOERROR;
}

// Changes were dropped before this client saw them: every destination counts as changed.
void reportEveryDestination(OpenMixer& mixer, Channel& channel)
{
    std::vector<uint8_t> answer;
    if (channel.call(mr::getDevCaps, {mixer.device}, answer, sizeof(MIXERCAPSA)) != MMSYSERR_NOERROR ||
        answer.size() < sizeof(MIXERCAPSA))
        return;
    // The capabilities are asked for only to learn how many destinations there are.
    MIXERCAPSA caps;
    std::memcpy(&caps, answer.data(), sizeof(caps));
    for (DWORD d = 0; d < caps.cDestinations; ++d)
    {
        MIXERLINEA line{};
        line.cbStruct = sizeof(line);
        line.dwDestination = d;
        std::vector<uint8_t> record(sizeof(line));
        std::memcpy(record.data(), &line, sizeof(line));
        // The record carries the destination number in and the line id back. The room is one bare
        // line record, as no description is needed here, and a destination that cannot be read is
        // skipped.
        if (channel.call(mr::getLineInfo, {mixer.device, MIXER_GETLINEINFOF_DESTINATION}, answer,
                         sizeof(line), record) != MMSYSERR_NOERROR ||
            answer.size() < sizeof(line))
            continue;
        std::memcpy(&line, answer.data(), sizeof(line));
        mixer.callback(reinterpret_cast<HMIXER>(&mixer), MM_MIXM_LINE_CHANGE, mixer.instance, line.dwLineID,
                       0);
    }
}

// One thread and one connection for every mixer opened with a callback: each tick asks for all
// their changes in one batch, so six open cards cost one round trip, not six.
class ChangeWatcher
{
public:
    static ChangeWatcher& instance()
    {
#ifdef _WIN32
        // There a process's other threads are ended before a DLL's static objects go, perhaps
        // holding the watcher's lock: the watcher is left to the process's end.
        static auto* watcher = new ChangeWatcher;
        return *watcher;
#else
        static ChangeWatcher watcher;
        return watcher;
#endif
    }

    // At exit or when the library is unloaded: mixers still open hear no more, and the thread has
    // ended before what it uses goes.
    ~ChangeWatcher()
    {
        std::thread ending;
        {
            const platform::MutexLock guard(lock);
            ++generation;
            running = false;
            watched.clear();
            ending = std::move(thread);
        }
        tick.notify_all();
        if (!ending.joinable())
            return;
        if (std::this_thread::get_id() == ending.get_id())
            ending.detach(); // the program ends from a callback
        else
            ending.join();
    }

    void add(const std::shared_ptr<OpenMixer>& mixer)
    {
        const platform::MutexLock guard(lock);
        mixer->order = ++opened;
        watched.push_back(mixer);
        if (running)
            return;
        // A thread that ended after its last mixer was closed from a callback has only to return.
        if (thread.joinable())
            thread.join();
        running = true;
        thread = std::thread(&ChangeWatcher::run, this, generation);
    }

    // After it returns no callback of the mixer runs, unless the caller is that callback's thread.
    void remove(OpenMixer& mixer)
    {
        platform::MutexLock guard(lock);
        mixer.stopping = true;
        std::erase_if(watched, [&](const auto& m) { return m.get() == &mixer; });
        if (std::this_thread::get_id() == thread.get_id())
            return;
        while (delivering == &mixer)
            guard.wait(idle);
        if (!watched.empty() || !running)
            return;
        ++generation;
        running = false;
        std::thread ending = std::move(thread);
        guard.unlock();
        tick.notify_all();
        ending.join();
        // The next first mixer may have a driver of its own.
        channel.disconnect();
    }

private:
    void run(uint64_t mine)
    {
        platform::MutexLock guard(lock);
        for (;;)
        {
            const auto due = std::chrono::steady_clock::now() + changePollInterval;
            while (generation == mine && guard.waitUntil(tick, due))
            {
            }
            if (generation != mine)
                return;
            if (watched.empty())
            {
                // The last mixer was closed from its own callback; the next first mixer, or the
                // end of the library, joins this thread.
                channel.disconnect();
                running = false;
                ++generation;
                return;
            }
            const std::vector<std::shared_ptr<OpenMixer>> asked = watched;
            const uint64_t latest = opened;
            std::vector<std::vector<uint8_t>> answers(asked.size());
            guard.unlock();
            const bool alive = ask(asked, answers, latest);
            guard.lock();
            if (!alive)
            {
                // The driver has gone, and every handle opened before the connection broke with
                // it; one opened since has a new driver and is asked on a new connection.
                channel.disconnect();
                std::erase_if(watched, [&](const auto& m) { return m->order <= connectedOrder; });
                continue;
            }
            for (size_t i = 0; i < asked.size(); ++i)
            {
                OpenMixer& mixer = *asked[i];
                if (mixer.stopping || answers[i].size() < 12)
                    continue;
                mixer.since = getU32(answers[i].data());
                delivering = &mixer;
                guard.unlock();
                deliver(mixer, answers[i]);
                guard.lock();
                delivering = nullptr;
                idle.notify_all();
            }
        }
    }

    // One batch of change requests; false when the driver has gone.
    bool ask(const std::vector<std::shared_ptr<OpenMixer>>& asked, std::vector<std::vector<uint8_t>>& answers,
             uint64_t latest)
    {
        const platform::MutexLock guard(channel.lock);
        if (!channel.file)
        {
            channel.file = connectToDriver();
            connectedOrder = latest;
        }
        if (!channel.file || !isConnected(*channel.file))
            return false;
        std::vector<std::vector<uint8_t>> ins(asked.size(), std::vector<uint8_t>(12));
        std::vector<platform::DeviceRequest> requests(asked.size());
        for (size_t i = 0; i < asked.size(); ++i)
        {
            putU32(ins[i].data(), asked[i]->device);
            putU32(ins[i].data() + 4, asked[i]->since);
            putU32(ins[i].data() + 8, changesPerAsk);
            answers[i].resize(4 + changesAnswerBytes);
            requests[i] = {mr::changes, ins[i], answers[i]};
        }
        const std::vector<platform::DeviceReply> replies = channel.file->controlMany(requests);
        if (!isConnected(*channel.file))
            return false;
        for (size_t i = 0; i < asked.size(); ++i)
        {
            std::vector<uint8_t>& answer = answers[i];
            if (!replies[i].ok || replies[i].outLength < 4 || getU32(answer.data()) != MMSYSERR_NOERROR)
            {
                answer.clear();
                continue;
            }
            answer.resize(replies[i].outLength);
            answer.erase(answer.begin(), answer.begin() + 4);
        }
        return true;
    }

    void deliver(OpenMixer& mixer, const std::vector<uint8_t>& answer)
    {
        const auto h = reinterpret_cast<HMIXER>(&mixer);
        // The individual changes that did arrive are still delivered after this.
        if ((getU32(answer.data() + 4) & mr::changesOverflowed) != 0)
            reportEveryDestination(mixer, channel);
        // The count is not believed beyond the bytes received: an answer of 28 bytes holds (28 -
        // 12) / 8 = 2 changes. run() has made sure of the first 12, so the subtraction cannot
        // wrap.
        const uint32_t count =
            std::min<uint32_t>(getU32(answer.data() + 8), uint32_t((answer.size() - 12) / 8));
        // Looks at `stopping` before each change, so a callback that closes its own mixer gets
        // none of the rest.
        for (uint32_t i = 0; i < count && !mixer.stopping; ++i)
        {
            const uint8_t* change = answer.data() + 12 + 8 * i;
            mixer.callback(h, getU32(change), mixer.instance, getU32(change + 4), 0);
        }
    }

    platform::Mutex lock;
    std::condition_variable tick;
    std::condition_variable idle;
    std::vector<std::shared_ptr<OpenMixer>> watched ORVA_GUARDED_BY(lock);
    std::thread thread ORVA_GUARDED_BY(lock);
    bool running ORVA_GUARDED_BY(lock) = false; // the thread asks for changes
    uint64_t generation ORVA_GUARDED_BY(lock) = 0;
    uint64_t opened ORVA_GUARDED_BY(lock) = 0; // mixers added so far
    const OpenMixer* delivering ORVA_GUARDED_BY(lock) = nullptr;
    // The watcher thread's alone: its connection, and the last mixer added before it was made.
    Channel channel;
    uint64_t connectedOrder = 0;
};

// The number of devices, or why the driver could not tell it.
MMRESULT countDevices(UINT& count)
{
    std::vector<uint8_t> answer;
    if (const MMRESULT r = sharedChannel().call(mr::getNumDevs, {}, answer, 4, {}, true);
        r != MMSYSERR_NOERROR)
        return r;
    if (answer.size() < 4)
        return MMSYSERR_ERROR;
    count = getU32(answer.data());
    return MMSYSERR_NOERROR;
}

} // namespace

UINT numDevs()
{
    UINT count = 0;
    return countDevices(count) == MMSYSERR_NOERROR ? count : 0;
}

MMRESULT getID(HMIXEROBJ object, UINT* id, DWORD flags)
{
    if (id == nullptr)
        return MMSYSERR_INVALPARAM;
    Target target;
    if (const MMRESULT r = resolve(object, flags, target); r != MMSYSERR_NOERROR)
        return r;
    if (!target.mixer)
    {
        UINT count = 0;
        if (const MMRESULT r = countDevices(count); r != MMSYSERR_NOERROR)
            return r;
        if (target.device >= count)
            return MMSYSERR_BADDEVICEID;
    }
    *id = target.device;
    return MMSYSERR_NOERROR;
}

MMRESULT getDevCaps(UINT_PTR device, MIXERCAPSA* caps, UINT size)
{
    // Comes before the null test, so asking for zero bytes succeeds even without a buffer.
    if (size == 0)
        return MMSYSERR_NOERROR;
    if (caps == nullptr)
        return MMSYSERR_INVALPARAM;
    Target target;
    // The device may also be an open handle. This call reports an object that is neither as a bad
    // device, not as a bad handle.
    if (const MMRESULT r = resolve(reinterpret_cast<const void*>(device), MIXER_OBJECTF_MIXER, target);
        r != MMSYSERR_NOERROR)
        return r == MMSYSERR_INVALHANDLE ? MMSYSERR_BADDEVICEID : r;
    std::vector<uint8_t> answer;
    const MMRESULT r = target.call(mr::getDevCaps, {}, answer, sizeof(MIXERCAPSA));
    if (r != MMSYSERR_NOERROR)
        return r;
    if (answer.size() < sizeof(MIXERCAPSA))
        return MMSYSERR_ERROR;
    // A caller with a smaller structure gets the leading part that fits.
    std::memcpy(caps, answer.data(), std::min<size_t>(size, sizeof(MIXERCAPSA)));
    return MMSYSERR_NOERROR;
}

MMRESULT open(HMIXER* mixer, UINT device, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    if (mixer == nullptr)
        return MMSYSERR_INVALPARAM;
    const DWORD callbackType = flags & CALLBACK_TYPEMASK;
    if ((flags & ~(CALLBACK_TYPEMASK | objectTypeMask)) != 0 ||
        (callbackType != CALLBACK_NULL && callbackType != CALLBACK_FUNCTION))
        return MMSYSERR_INVALFLAG;
    if (callbackType == CALLBACK_FUNCTION && callback == 0)
        return MMSYSERR_INVALPARAM;
    Target target;
    if (const MMRESULT r =
            resolve(reinterpret_cast<const void*>(uintptr_t(device)), flags & objectTypeMask, target);
        r != MMSYSERR_NOERROR)
        return r == MMSYSERR_INVALHANDLE ? MMSYSERR_BADDEVICEID : r;

    auto opened = std::make_shared<OpenMixer>();
    opened->device = target.device;
    if (!opened->channel.connect())
        return MMSYSERR_NODRIVER;
    std::vector<uint8_t> answer;
    if (const MMRESULT r = opened->channel.call(mr::getDevCaps, {target.device}, answer, sizeof(MIXERCAPSA));
        r != MMSYSERR_NOERROR)
        return r;
    if (callbackType == CALLBACK_FUNCTION)
    {
        if (const MMRESULT r = opened->channel.call(mr::watch, {target.device}, answer, 4);
            r != MMSYSERR_NOERROR)
            return r;
        if (answer.size() < 4)
            return MMSYSERR_ERROR;
        opened->callback = reinterpret_cast<MixerCallback>(callback);
        opened->instance = instance;
        opened->since = getU32(answer.data());
    }
    const auto h = reinterpret_cast<HMIXER>(opened.get());
    {
        const platform::MutexLock guard(handlesLock);
        handles()[h] = opened;
    }
    if (opened->callback != nullptr)
        ChangeWatcher::instance().add(opened);
    *mixer = h;
    return MMSYSERR_NOERROR;
}

MMRESULT close(HMIXER mixer)
{
    std::shared_ptr<OpenMixer> closing;
    {
        const platform::MutexLock guard(handlesLock);
        const auto it = handles().find(mixer);
        if (it == handles().end())
            return MMSYSERR_INVALHANDLE;
        closing = std::move(it->second);
        handles().erase(it);
    }
    if (closing->callback != nullptr)
        ChangeWatcher::instance().remove(*closing);
    return MMSYSERR_NOERROR;
}

MMRESULT getLineInfo(HMIXEROBJ object, MIXERLINEA* line, DWORD flags)
{
    if (line == nullptr || line->cbStruct < sizeof(MIXERLINEA))
        return MMSYSERR_INVALPARAM;
    const DWORD query = flags & queryMask;
    if ((flags & ~(queryMask | objectTypeMask)) != 0 || query > MIXER_GETLINEINFOF_TARGETTYPE)
        return MMSYSERR_INVALFLAG;
    Target target;
    if (const MMRESULT r = resolve(object, flags, target); r != MMSYSERR_NOERROR)
        return r;
    // The caller's whole record goes along, since which of its fields are input depends on the
    // query.
    std::vector<uint8_t> record(sizeof(MIXERLINEA));
    std::memcpy(record.data(), line, sizeof(MIXERLINEA));
    std::vector<uint8_t> answer;
    // An open handle takes the line's description along and keeps it.
    const MMRESULT r = target.call(mr::getLineInfo, {query}, answer,
                                   !target.mixer                        ? sizeof(MIXERLINEA)
                                   : query == MIXER_GETLINEINFOF_SOURCE ? sourceAnswerBytes
                                                                        : lineAnswerBytes,
                                   record);
    if (r != MMSYSERR_NOERROR)
        return r;
    if (answer.size() < sizeof(MIXERLINEA))
        return MMSYSERR_ERROR;
    // The answer overwrites the whole record, so the size the caller stated is put back
    // afterwards.
    const DWORD size = line->cbStruct;
    std::memcpy(line, answer.data(), sizeof(MIXERLINEA));
    line->cbStruct = size;
    // What follows the line record is its description. A device number made no room for one and
    // has nowhere to keep it.
    if (target.mixer)
        target.mixer->descriptions.learn(line->dwLineID, answer.data() + sizeof(MIXERLINEA),
                                         answer.size() - sizeof(MIXERLINEA));
    return MMSYSERR_NOERROR;
}

MMRESULT getLineControls(HMIXEROBJ object, MIXERLINECONTROLSA* controls, DWORD flags)
{
    if (controls == nullptr || controls->cbStruct < sizeof(MIXERLINECONTROLSA) ||
        controls->pamxctrl == nullptr || controls->cbmxctrl < sizeof(MIXERCONTROLA))
        return MMSYSERR_INVALPARAM;
    const DWORD query = flags & queryMask;
    if ((flags & ~(queryMask | objectTypeMask)) != 0 || query > MIXER_GETLINECONTROLSF_ONEBYTYPE)
        return MMSYSERR_INVALFLAG;
    const uint32_t count = query == MIXER_GETLINECONTROLSF_ALL ? controls->cControls : 1;
    if (count == 0 || count > (maxAnswerBytes - 16) / sizeof(MIXERCONTROLA))
        return MMSYSERR_INVALPARAM;
    Target target;
    if (const MMRESULT r = resolve(object, flags, target); r != MMSYSERR_NOERROR)
        return r;
    auto* to = reinterpret_cast<uint8_t*>(controls->pamxctrl);
    if (target.mixer)
    {
        // Answered from what the handle knows, with the checks the driver makes.
        Descriptions& known = target.mixer->descriptions;
        const platform::MutexLock guard(known.lock);
        if (query == MIXER_GETLINECONTROLSF_ONEBYID)
        {
            const auto it = known.controlById.find(controls->dwControlID);
            if (it != known.controlById.end())
            {
                std::memcpy(to, &it->second.second, sizeof(MIXERCONTROLA));
                controls->dwLineID = it->second.first;
                return MMSYSERR_NOERROR;
            }
        }
        else if (const auto it = known.controlsOfLine.find(controls->dwLineID);
                 it != known.controlsOfLine.end())
        {
            const std::vector<MIXERCONTROLA>& list = it->second;
            if (query == MIXER_GETLINECONTROLSF_ALL)
            {
                if (count != list.size())
                    return MMSYSERR_INVALPARAM;
                for (size_t i = 0; i < list.size(); ++i)
                    std::memcpy(to + i * controls->cbmxctrl, &list[i], sizeof(MIXERCONTROLA));
                return MMSYSERR_NOERROR;
            }
            for (const MIXERCONTROLA& c : list)
                if (c.dwControlType == controls->dwControlType)
                {
                    std::memcpy(to, &c, sizeof(MIXERCONTROLA));
                    return MMSYSERR_NOERROR;
                }
            return MIXERR_INVALCONTROL;
        }
    }
    std::vector<uint8_t> answer;
    const MMRESULT r = target.call(mr::getLineControls,
                                   {query, controls->dwLineID, controls->dwControlID, controls->cControls},
                                   answer, 8 + size_t(count) * sizeof(MIXERCONTROLA));
    if (r != MMSYSERR_NOERROR)
        return r;
    if (answer.size() < 8)
        return MMSYSERR_ERROR;
    const uint32_t got = getU32(answer.data() + 4);
    if (got > count || answer.size() < 8 + size_t(got) * sizeof(MIXERCONTROLA))
        return MMSYSERR_ERROR;
    for (uint32_t i = 0; i < got; ++i)
        std::memcpy(to + size_t(i) * controls->cbmxctrl,
                    answer.data() + 8 + size_t(i) * sizeof(MIXERCONTROLA), sizeof(MIXERCONTROLA));
    if (query == MIXER_GETLINECONTROLSF_ONEBYID)
        controls->dwLineID = getU32(answer.data());
    return MMSYSERR_NOERROR;
}

MMRESULT getControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags)
{
    if (details == nullptr || details->cbStruct < sizeof(MIXERCONTROLDETAILS) ||
        details->paDetails == nullptr || details->cbDetails == 0)
        return MMSYSERR_INVALPARAM;
    const DWORD query = flags & queryMask;
    if ((flags & ~(queryMask | objectTypeMask)) != 0 || query > MIXER_GETCONTROLDETAILSF_LISTTEXT)
        return MMSYSERR_INVALFLAG;
    const uint64_t elements = uint64_t(details->cChannels) * std::max<DWORD>(details->cMultipleItems, 1);
    if (elements == 0 || elements > maxWords)
        return MMSYSERR_INVALPARAM;
    Target target;
    if (const MMRESULT r = resolve(object, flags, target); r != MMSYSERR_NOERROR)
        return r;
    if (target.mixer && query == MIXER_GETCONTROLDETAILSF_LISTTEXT && details->cChannels == 1 &&
        details->cbDetails >= sizeof(MIXERCONTROLDETAILS_LISTTEXTA))
    {
        Descriptions& known = target.mixer->descriptions;
        const platform::MutexLock guard(known.lock);
        const auto it = known.textsOfControl.find(details->dwControlID);
        if (it != known.textsOfControl.end() && it->second.size() == details->cMultipleItems)
        {
            auto* to = static_cast<uint8_t*>(details->paDetails);
            for (size_t i = 0; i < it->second.size(); ++i)
                std::memcpy(to + i * details->cbDetails, &it->second[i],
                            sizeof(MIXERCONTROLDETAILS_LISTTEXTA));
            return MMSYSERR_NOERROR;
        }
    }
    std::vector<uint8_t> answer;
    const MMRESULT r =
        target.call(mr::getControlDetails,
                    {query, details->dwControlID, details->cChannels, details->cMultipleItems}, answer,
                    4 + std::max<size_t>(size_t(elements) * sizeof(MIXERCONTROLDETAILS_LISTTEXTA),
                                         card::SharedControlsBlock::sizeBytes));
    if (r != MMSYSERR_NOERROR)
        return r;
    if (answer.size() < 4)
        return MMSYSERR_ERROR;
    const size_t element = getU32(answer.data());
    if (element == 0 || (answer.size() - 4) % element != 0)
        return MMSYSERR_ERROR;
    if (details->cbDetails < element)
        return MMSYSERR_INVALPARAM;
    // The caller's buffer holds channels x items elements; the answer never has more.
    const size_t got = std::min<size_t>((answer.size() - 4) / element, size_t(elements));
    auto* to = static_cast<uint8_t*>(details->paDetails);
    for (size_t i = 0; i < got; ++i)
        std::memcpy(to + i * details->cbDetails, answer.data() + 4 + i * element, element);
    return MMSYSERR_NOERROR;
}

MMRESULT setControlDetails(HMIXEROBJ object, MIXERCONTROLDETAILS* details, DWORD flags)
{
    // Four bytes are read from each element, so the caller's elements must be at least that large.
    if (details == nullptr || details->cbStruct < sizeof(MIXERCONTROLDETAILS) ||
        details->paDetails == nullptr || details->cbDetails < 4)
        return MMSYSERR_INVALPARAM;
    const DWORD query = flags & queryMask;
    if ((flags & ~(queryMask | objectTypeMask)) != 0 || query > MIXER_SETCONTROLDETAILSF_CUSTOM)
        return MMSYSERR_INVALFLAG;
    if (query == MIXER_SETCONTROLDETAILSF_CUSTOM)
        return MMSYSERR_NOTSUPPORTED;
    const uint64_t elements = uint64_t(details->cChannels) * std::max<DWORD>(details->cMultipleItems, 1);
    if (elements == 0 || elements > maxWords)
        return MMSYSERR_INVALPARAM;
    Target target;
    if (const MMRESULT r = resolve(object, flags, target); r != MMSYSERR_NOERROR)
        return r;
    // Gathers the first word of each element without gaps: with cbDetails 8, two elements at
    // offsets 0 and 8 are sent as 8 bytes in a row.
    std::vector<uint8_t> values(4 * size_t(elements));
    const auto* from = static_cast<const uint8_t*>(details->paDetails);
    for (size_t i = 0; i < elements; ++i)
        std::memcpy(values.data() + 4 * i, from + i * details->cbDetails, 4);
    std::vector<uint8_t> answer;
    // Nothing but the result word is expected back, hence the capacity of 0, and that result is
    // returned as it is.
    return target.call(mr::setControlDetails,
                       {query, details->dwControlID, details->cChannels, details->cMultipleItems}, answer, 0,
                       values);
}

} // namespace orva::wdm
