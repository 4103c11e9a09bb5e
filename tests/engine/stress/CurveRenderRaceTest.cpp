#include "BezierCurveWavetable.h"
#include "DefaultLaneCurve.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using CoreAudio::BezierCurveWavetable;

namespace
{
/** The default curve, or the same with every segment rising instead. */
void setShape (BezierCurveWavetable& curve, bool rising)
{
    ModuleParams::setDefaultLaneCurve (curve);
    if (rising)
        for (int i = 0; i < curve.numPoints; ++i)
            curve.points[i].y = curve.points[i].outHandleY = curve.points[i].inHandleY = i % 2 == 0 ? 120 : 8;
}
} // namespace

// The editor re-renders a lane's curve while the audio thread plays it: each
// value the audio thread reads is the old or the new one, never a torn mix,
// and under ThreadSanitizer no read races a write.
TEST (CurveRenderRace, AudioThreadReadsWholeValuesWhileTheCurveIsRendered)
{
    BezierCurveWavetable falling, rising, playing;
    setShape (falling, false);
    setShape (rising, true);
    falling.renderAll();
    rising.renderAll();
    setShape (playing, false);
    playing.renderAll();

    std::atomic<bool> running { true };
    std::atomic<int> mismatches { 0 };
    std::thread audio (
        [&]
        {
            const auto* table = playing.getTable();
            for (unsigned k = 0; running.load (std::memory_order_relaxed); k = (k + 7919) % 32768)
            {
                const double value = table[k].load (std::memory_order_relaxed);
                if (value != falling.table[k].load() && value != rising.table[k].load())
                    mismatches.fetch_add (1);
            }
        });

    for (int round = 0; round < 40; ++round)
    {
        setShape (playing, round % 2 == 0);
        playing.renderAll();
    }

    running.store (false);
    audio.join();
    EXPECT_EQ (mismatches.load(), 0);
}
