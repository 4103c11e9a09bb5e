#include "curve/DrawPanel_Curves.h"

#include "DefaultLaneCurve.h"

#include <benchmark/benchmark.h>

namespace
{
// Components need the framework's message manager, as inside a host. It is
// never shut down: the framework's own statics may go first at exit.
const bool frameworkStarted = []
{
    juce::initialiseJuce_GUI();
    return true;
}();

// 128 one-column segments of 25 points each: a lane curve at its capacity.
void setFullLane (CoreAudio::BezierCurveWavetable& curve)
{
    int k = 0;
    for (int s = 0; s < 128; ++s)
        for (int i = 0; i < 25; ++i)
        {
            const int x = 64 * s + (i * 64) / 24;
            const int y = 64 + ((i * 37) % 60) - 30;
            curve.points[k++] = { x,    y, i == 0 ? 0 : x - 1, i == 0 ? 0 : y, i == 24 ? 0 : x + 1, i == 24 ? 0 : y,
                                  true, s };
        }
    curve.numPoints = k;
    curve.numSegments = 128;
    curve.renderAll();
}

void setDefaultLane (CoreAudio::BezierCurveWavetable& curve)
{
    ModuleParams::setDefaultLaneCurve (curve);
    curve.renderAll();
}

// Building the view: the editor lays out every point of the curve as components.
void buildView (benchmark::State& state, void (*setCurve) (CoreAudio::BezierCurveWavetable&))
{
    CoreAudio::BezierCurveWavetable curve;
    setCurve (curve);
    for (auto _ : state)
    {
        DrawPanel_Curves view (&curve);
        view.setSegmentCount (128);
        benchmark::DoNotOptimize (view.getEditor()->getNumPointsInActiveColumns());
    }
}

void BM_BuildCurveViewFullLane (benchmark::State& state)
{
    buildView (state, setFullLane);
}
void BM_BuildCurveViewDefaultCurve (benchmark::State& state)
{
    buildView (state, setDefaultLane);
}

// One paint of what the lane panel's viewport shows, 777 x 154, at window scale 2.
void paintVisibleArea (benchmark::State& state, void (*setCurve) (CoreAudio::BezierCurveWavetable&))
{
    CoreAudio::BezierCurveWavetable curve;
    setCurve (curve);
    DrawPanel_Curves view (&curve);
    view.setSegmentCount (128);
    juce::Image image (juce::Image::ARGB, 2 * 777, 2 * 154, true);

    for (auto _ : state)
    {
        image.clear (image.getBounds());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        view.getEditor()->repaint(); // as after an edit: nothing comes from a cache
        view.paintEntireComponent (g, true);
    }
}

void BM_PaintVisibleAreaScale2DefaultCurve (benchmark::State& state)
{
    paintVisibleArea (state, setDefaultLane);
}
void BM_PaintVisibleAreaScale2FullLane (benchmark::State& state)
{
    paintVisibleArea (state, setFullLane);
}

// The release of a moved point in a full lane: all 3200 points written back
// under the curve's lock and the two pieces beside it rendered.
void BM_ReleaseWriteBackOfAMovedPoint (benchmark::State& state)
{
    CoreAudio::BezierCurveWavetable curve;
    setFullLane (curve);
    WaveformEditor editor (&curve);
    auto& point = *editor.getColumn (60).points[12].point;
    int step = 0;

    for (auto _ : state)
    {
        point.moveTo (point.getX(), 40 + (++step % 2) * 20);
        editor.writePointsToCurve (60, 11, 13, true);
    }
}
} // namespace

BENCHMARK (BM_BuildCurveViewFullLane)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BuildCurveViewDefaultCurve)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintVisibleAreaScale2DefaultCurve)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintVisibleAreaScale2FullLane)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReleaseWriteBackOfAMovedPoint)->Unit (benchmark::kMicrosecond);
