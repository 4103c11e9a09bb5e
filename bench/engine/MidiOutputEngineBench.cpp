#include "MidiOutputEngine.h"

#include <benchmark/benchmark.h>

using namespace CoreAudio;

namespace
{
/** No device system: the benchmarks send to the host's buffer. */
class NoDevices final : public MidiOutputDeviceFactory
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override { return {}; }
    std::unique_ptr<MidiOutputDevice> openDevice (const juce::MidiDeviceInfo&) override { return nullptr; }
};

std::unique_ptr<MidiOutputEngine> makeEngine (int messageRate, int outputMode)
{
    auto engine = std::make_unique<MidiOutputEngine> (44100.0, std::make_unique<NoDevices>());
    engine->getDeviceNames();
    engine->selectDevice (0); // the host
    engine->setOutputMode (outputMode);
    engine->setMessageRate (messageRate);

    for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
    {
        engine->setSlotActive (1.0f, slot);
        engine->setSlotController (slot + 1, slot);
        engine->setSlotSysExTemplate ("f0 41 10 #t 40 00 7f xx ## f7", slot);
    }

    return engine;
}
} // namespace

// Between ticks: one call per sample only counts (a tick once every 44100 samples).
static void generateMessagesBetweenTicks (benchmark::State& state)
{
    auto engine = makeEngine (1, MidiOutputEngine::midiCc);
    juce::MidiBuffer host;
    host.ensureSize (4096);
    int sample = 0;

    for (auto _ : state)
    {
        engine->generateMessages (sample, host);
        sample = (sample + 1) & 511;
        benchmark::ClobberMemory();
    }
}
BENCHMARK (generateMessagesBetweenTicks);

// A processor's per-sample work: four slot values, then generateMessages, with
// every lane changing, at 32 messages per second. Arg: output mode.
static void perSampleWithChangingLanes (benchmark::State& state)
{
    auto engine = makeEngine (32, (int) state.range (0));
    juce::MidiBuffer host;
    host.ensureSize (1 << 16);
    int sample = 0;
    float x = 0.0f;

    for (auto _ : state)
    {
        for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
            engine->setSlotValue (x + 0.1f * (float) slot, slot);

        engine->generateMessages (sample, host);
        x = x >= 0.6f ? 0.0f : x + 0.0001f;

        if (++sample == 512)
        {
            sample = 0;
            host.clear();
        }
    }
}
BENCHMARK (perSampleWithChangingLanes)->Arg (MidiOutputEngine::midiCc)->Arg (MidiOutputEngine::midiSysEx);

// One tick in which all four slots send. Arg: slot type (1 CC, 2 SysEx, 3 RPN).
static void tickWithFourChangedSlots (benchmark::State& state)
{
    auto engine = makeEngine (44100, MidiOutputEngine::midiCc); // every sample a tick
    for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
        engine->setSlotType ((int) state.range (0), slot);

    juce::MidiBuffer host;
    host.ensureSize (4096);
    float x = 0.0f;

    for (auto _ : state)
    {
        x = x > 0.5f ? 0.0f : 0.6f;

        for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
            engine->setSlotValue (x, slot);

        engine->generateMessages (0, host);
        host.clear();
    }
}
BENCHMARK (tickWithFourChangedSlots)->Arg (1)->Arg (2)->Arg (3);
