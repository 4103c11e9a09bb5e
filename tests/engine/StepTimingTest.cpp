#include "LaneDriver.h"
#include "ParameterSequencer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CoreAudio;

// Which step plays when, against a running host transport.

namespace
{
void setUpSyncedLane (StepSequencer& lane, int division, int steps)
{
    lane.setRateDivision (division);
    lane.setNumSteps (steps);
    lane.setSyncMode (PhaseClock::noteDivision);
    lane.setSampleRate (48000.0);
}

/** The song-position step of a forward lane: whole windows since the song
    start, shifted by the offset in windows. */
int expectedForwardStep (double ppq, double windowQuarters, double offsetWindows, int steps)
{
    const double windows = ppq / windowQuarters + offsetWindows;
    return (int) (((long long) std::floor (windows) % steps + steps) % steps);
}

bool isMidWindow (double ppq, double windowQuarters, double offsetWindows)
{
    const double windows = ppq / windowQuarters + offsetWindows;
    const double fraction = windows - std::floor (windows);
    return fraction > 0.05 && fraction < 0.95;
}

/** Plays an 8-step 1/16 lane for a number of samples and counts the samples,
    away from window edges, on which it is not on its song-position step. */
int countOffPositionSamples (ParameterSequencer& lane, LaneDriver& driver, int numSamples, double offset)
{
    int mismatches = 0;
    driver.run (lane, numSamples,
                [&] (int)
                {
                    if (isMidWindow (driver.ppq, 0.25, offset) &&
                        lane.getCurrentStep() != expectedForwardStep (driver.ppq, 0.25, offset, 8))
                        ++mismatches;
                });
    return mismatches;
}
} // namespace

TEST (StepTiming, HostLaneFollowsTheSongPositionWithOffsets)
{
    // 1/16: sixteen windows on a whole-note clock; the offset shifts them.
    for (float offset : { 0.0f, 0.5f, 3.0f, -3.0f, -0.25f, 6.0f, 7.5f })
    {
        ParameterSequencer lane;
        setUpSyncedLane (lane, 19, 8);
        lane.setOffset (offset);

        LaneDriver driver;
        driver.ppq = 0.5;
        EXPECT_EQ (countOffPositionSamples (lane, driver, 200000, offset), 0) << "offset " << offset;
    }
}

TEST (StepTiming, HostLaneFollowsOffsetChangesAtOnce)
{
    ParameterSequencer lane;
    setUpSyncedLane (lane, 19, 8);
    LaneDriver driver;
    driver.runUntil (lane, 3.3);

    for (float offset : { 3.0f, -2.5f, 0.75f, 0.0f })
    {
        lane.setOffset (offset);
        EXPECT_EQ (countOffPositionSamples (lane, driver, driver.samplesForQuarters (5.0), offset), 0)
            << "offset " << offset;
    }
}

TEST (StepTiming, HostJumpLandsOnTheSongPositionStep)
{
    ParameterSequencer lane;
    setUpSyncedLane (lane, 19, 8);
    LaneDriver driver;
    driver.run (lane, 1000);

    lane.processSample (10.0, 120.0, 4.0);
    EXPECT_EQ (lane.getWindow(), 8);
    EXPECT_EQ (lane.getCurrentStep(), 0);
    EXPECT_EQ (lane.peekNextStep(), 1);
}

TEST (StepTiming, JumpAfterABarStartWithThePhaseBehindAlignsBackward)
{
    // With the phase behind the song position, a jump to a bar start lands
    // in the last window of the previous cycle: the lane must play the step
    // before the bar's, not one n - 1 steps ahead.
    struct Case
    {
        double ppq;
        int step;
    };
    const Case cases[] = { { 8.0, 7 }, { 8.5, 0 }, { 11.1, 2 }, { 4.0, 3 }, { 16.0, 7 } };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        setUpSyncedLane (lane, 13, 8); // 1/4: four windows on a whole note
        lane.setOffset (-0.25f);       // an Offset of +0.25 steps
        LaneDriver driver;
        driver.ppq = 1.3;
        driver.run (lane, 100);

        lane.processSample (c.ppq, 120.0, 4.0);
        EXPECT_EQ (lane.getCurrentStep(), c.step) << c.ppq;
    }
}

TEST (StepTiming, JumpThreshold)
{
    // A one-window lane re-derives its step only on a wrap or a jump; turn
    // the direction round first so a re-derivation shows.
    struct Case
    {
        double jump;
        int step;
    };
    const Case cases[] = { { 0.02, 7 }, { 0.015, 0 } };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        setUpSyncedLane (lane, 7, 8);
        lane.processSample (0.5, 120.0, 4.0);
        lane.setDirection (StepSequencer::backward);
        lane.processSample (0.5 + c.jump, 120.0, 4.0);
        EXPECT_EQ (lane.getCurrentStep(), c.step) << c.jump;
    }
}

