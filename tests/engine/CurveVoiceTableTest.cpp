#include "BezierCurveWavetable.h"
#include "DefaultLaneCurve.h"
#include "LaneDriver.h"
#include "WavetableSequencer2.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

namespace
{
/** A lane as the processor builds it: the default curve, rendered, played by
    a curve voice of 8 steps at one step per 100 samples. */
struct CurveLane
{
    BezierCurveWavetable curve;
    WavetableSequencer2 voice;

    CurveLane()
    {
        ModuleParams::setDefaultLaneCurve (curve);
        curve.renderSegments (0, 256);
        voice.setTable (curve.getTable());
        voice.setSyncMode (PhaseClock::freeRunning);
        voice.setSampleRate (48000.0);
        voice.setFrequency (480.0f);
        voice.setNumSteps (8);
    }
};
} // namespace

TEST (CurveVoiceTable, EveryStepPlaysTheDefaultShape)
{
    CurveLane lane;
    for (int step = 0; step < 128; ++step)
        ASSERT_EQ (lane.voice.readTable (step / 128.0), 0.40625) << step;

    // Each step falls from the top of its shape to near its bottom.
    std::vector<float> values;
    LaneDriver driver;
    driver.run (lane.voice, 800, [&] (int) { values.push_back (*lane.voice.getOutput()); });
    for (int step = 0; step < 8; ++step)
    {
        const auto first = values[(size_t) (100 * step + 1)];
        const auto last = values[(size_t) (100 * step + 98)];
        EXPECT_GT (first, 0.35f) << step;
        EXPECT_LT (last, -0.45f) << step;
    }
    for (const auto value : values)
        ASSERT_TRUE (value >= -0.5f && value <= 0.40625f) << value;
}

// The editor re-renders one segment while the lane plays: the voice reads
// the new values at once, and only in that step's portion.
TEST (CurveVoiceTable, ReRenderedSegmentIsPlayedAtOnce)
{
    CurveLane lane;
    LaneDriver driver;
    driver.run (lane.voice, 250); // inside step 2

    for (int i : { 4, 5 }) // segment 2: a flat line at the top
    {
        auto& p = lane.curve.points[i];
        p.y = p.inHandleY = p.outHandleY = 0;
    }
    lane.curve.renderSegments (4, 5);

    EXPECT_EQ (lane.voice.readTable (2.5 / 128.0), 1.0);
    EXPECT_EQ (lane.voice.readTable (1.0 / 128.0), 0.40625);
    EXPECT_EQ (lane.voice.readTable (3.0 / 128.0), 0.40625);
    driver.run (lane.voice, 20);
    EXPECT_EQ (lane.voice.getCurrentStep(), 2);
    EXPECT_EQ (*lane.voice.getOutput(), 1.0f);
}
