/*
 * Runs complete lanes and their separate parts in 512-sample blocks and reports the time per
 * sample. Most benchmarks build a source that renders one block per call, hand it to a shared
 * loop, and let that loop publish the counters. The clock and the shaper with its slew limiter
 * have their own loops but publish through the same function. The last benchmark takes its own
 * clock readings instead, so that lane and oscillator can be compared within one run.
 */
#include "OutputShaper.h"
#include "ParameterSequencer.h"
#include "SlewLimiter.h"
#include "WavetableSequencer2.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

// Per-sample cost of one lane (voice, output shaper, slew limiter) against a
// table-lookup oscillator, the cheapest per-sample source a plug-in has.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double bpm = 120.0;
constexpr int blockSize = 512;
constexpr double quartersPerSample = bpm / 60.0 / sampleRate;

/** A lane as the processor runs it: 1/16 sync, 16 steps, swing and offset
    on, gain and polarity, slew. */
template <typename Voice> struct Lane
{
    Voice voice;
    CoreAudio::OutputShaper shaper;
    CoreAudio::SlewLimiter slew;
    double ppq = 0.0;

    Lane()
    {
        voice.setRateDivision (19);
        voice.setNumSteps (16);
        voice.setSyncMode (CoreAudio::PhaseClock::noteDivision);
        voice.setSwing (0.2);
        voice.setOffset (-0.25f);
        voice.setSampleRate (sampleRate);
        // The wiring is by pointer and made once here: each stage later reads whatever the stage
        // before it last wrote, so a Lane is used in place and not copied.
        shaper.setInput (voice.getOutput());
        shaper.setGain (0.1f);
        shaper.setPolarity (CoreAudio::OutputShaper::positiveOnly);
        slew.setInput (shaper.getOutput());
        slew.setSampleRate (sampleRate);
        slew.setSlew (0.3f);
    }

    float processBlock() noexcept
    {
        float last = 0.0f;
        for (int i = 0; i < blockSize; ++i)
        {
            // Order matters: each stage reads the latest output of the one before, so running the
            // shaper ahead of the voice would shape the previous sample's value.
            voice.processSample (ppq, bpm, 4.0);
            shaper.process();
            last = slew.process();
            // The position carries over between blocks, so the lane plays on instead of repeating
            // the same 512 samples.
            ppq += quartersPerSample;
        }
        return last;
    }
};

struct CurveTable
{
    std::unique_ptr<CoreAudio::CurveTableValue[]> values =
        std::make_unique<CoreAudio::CurveTableValue[]> ((size_t) CoreAudio::curveTableSize);

    CurveTable()
    {
        for (int i = 0; i < CoreAudio::curveTableSize; ++i)
            values[(size_t) i].store (std::sin (i * 0.0031) * 0.9);
    }
};

struct CurveLane : Lane<CoreAudio::WavetableSequencer2>
{
    CurveTable table;
    // The base is complete and the table filled before this body runs, so the voice gets a pointer
    // to finished values, which the lane itself owns.
    CurveLane() { voice.setTable (table.values.get()); }
};

struct ReferenceOscillator
{
    juce::dsp::Oscillator<float> oscillator { [] (float x) { return std::sin (x); }, 32768 };

    ReferenceOscillator()
    {
        oscillator.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });
        oscillator.setFrequency (440.0f, true);
    }

    float processBlock() noexcept
    {
        float last = 0.0f;
        // The oscillator adds its input to its output, so a zero input leaves the plain sine.
        for (int i = 0; i < blockSize; ++i)
            last = oscillator.processSample (0.0f);
        return last;
    }
};

void reportPerSample (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations() * blockSize);
    // An inverted rate is seconds per sample: 1000 blocks are 512000 samples, and 1.024 ms for
    // them reads as 2 ns. Call this after the timing loop, when the iteration count is final.
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Source> void runBlocks (benchmark::State& state, Source& source)
{
    for (auto _ : state)
        benchmark::DoNotOptimize (source.processBlock());
    reportPerSample (state);
}
} // namespace

