#include "ProcessorTestHost.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// processBlock as a host runs it: 512-sample blocks at 48 kHz, the transport
// playing, MIDI to the host, the first `range(0)` lanes active on their
// default curve. The counter "realtime_factor" is audio seconds processed per
// CPU second. Four lanes is the figure that counts; fewer show how much of the
// time the lanes take and how much the block itself.
void processBlockMidiToHost (benchmark::State& state)
{
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);

    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
        processor.laneParameters[(size_t) lane][LaneParameterTable::active]->setBoolValueNotifying (lane <
                                                                                                    state.range (0));

    processor.selectMidiDevice (processor.midiOutput->getDeviceNames().size());
    host.playHead.play (120.0, 1.0);

    for (auto _ : state)
    {
        host.midi.clear();
        host.runBlock (blockSize);
        benchmark::DoNotOptimize (host.midi.data.data());
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    state.SetItemsProcessed (state.iterations() * blockSize);
}
} // namespace

BENCHMARK (processBlockMidiToHost)->ArgName ("activeLanes")->Arg (4)->Arg (1)->Arg (0)->Unit (benchmark::kMicrosecond);
