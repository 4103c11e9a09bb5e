#include "ProcessorTestHost.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

// The figures that decide whether the lanes are fast enough, in one run: the
// reference oscillator (the cheapest per-sample source a plug-in has), one
// full lane of each voice as the block runs it, and the four-lane block at
// three block sizes with default and with mixed lane settings.
//
// Counters: "realtime_factor" is audio seconds per CPU second; the lane
// benchmarks time the lane, the same lane sample by sample and the oscillator
// block by block, interleaved so that all three see the same machine state,
// and report "ratio_to_oscillator" and "speedup" over the per-sample chain.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr int laneBlockSize = 512;
constexpr double quartersPerSample = bpm / 60.0 / sampleRate;

using T = LaneParameterTable;

enum LaneVoice : int
{
    curves = 1,
    steps = 2,
    slopes = 3
};

/** Swing, slew, a triplet, a ratio, a free rate, held and sloped steps. */
void applyMixedSettings (TidewellAudioProcessor& p)
{
    const auto lane = [&p] (int index) -> const LaneParameterTable& { return p.laneParameters[(size_t) index]; };

    for (int l = 0; l < TidewellAudioProcessor::numLanes; ++l)
        lane (l)[T::active]->setBoolValueNotifying (true);

    lane (0)[T::freq]->setValueNotifying (0.70f); // 1/16
    lane (0)[T::swing]->setRangedValueNotifying (0.2f);
    lane (0)[T::slew]->setValueNotifying (0.3f);
    lane (0)[T::gain]->setRangedValueNotifying (0.1f);

    lane (1)[T::type]->setIntValueNotifying (slopes);
    lane (1)[T::freq]->setValueNotifying (0.62f); // 1/8 t
    lane (1)[T::numSteps]->setIntValueNotifying (16);
    lane (1)[T::offset]->setRangedValueNotifying (0.25f);

    lane (2)[T::type]->setIntValueNotifying (steps);
    lane (2)[T::freqMode]->setIntValueNotifying (2); // RATIO
    lane (2)[T::ratioNum]->setRangedValueNotifying (3.0f);
    lane (2)[T::ratioDenum]->setRangedValueNotifying (4.0f);
    lane (2)[T::direction]->setIntValueNotifying (4); // >.<

    lane (3)[T::freqMode]->setIntValueNotifying (3); // FREE
    lane (3)[T::freq]->setValueNotifying (0.1f);     // 2 Hz
    lane (3)[T::slew]->setValueNotifying (0.1f);
}

void applyDefaultSettings (TidewellAudioProcessor& p)
{
    for (int l = 0; l < TidewellAudioProcessor::numLanes; ++l)
        p.laneParameters[(size_t) l][T::active]->setBoolValueNotifying (true);
}

/** processBlock with MIDI to the host and the transport playing; range(0) is
    the block size, range(1) 1 for the mixed settings. */
void fourLaneBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);

    if (state.range (1) != 0)
        applyMixedSettings (processor);
    else
        applyDefaultSettings (processor);

    processor.selectMidiDevice (processor.midiOutput->getDeviceNames().size());
    host.playHead.play (bpm, 1.0);

    for (auto _ : state)
    {
        host.midi.clear();
        host.runBlock (blockSize);
        benchmark::DoNotOptimize (host.midi.data.data());
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

struct ReferenceOscillator
{
    juce::dsp::Oscillator<float> oscillator { [] (float x) { return std::sin (x); }, 32768 };

    ReferenceOscillator()
    {
        oscillator.prepare ({ sampleRate, (juce::uint32) laneBlockSize, 1 });
        oscillator.setFrequency (440.0f, true);
    }

    float processBlock() noexcept
    {
        float last = 0.0f;
        for (int i = 0; i < laneBlockSize; ++i)
            last = oscillator.processSample (0.0f);
        return last;
    }
};

/** One lane of a processor, set up through its parameters as a host would:
    1/16, 16 steps, swing, offset, gain, polarity and slew. */
struct BenchLane
{
    std::unique_ptr<TidewellAudioProcessor> processor = createTestProcessor();
    SequencerLane& lane = processor->lanes[0];
    float type;
    double ppq = 1.0;
    std::array<float, laneBlockSize> values {};
    std::array<double, laneBlockSize> positions {};

    explicit BenchLane (int voice)
    {
        const auto& table = processor->laneParameters[0];
        table[T::type]->setIntValueNotifying (voice);
        table[T::freq]->setValueNotifying (0.70f);
        table[T::numSteps]->setIntValueNotifying (16);
        table[T::swing]->setRangedValueNotifying (0.2f);
        table[T::offset]->setRangedValueNotifying (-0.25f);
        table[T::gain]->setRangedValueNotifying (0.1f);
        table[T::slew]->setValueNotifying (0.3f);
        type = table[T::type]->getValue();
        lane.forBothVoices ([] (auto& v) { v.setSampleRate (sampleRate); });
        lane.slew->setSampleRate (sampleRate);
    }

    float processRun() noexcept
    {
        // The block adds up the positions once for all its lanes; a lane
        // alone pays for them here.
        for (auto& position : positions)
        {
            position = ppq;
            ppq += quartersPerSample;
        }
        lane.processRun (type, positions.data(), bpm, 4.0, values.data(), laneBlockSize);
        return values.back();
    }

    float processSampleBySample() noexcept
    {
        float last = 0.0f;
        for (int i = 0; i < laneBlockSize; ++i, ppq += quartersPerSample)
            last = lane.processSample (type, ppq, bpm, 4.0);
        return last;
    }
};

void referenceOscillator (benchmark::State& state)
{
    ReferenceOscillator oscillator;
    for (auto _ : state)
        benchmark::DoNotOptimize (oscillator.processBlock());

    const double audioSeconds = (double) state.iterations() * laneBlockSize / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

/** range(0) is the voice (1 curves, 2 steps, 3 slopes). */
void fullLane (benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    BenchLane fast ((int) state.range (0));
    BenchLane perSample ((int) state.range (0));
    ReferenceOscillator oscillator;
    double fastSeconds = 0.0, perSampleSeconds = 0.0, oscillatorSeconds = 0.0;

    const auto timed = [] (auto&& block)
    {
        const auto start = Clock::now();
        benchmark::DoNotOptimize (block());
        return std::chrono::duration<double> (Clock::now() - start).count();
    };

    for (auto _ : state)
    {
        const double fastBlock = timed ([&] { return fast.processRun(); });
        oscillatorSeconds += timed ([&] { return oscillator.processBlock(); });
        perSampleSeconds += timed ([&] { return perSample.processSampleBySample(); });
        fastSeconds += fastBlock;
        state.SetIterationTime (fastBlock);
    }

    const double samples = (double) state.iterations() * laneBlockSize;
    state.counters["lane_ns_per_sample"] = fastSeconds * 1.0e9 / samples;
    state.counters["oscillator_ns_per_sample"] = oscillatorSeconds * 1.0e9 / samples;
    state.counters["ratio_to_oscillator"] = oscillatorSeconds > 0.0 ? fastSeconds / oscillatorSeconds : 0.0;
    state.counters["speedup"] = fastSeconds > 0.0 ? perSampleSeconds / fastSeconds : 0.0;
}
} // namespace

BENCHMARK (referenceOscillator)->Unit (benchmark::kMicrosecond);
BENCHMARK (fullLane)->ArgName ("voice")->Arg (curves)->Arg (steps)->Arg (slopes)->UseManualTime();
BENCHMARK (fourLaneBlock)
    ->ArgNames ({ "samples", "mixed" })
    ->ArgsProduct ({ { 64, 512, 4096 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);
