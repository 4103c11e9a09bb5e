#include "ProcessorTestHost.h"
#include "SampleBySampleBlock.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

// The figures that decide whether the lanes are fast enough, in one run: the
// reference oscillator (the cheapest per-sample source a plug-in has), one
// full lane of each voice as the block runs it, and the four-lane block at
// three block sizes with default and with mixed lane settings.
//
// Counters: "realtime_factor" is audio seconds per second of the block. The
// lanes time the lane, the same lane sample by sample and the oscillator
// block by block, interleaved so that all three see the same machine state,
// and report "ratio_to_oscillator" and "speedup" over the per-sample chain;
// fourLaneBlockSpeedup does the same for the block.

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

/** One processor and its host, set up for the block benchmark: MIDI to the
    host, the transport playing. */
struct BenchSession
{
    BenchSession (int size, bool mixed) : blockSize (size)
    {
        if (mixed)
            applyMixedSettings (*processor);
        else
            applyDefaultSettings (*processor);

        processor->selectMidiDevice (processor->midiOutput->getDeviceNames().size());
        host.playHead.play (bpm, 1.0);
    }

    template <typename Block> double timedBlock (Block&& runBlock)
    {
        using Clock = std::chrono::steady_clock;
        host.midi.clear();
        const auto start = Clock::now();
        runBlock();
        benchmark::DoNotOptimize (host.midi.data.data());
        return std::chrono::duration<double> (Clock::now() - start).count();
    }

    int blockSize;
    std::unique_ptr<TidewellAudioProcessor> processor = createTestProcessor();
    ProcessorTestHost host { *processor, sampleRate, blockSize };
};

/** processBlock alone; range(0) is the block size, range(1) 1 for the
    mixed settings. */
void fourLaneBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    BenchSession session (blockSize, state.range (1) != 0);

    for (auto _ : state)
        state.SetIterationTime (session.timedBlock ([&] { session.host.runBlock (blockSize); }));

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["realtime_factor"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

/** The same, interleaved block by block with the block sample by sample (the
    tests' reference): "speedup" is how much faster processBlock runs. The
    interleaving shares the caches between the two, so the real-time factors
    here are lower than processBlock's alone. */
void fourLaneBlockSpeedup (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    BenchSession fast (blockSize, state.range (1) != 0);
    BenchSession perSample (blockSize, state.range (1) != 0);
    double fastSeconds = 0.0, perSampleSeconds = 0.0;

    for (auto _ : state)
    {
        const double block = fast.timedBlock ([&] { fast.host.runBlock (blockSize); });
        perSampleSeconds += perSample.timedBlock (
            [&]
            {
                auto& buffer = perSample.host.buffer;
                buffer.setSize (buffer.getNumChannels(), blockSize, true, false, true);
                buffer.clear();
                const juce::ScopedLock lock (perSample.processor->getCallbackLock());
                processBlockSampleBySample (*perSample.processor, buffer, perSample.host.midi);
            });
        auto& head = perSample.host.playHead.info;
        head.setPpqPosition (head.getPpqPosition().orFallback (0.0) + blockSize * bpm / 60.0 / sampleRate);
        fastSeconds += block;
        state.SetIterationTime (block);
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["sample_by_sample_realtime_factor"] = perSampleSeconds > 0.0 ? audioSeconds / perSampleSeconds : 0.0;
    state.counters["speedup"] = fastSeconds > 0.0 ? perSampleSeconds / fastSeconds : 0.0;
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
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
BENCHMARK (fourLaneBlockSpeedup)
    ->ArgNames ({ "samples", "mixed" })
    ->ArgsProduct ({ { 64, 512, 4096 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
