/*
 * Stresses two playing lanes while a second thread keeps changing their settings and data. The
 * test's own thread acts as the audio thread: it advances both lanes, then the shaper, then the
 * slew limiter, which are linked by pointers to each other's output. The other thread loops over
 * the setters and writes steps, flags and curve entries until the running flag is cleared. The
 * objects are shared by reference, so that thread must be joined before they go out of scope.
 */
#include "OutputShaper.h"
#include "ParameterSequencer.h"
#include "SlewLimiter.h"
#include "WavetableSequencer2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace CoreAudio;

// The audio thread plays a lane while another thread changes every setting,
// step record, step flag and curve value, as the editor and the host do.
// Under ThreadSanitizer this shows that no read of the audio thread races a
// write; everywhere it shows that the lane stays in range meanwhile.
TEST (LaneSettingsRace, SettersRunWhileTheLanePlays)
{
    auto table = std::make_unique<CurveTableValue[]> ((size_t) curveTableSize);
    ParameterSequencer steps;
    WavetableSequencer2 curve;
    curve.setTable (table.get());
    OutputShaper shaper;
    SlewLimiter slew;
    shaper.setInput (curve.getOutput());
    slew.setInput (shaper.getOutput());
    for (StepSequencer* lane : { (StepSequencer*) &steps, (StepSequencer*) &curve })
        lane->setSampleRate (48000.0);

    std::atomic<bool> running { true };
    std::thread messageThread (
        [&]
        {
            for (int i = 0; running.load(); ++i)
            {
                for (StepSequencer* lane : { (StepSequencer*) &steps, (StepSequencer*) &curve })
                {
                    // The ranges include awkward values: frequency, ratio and steps per cycle each
                    // reach 0, and the step count falls from 128 back to 1 while a higher step may
                    // be playing. The differing moduli keep changing which settings meet.
                    lane->setRateDivision (10 + i % 17);
                    lane->setSwing ((i % 11) * 0.09 - 0.45);
                    lane->setOffset ((float) (i % 5) - 2.0f);
                    lane->setDirection (i % 5);
                    lane->setNumSteps (1 + i % 128);
                    lane->setRetrigMode (i % 3);
                    lane->setSyncMode (i % 3);
                    lane->setFrequency ((float) (i % 20));
                    lane->setRatio ((float) (i % 4));
                    lane->setStepsPerCycle ((float) (i % 9));
                }
                steps.setInterpolation (i % 2);
                // Relaxed order is enough because each entry stands alone; the reader needs a
                // whole value, not a matching set.
                steps.getStepValues()[(size_t) (i % 128)].value.store ((i % 7) / 7.0, std::memory_order_relaxed);
                steps.getStepValues()[(size_t) (i % 128)].enabled.store (i % 3 != 0, std::memory_order_relaxed);
                curve.getStepFlags()[(size_t) (i % 128)].store (i % 2 == 0, std::memory_order_relaxed);
                table[(size_t) ((i * 97) % curveTableSize)].store (std::sin (i * 0.01), std::memory_order_relaxed);
                shaper.setGain ((float) ((i % 21) * 0.1 - 1.0));
                shaper.setPolarity (i % 3);
                // Swaps the pointer the shaper reads through, so it may follow either lane from
                // one sample to the next.
                shaper.setInput (i % 2 == 0 ? curve.getOutput() : steps.getOutput());
                slew.setSlew ((float) ((i % 10) * 0.1));
            }
        });

    double ppq = 0.0;
    for (int i = 0; i < 200000; ++i)
    {
        if (i % 997 == 0)
        {
            steps.retrigger (true);
            curve.retrigger (true);
        }
        // Sources run before their readers; otherwise the shaper or limiter would work on the
        // previous sample.
        steps.processSample (ppq, 120.0, 4.0);
        curve.processSample (ppq, 120.0, 4.0);
        shaper.process();
        const float value = slew.process();
        ASSERT_TRUE (std::isfinite (value));
        ASSERT_LE (std::abs (value), 1.0f);
        // Compared with the largest count, since the current one may change between playing and
        // checking.
        ASSERT_LT (curve.getCurrentStep(), 128);
        // 120 beats per minute are 2 per second, so one sample at 48000 Hz is 1/24000 of a beat.
        ppq += 1.0 / 24000.0;
    }

    running = false;
    messageThread.join();
}
