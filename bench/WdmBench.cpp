// The multimedia-mixer view's costs through libOrvaWDM.so and the socket: one 4-byte value and one
// 1184-byte custom detail, beside the device channel's get of the same value and block and a bare
// ping-pong of the view's frames, in the same run; and building a card's whole line and control
// list as the older mixer does when it opens a card.

#include "PingPong.h"
#include "ServedMachine.h"
#include "orva/driver/CMixerAPI.h"
#include "orva/platform/MultimediaMixer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <vector>

namespace
{

using namespace orva;
namespace mm = platform::mm;

// Frames of the view's requests: header and words, answer header, result, element size and data.
constexpr size_t valueRequestBytes = 12 + 6 * 4;
constexpr size_t valueReplyBytes = 8 + 3 * 4;
constexpr size_t blockReplyBytes = 8 + 2 * 4 + 1184;

struct Wdm
{
    mm::OpenFn open = nullptr;
    mm::CloseFn close = nullptr;
    mm::GetDevCapsFn getDevCaps = nullptr;
    mm::GetLineInfoFn getLineInfo = nullptr;
    mm::GetLineControlsFn getLineControls = nullptr;
    mm::GetControlDetailsFn getControlDetails = nullptr;

    Wdm()
    {
        void* h = ::dlopen(ORVA_WDM_LIBRARY, RTLD_NOW);
        if (h == nullptr)
            return;
        open = reinterpret_cast<mm::OpenFn>(::dlsym(h, "OmixerOpen"));
        close = reinterpret_cast<mm::CloseFn>(::dlsym(h, "OmixerClose"));
        getDevCaps = reinterpret_cast<mm::GetDevCapsFn>(::dlsym(h, "OmixerGetDevCaps"));
        getLineInfo = reinterpret_cast<mm::GetLineInfoFn>(::dlsym(h, "OmixerGetLineInfo"));
        getLineControls = reinterpret_cast<mm::GetLineControlsFn>(::dlsym(h, "OmixerGetLineControls"));
        getControlDetails = reinterpret_cast<mm::GetControlDetailsFn>(::dlsym(h, "OmixerGetControlDetails"));
    }
};

Wdm& wdm()
{
    static Wdm w;
    return w;
}

bench::Served& defaultMachine()
{
    static bench::Served s;
    return s;
}

bench::Served& legacyMachine()
{
    static bench::Served s("legacy.json");
    return s;
}

// Opens device `device` of a served machine; the library finds it through the device folder.
HMIXER openOn(bench::Served& served, UINT device)
{
    ::setenv("ORVA_DEVICE_DIR", served.folder().c_str(), 1);
    HMIXER h = nullptr;
    if (wdm().open == nullptr || wdm().open(&h, device, 0, 0, 0) != MMSYSERR_NOERROR)
        return nullptr;
    return h;
}

std::vector<MIXERCONTROLA> controlsOf(HMIXER h, const MIXERLINEA& line)
{
    std::vector<MIXERCONTROLA> controls(line.cControls);
    if (controls.empty())
        return controls;
    MIXERLINECONTROLSA lc{};
    lc.cbStruct = sizeof(lc);
    lc.dwLineID = line.dwLineID;
    lc.cControls = line.cControls;
    lc.cbmxctrl = sizeof(MIXERCONTROLA);
    lc.pamxctrl = controls.data();
    if (wdm().getLineControls(reinterpret_cast<HMIXEROBJ>(h), &lc, MIXER_GETLINECONTROLSF_ALL) != 0)
        controls.clear();
    return controls;
}

// The first control of this short name on the first destination of this type.
MIXERCONTROLA find(HMIXER h, DWORD type, const char* shortName)
{
    MIXERLINEA line{};
    line.cbStruct = sizeof(line);
    line.dwComponentType = type;
    wdm().getLineInfo(reinterpret_cast<HMIXEROBJ>(h), &line, MIXER_GETLINEINFOF_COMPONENTTYPE);
    for (const MIXERCONTROLA& c : controlsOf(h, line))
        if (std::strcmp(c.szShortName, shortName) == 0)
            return c;
    return {};
}

void getDetails(benchmark::State& state, DWORD type, const char* shortName, size_t bytes)
{
    const HMIXER h = openOn(defaultMachine(), 0);
    if (h == nullptr)
    {
        state.SkipWithError("no library or driver");
        return;
    }
    const MIXERCONTROLA c = find(h, type, shortName);
    std::vector<uint8_t> buffer(bytes);
    MIXERCONTROLDETAILS d{};
    d.cbStruct = sizeof(d);
    d.dwControlID = c.dwControlID;
    d.cChannels = 1;
    d.cbDetails = static_cast<DWORD>(bytes);
    d.paDetails = buffer.data();
    for (auto _ : state)
    {
        if (wdm().getControlDetails(reinterpret_cast<HMIXEROBJ>(h), &d, MIXER_GETCONTROLDETAILSF_VALUE) != 0)
        {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    wdm().close(h);
    state.SetItemsProcessed(state.iterations());
}

void BM_WdmGetValue(benchmark::State& state)
{
    getDetails(state, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, "Volume", 4);
}
BENCHMARK(BM_WdmGetValue)->UseRealTime();

void BM_WdmGetBlock(benchmark::State& state)
{
    getDetails(state, MIXERLINE_COMPONENTTYPE_DST_UNDEFINED, "Fast Controls", 1184);
}
BENCHMARK(BM_WdmGetBlock)->UseRealTime();

// The same value and block through the device channel.
void BM_ChannelGetValue(benchmark::State& state)
{
    CMixerAPI api(defaultMachine().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    uint32_t value = 0;
    for (auto _ : state)
    {
        api.GetControl(0, orva::card::lineControl(orva::card::LINE_OUT_1, orva::card::CONTROL_VOLUME), value);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChannelGetValue)->UseRealTime();

void BM_ChannelGetBlock(benchmark::State& state)
{
    CMixerAPI api(defaultMachine().deviceOpener());
    if (api.Open() != 0)
    {
        state.SkipWithError("no driver");
        return;
    }
    orva::card::SharedControlsBlock block;
    for (auto _ : state)
    {
        api.GetSharedControls(0, false, block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChannelGetBlock)->UseRealTime();

void BM_BarePingPongWdmValue(benchmark::State& state)
{
    bench::pingPong(state, valueRequestBytes, valueReplyBytes);
}
BENCHMARK(BM_BarePingPongWdmValue)->UseRealTime();

void BM_BarePingPongWdmBlock(benchmark::State& state)
{
    bench::pingPong(state, valueRequestBytes, blockReplyBytes);
}
BENCHMARK(BM_BarePingPongWdmBlock)->UseRealTime();

// Every destination and source of a card, all their controls, and every multiplexer's list texts,
// through one open handle; counters give the size of the card.
void buildLineList(benchmark::State& state, bench::Served& served, UINT device)
{
    const HMIXER h = openOn(served, device);
    if (h == nullptr)
    {
        state.SkipWithError("no library or driver");
        return;
    }
    const auto obj = reinterpret_cast<HMIXEROBJ>(h);
    size_t lines = 0, controls = 0, texts = 0;
    const auto take = [&](const MIXERLINEA& line)
    {
        ++lines;
        for (const MIXERCONTROLA& c : controlsOf(h, line))
        {
            ++controls;
            if (c.cMultipleItems == 0)
                continue;
            std::vector<MIXERCONTROLDETAILS_LISTTEXTA> items(c.cMultipleItems);
            MIXERCONTROLDETAILS d{};
            d.cbStruct = sizeof(d);
            d.dwControlID = c.dwControlID;
            d.cChannels = 1;
            d.cMultipleItems = c.cMultipleItems;
            d.cbDetails = sizeof(MIXERCONTROLDETAILS_LISTTEXTA);
            d.paDetails = items.data();
            if (wdm().getControlDetails(obj, &d, MIXER_GETCONTROLDETAILSF_LISTTEXT) == 0)
                texts += items.size();
        }
    };
    for (auto _ : state)
    {
        lines = controls = texts = 0;
        MIXERCAPSA caps{};
        wdm().getDevCaps(reinterpret_cast<UINT_PTR>(h), &caps, sizeof(caps));
        for (DWORD d = 0; d < caps.cDestinations; ++d)
        {
            MIXERLINEA destination{};
            destination.cbStruct = sizeof(destination);
            destination.dwDestination = d;
            if (wdm().getLineInfo(obj, &destination, MIXER_GETLINEINFOF_DESTINATION) != 0)
                continue;
            take(destination);
            for (DWORD s = 0; s < destination.cConnections; ++s)
            {
                MIXERLINEA source{};
                source.cbStruct = sizeof(source);
                source.dwDestination = d;
                source.dwSource = s;
                if (wdm().getLineInfo(obj, &source, MIXER_GETLINEINFOF_SOURCE) == 0)
                    take(source);
            }
        }
    }
    wdm().close(h);
    state.counters["lines"] = double(lines);
    state.counters["controls"] = double(controls);
    state.counters["listTexts"] = double(texts);
}

// The largest of the older cards: the Tessel with 16 channels and 22 play mixes per output.
void BM_WdmBuildLineListTessel(benchmark::State& state)
{
    buildLineList(state, legacyMachine(), 2);
}
BENCHMARK(BM_WdmBuildLineListTessel)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest card the older mixer opens at all: a 32-channel Tessel-e-50.
void BM_WdmBuildLineListTesselE50(benchmark::State& state)
{
    buildLineList(state, defaultMachine(), 0);
}
BENCHMARK(BM_WdmBuildLineListTesselE50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