static void curveLane (benchmark::State& state)
{
    CurveLane lane;
    runBlocks (state, lane);
}
BENCHMARK (curveLane);

static void stepLaneHeld (benchmark::State& state)
{
    Lane<CoreAudio::ParameterSequencer> lane;
    runBlocks (state, lane);
}
BENCHMARK (stepLaneHeld);

static void stepLaneSloped (benchmark::State& state)
{
    Lane<CoreAudio::ParameterSequencer> lane;
    // Linear interpolation is the one setting that differs from stepLaneHeld, so the gap between
    // the two figures is its cost.
    lane.voice.setInterpolation (CoreAudio::ParameterSequencer::linear);
    runBlocks (state, lane);
}
BENCHMARK (stepLaneSloped);

static void referenceOscillator (benchmark::State& state)
{
    ReferenceOscillator oscillator;
    runBlocks (state, oscillator);
}
BENCHMARK (referenceOscillator);

// The parts of a lane alone, to show where a lane's time goes.

static void clockAlone (benchmark::State& state)
{
    CoreAudio::PhaseClock clock;
    clock.setRateType (7);
    clock.setOffset (-0.25 / 16.0);
    double ppq = 0.0;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            benchmark::DoNotOptimize (clock.advance (ppq, bpm, 4.0));
            ppq += quartersPerSample;
        }
    }
    reportPerSample (state);
}
BENCHMARK (clockAlone);

static void shaperAndSlewAlone (benchmark::State& state)
{
    float input = 0.0f;
    CoreAudio::OutputShaper shaper;
    CoreAudio::SlewLimiter slew;
    shaper.setInput (&input);
    shaper.setGain (0.1f);
    shaper.setPolarity (CoreAudio::OutputShaper::positiveOnly);
    slew.setInput (shaper.getOutput());
    slew.setSampleRate (sampleRate);
    slew.setSlew (0.3f);
    int sample = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            // Bit 9 of the counter flips every 512 samples: the input is -0.5 for samples 0 to 511
            // and 0.5 for 512 to 1023, one jump per block.
            input = (float) ((sample++ >> 9) & 1) - 0.5f;
            shaper.process();
            benchmark::DoNotOptimize (slew.process());
        }
    }
    reportPerSample (state);
}
BENCHMARK (shaperAndSlewAlone);

/** Times the full curve lane and the oscillator block by block, interleaved,
    so both see the same machine state, and reports their ratio. */
static void curveLaneToOscillatorRatio (benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CurveLane lane;
    ReferenceOscillator oscillator;
    double laneSeconds = 0.0, oscillatorSeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        benchmark::DoNotOptimize (lane.processBlock());
        const auto middle = Clock::now();
        benchmark::DoNotOptimize (oscillator.processBlock());
        const auto end = Clock::now();

        const double laneBlock = std::chrono::duration<double> (middle - start).count();
        const double oscillatorBlock = std::chrono::duration<double> (end - middle).count();
        laneSeconds += laneBlock;
        oscillatorSeconds += oscillatorBlock;
        // The reported time covers both blocks; the lane's own cost appears only in the counters.
        state.SetIterationTime (laneBlock + oscillatorBlock);
    }

    const double samples = (double) state.iterations() * blockSize;
    state.counters["lane_ns_per_sample"] = laneSeconds * 1.0e9 / samples;
    state.counters["oscillator_ns_per_sample"] = oscillatorSeconds * 1.0e9 / samples;
    // 3 ms for the lane against 1.5 ms for the oscillator gives 2; a zero oscillator time gives 0
    // instead of a division by zero.
    state.counters["ratio"] = oscillatorSeconds > 0.0 ? laneSeconds / oscillatorSeconds : 0.0;
}
BENCHMARK (curveLaneToOscillatorRatio)->UseManualTime();
