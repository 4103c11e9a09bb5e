#include "BezierCurveWavetable.h"
#include "DefaultLaneCurve.h"

#include <benchmark/benchmark.h>

namespace
{
CoreAudio::BezierCurveWavetable& defaultCurve()
{
    static CoreAudio::BezierCurveWavetable curve;
    ModuleParams::setDefaultLaneCurve (curve);
    return curve;
}

// What a state load or a preset load does: all 256 points, 32768 values.
void renderWholeDefaultCurve (benchmark::State& state)
{
    auto& curve = defaultCurve();
    for (auto _ : state)
    {
        curve.renderAll();
        benchmark::DoNotOptimize (curve.getTable()[12345].load (std::memory_order_relaxed));
    }
}
BENCHMARK (renderWholeDefaultCurve)->Unit (benchmark::kMillisecond);

// What the editor does after a handle drag: one segment, 256 values.
void renderOneSegment (benchmark::State& state)
{
    auto& curve = defaultCurve();
    for (auto _ : state)
    {
        curve.renderSegments (120, 121);
        benchmark::DoNotOptimize (curve.getTable()[60 * 256].load (std::memory_order_relaxed));
    }
}
BENCHMARK (renderOneSegment)->Unit (benchmark::kMicrosecond);
} // namespace

namespace
{
// A state load reads a full lane of 3200 points.
void readFullLaneCurve (benchmark::State& state)
{
    ModuleParams::BezierCurveParameter curve;
    for (int i = 0; i < curve.capacity; ++i)
        curve.points[i] = { 2 * (i / 25) + i % 25, i % 129, 0, 0, 0, 0, true, i / 25 };
    curve.numPoints = curve.capacity;
    curve.numSegments = 128;

    juce::XmlElement document ("SEQ1");
    curve.writeToXml (document);

    for (auto _ : state)
    {
        curve.readFromXml (document);
        benchmark::DoNotOptimize (curve.points[3199].x);
    }
}
BENCHMARK (readFullLaneCurve)->Unit (benchmark::kMillisecond);
} // namespace

namespace
{
// A damaged state: 3200 points alternating between the area's left edge and
// x 9999, so that every other piece spans the whole table, with handles that
// keep the bisection from ever meeting its tolerance.
void renderDamagedFullLane (benchmark::State& state)
{
    CoreAudio::BezierCurveWavetable curve;
    for (int i = 0; i < curve.capacity; ++i)
        curve.points[i] = { i % 2 == 0 ? 0 : 9999, 9999, 9999, 0, 9999, 9999, true, 0 };
    curve.numPoints = curve.capacity;

    for (auto _ : state)
    {
        curve.renderAll();
        benchmark::DoNotOptimize (curve.getTable()[100].load (std::memory_order_relaxed));
    }
}
BENCHMARK (renderDamagedFullLane)->Unit (benchmark::kMillisecond);
} // namespace