TEST (StepTiming, NegativeSwingGapHoldsTheLastWindow)
{
    ParameterSequencer lane;
    lane.setSyncMode (PhaseClock::freeRunning);
    lane.setSampleRate (48000.0);
    lane.setFrequency (1.0f);
    lane.setStepsPerCycle (3.0f);
    lane.setSwing (-0.5);

    LaneDriver driver;
    double frozen = -1.0;
    int samplesInGap = 0;
    driver.run (lane, 47990,
                [&] (int)
                {
                    const double phase = lane.getClock().getPhase();
                    if (phase < 5.0 / 6.0)
                    {
                        frozen = lane.getPhaseInStep();
                        return;
                    }
                    ++samplesInGap;
                    EXPECT_EQ (lane.getWindow(), 2);
                    EXPECT_EQ (lane.getPhaseInStep(), frozen);
                });
    EXPECT_GT (samplesInGap, 7000);
    EXPECT_EQ (lane.getCurrentStep(), 2);
}

TEST (StepTiming, SwingMovesTheOddWindows)
{
    // 1/8 with swing 0.5: the on-beat step lasts 3/4 of a quarter note.
    ParameterSequencer lane;
    setUpSyncedLane (lane, 16, 8);
    lane.setSwing (0.5);
    LaneDriver driver;
    StepRuns runs;
    driver.ppq = 0.0;
    driver.run (lane, driver.samplesForQuarters (4.0), [&] (int) { runs.add (lane.getCurrentStep()); });

    ASSERT_GE (runs.runs.size(), 5u);
    EXPECT_NEAR (runs.runs[1].second, driver.samplesForQuarters (0.25), 2); // odd window
    EXPECT_NEAR (runs.runs[2].second, driver.samplesForQuarters (0.75), 2); // even window
}

TEST (StepTiming, RatioModeSplitsTheRatioIntoSteps)
{
    ParameterSequencer lane;
    lane.setSampleRate (48000.0);
    lane.setNumSteps (8);
    lane.setSyncMode (PhaseClock::ratio);
    lane.setRatio (1.0f);
    lane.setStepsPerCycle (4.0f);

    LaneDriver driver;
    driver.ppq = 9.0;
    int mismatches = 0;
    driver.run (lane, 100000,
                [&] (int)
                {
                    if (isMidWindow (driver.ppq, 1.0, 0.0) &&
                        lane.getCurrentStep() != expectedForwardStep (driver.ppq, 1.0, 0.0, 8))
                        ++mismatches;
                });
    EXPECT_EQ (mismatches, 0);
}

TEST (StepTiming, RatioWithoutItsValuesLeavesTheStep)
{
    // Before both ratio values are set the step length is 0/0 (or x/0).
    for (float windows : { 0.0f, 4.0f })
    {
        ParameterSequencer lane;
        lane.setSampleRate (48000.0);
        lane.setNumSteps (8);
        if (windows > 0.0f)
            lane.setStepsPerCycle (windows);
        lane.setSyncMode (PhaseClock::ratio);
        lane.setRatio (0.0f);

        for (double ppq : { 0.0, 3.0, 100.0, 7.25, 1.0e9 })
        {
            lane.processSample (ppq, 120.0, 4.0);
            EXPECT_EQ (lane.getCurrentStep(), 0) << windows << " " << ppq;
            EXPECT_TRUE (std::isfinite (lane.getPhaseInStep()));
        }
        lane.jumpToPosition (12.0);
        EXPECT_EQ (lane.getCurrentStep(), 0);
    }
}

TEST (StepTiming, JumpToPosition)
{
    struct Case
    {
        int syncMode;
        double ppq;
        int step;
    };
    const Case cases[] = {
        { PhaseClock::noteDivision, 10.0, 0 }, // 40 sixteenths
        { PhaseClock::noteDivision, 10.6, 2 },
        { PhaseClock::noteDivision, -0.25, 7 }, // a count-in: one sixteenth before the start
        { PhaseClock::noteDivision, -2.0, 0 },
        { PhaseClock::freeRunning, 10.6, 3 }, // no song step in free mode: the step stays
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        setUpSyncedLane (lane, 19, 8);
        lane.processSample (0.8, 120.0, 4.0); // step 3
        ASSERT_EQ (lane.getCurrentStep(), 3);
        lane.setSyncMode (c.syncMode);
        lane.jumpToPosition (c.ppq);
        EXPECT_EQ (lane.getCurrentStep(), c.step) << c.syncMode << " " << c.ppq;
        EXPECT_EQ (lane.peekNextStep(), (c.step + 1) % 8);
    }
}
