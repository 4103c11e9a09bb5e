/*
 * Drives ParameterSequencer and WavetableSequencer2 sample by sample and checks the lane after
 * each one. The first test walks a grid of direction, retrigger and sync modes, sets up both
 * voices through one template and plays a seeded random stream of events into them. The second
 * puts NaN, infinite, zero, negative and huge numbers into the rate setters and the host tempo
 * together. An ASSERT returns only from the function it stands in, so the helpers and callbacks
 * return void and a failed run does not stop the grid.
 */
#include "LaneDriver.h"
#include "ParameterSequencer.h"
#include "WavetableSequencer2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace CoreAudio;

// Long per-sample runs through every direction, retrigger mode and clock
// mode, with notes, host jumps, a count-in and hostile settings: the lane
// must stay on a valid step with a finite value in range throughout.

namespace
{
struct Combination
{
    int direction;
    int retrigMode;
    int syncMode;
};

// The sync mode decides which rate setters are called; those of the other modes keep their
// defaults. Steps, direction, swing and offset are set alike in every mode.
template <typename Voice> void configure (Voice& voice, const Combination& c)
{
    voice.setSampleRate (48000.0);
    voice.setNumSteps (7);
    voice.setDirection (c.direction);
    voice.setRetrigMode (c.retrigMode);
    voice.setSyncMode (c.syncMode);
    if (c.syncMode == PhaseClock::ratio)
    {
        voice.setRatio (0.75f);
        voice.setStepsPerCycle (3.0f);
    }
    else if (c.syncMode == PhaseClock::freeRunning)
    {
        voice.setFrequency (3.0f);
        voice.setStepsPerCycle (5.0f);
    }
    else
    {
        voice.setRateDivision (18); // 1/16 d
    }
    voice.setSwing (0.27);
    voice.setOffset (-0.3f);
}

/** Plays 40000 samples with random notes, jumps and setting changes. */
template <typename Voice> void playHostile (Voice& voice, unsigned seed)
{
    std::mt19937 random (seed);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    LaneDriver driver;
    driver.ppq = -1.0; // a count-in
    for (int i = 0; i < 40000; ++i)
    {
        // One draw picks the event and, for some events, its variant too. Over 40000 samples the
        // bands give about 80 notes, 20 jumps, 8 step counts, 4 offsets, 4 swings and 2
        // steps-per-cycle values; from 0.00295 up nothing happens.
        const double roll = unit (random);
        if (roll < 0.002)
            voice.retrigger (true);
        else if (roll < 0.0025)
            driver.ppq = unit (random) * 64.0 - 2.0;
        else if (roll < 0.0027)
            voice.setNumSteps ((int) (unit (random) * 140.0) - 6);
        else if (roll < 0.0028)
            voice.setOffset (roll < 0.00275 ? nan : (float) (unit (random) * 8.0 - 4.0));
        else if (roll < 0.0029)
            voice.setSwing (unit (random) * 2.0 - 1.0);
        else if (roll < 0.00295)
            voice.setStepsPerCycle (roll < 0.002925 ? 0.0f : inf);

        const float value = voice.processSample (driver.ppq, driver.bpm, driver.denominator);
        // Read back from the voice because setNumSteps may have asked for -6 to 133. The step
        // checks can pass only if the count it holds is at least 1.
        const int steps = voice.getNumSteps();
        ASSERT_TRUE (std::isfinite (value)) << i;
        ASSERT_LE (std::abs (value), 1.0f) << i;
        ASSERT_GE (voice.getCurrentStep(), 0) << i;
        ASSERT_LT (voice.getCurrentStep(), steps) << i;
        ASSERT_GE (voice.peekNextStep(), 0) << i;
        ASSERT_LT (voice.peekNextStep(), steps) << i;
        // The phase in a step may reach 1.0, the clock's phase may not. NaN fails these checks as
        // well, since it compares false with everything.
        ASSERT_GE (voice.getPhaseInStep(), 0.0) << i;
        ASSERT_LE (voice.getPhaseInStep(), 1.0) << i;
        ASSERT_GE (voice.getClock().getPhase(), 0.0) << i;
        ASSERT_LT (voice.getClock().getPhase(), 1.0) << i;
        driver.ppq += driver.quartersPerSample();
    }
}
} // namespace

TEST (LaneRobustness, EveryModeSurvivesNotesJumpsAndBadSettings)
{
    // The curves get a raw pointer, so the table is owned out here and outlives them. Sine values
    // stay within the bound of 1 that playHostile asserts.
    auto table = std::make_unique<CurveTableValue[]> ((size_t) curveTableSize);
    for (int i = 0; i < curveTableSize; ++i)
        table[(size_t) i].store (std::sin (i * 0.001));

    // 6 x 3 x 3 combinations with two runs each use seeds 1 to 108, so the two voices of a
    // combination see different events.
    unsigned seed = 1;
    for (int direction = 0; direction <= 5; ++direction)
        for (int retrigMode = 0; retrigMode <= 2; ++retrigMode)
            for (int syncMode = 0; syncMode <= 2; ++syncMode)
            {
                const Combination c { direction, retrigMode, syncMode };
                SCOPED_TRACE (testing::Message()
                              << "direction " << direction << " retrig " << retrigMode << " sync " << syncMode);
                ParameterSequencer steps;
                configure (steps, c);
                steps.setInterpolation (ParameterSequencer::linear);
                playHostile (steps, seed++);

                WavetableSequencer2 curve;
                curve.setTable (table.get());
                configure (curve, c);
                playHostile (curve, seed++);
            }
}

TEST (LaneRobustness, BadRatesNeverReachTheOutput)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    for (float hz : { nan, inf, -inf, 0.0f, -3.0f, 1.0e30f })
    {
        ParameterSequencer voice;
        voice.setSampleRate (48000.0);
        voice.setSyncMode (PhaseClock::freeRunning);
        voice.setFrequency (hz);
        voice.setRatio (hz);
        voice.setStepsPerCycle (hz);
        voice.setRateDivision (27);

        LaneDriver driver;
        driver.bpm = hz;
        driver.run (voice, 2000,
                    [&] (int)
                    {
                        ASSERT_TRUE (std::isfinite (*voice.getOutput())) << hz;
                        ASSERT_LT (voice.getCurrentStep(), voice.getNumSteps()) << hz;
                    });
        // The same voice and driver go on, so whatever state the bad rates left behind is carried
        // into the next mode.
        for (int mode : { 1, 2 })
        {
            voice.setSyncMode (mode);
            driver.run (voice, 2000,
                        [&] (int)
                        {
                            ASSERT_TRUE (std::isfinite (*voice.getOutput())) << hz << " " << mode;
                            ASSERT_LT (voice.getCurrentStep(), voice.getNumSteps()) << hz << " " << mode;
                        });
            // Neither NaN nor 1.0e300 fits any integer type, so a step number cannot come from a
            // plain cast of the position.
            voice.jumpToPosition (std::numeric_limits<double>::quiet_NaN());
            voice.jumpToPosition (1.0e300);
            ASSERT_LT (voice.getCurrentStep(), voice.getNumSteps());
        }
    }
}
