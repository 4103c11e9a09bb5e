#include "LaneDriver.h"
#include "ParameterSequencer.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

// MIDI notes restarting a lane: NOTE restarts the clock at the note, NOTE+Q
// restarts the walk on the host's grid, HOST ignores notes.

namespace
{
void setUpLane (StepSequencer& lane, int syncMode, int retrigMode, int steps)
{
    lane.setSampleRate (48000.0);
    lane.setNumSteps (steps);
    lane.setSyncMode (syncMode);
    lane.setRetrigMode (retrigMode);
}

/** A NOTE+Q lane in 1/16 windows, walking in `direction`. */
void setUpQuantisedLane (StepSequencer& lane, int steps, int direction)
{
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNoteQuantised, steps);
    lane.setRateDivision (19);
    lane.setDirection (direction);
}

/** Plays until `quarters`, then sends a note and records the steps of the
    following `afterQuarters`. */
StepRuns noteThenPlay (ParameterSequencer& lane, LaneDriver& driver, double quarters, double afterQuarters)
{
    driver.runUntil (lane, quarters);
    lane.retrigger (true);
    StepRuns runs;
    driver.run (lane, driver.samplesForQuarters (afterQuarters), [&] (int) { runs.add (lane.getCurrentStep()); });
    return runs;
}
} // namespace

TEST (Retrigger, NoteOffAndHostModeIgnoreNotes)
{
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigHost, 8);
    lane.setRateDivision (19);
    LaneDriver driver;
    driver.runUntil (lane, 1.1); // step 4
    lane.retrigger (true);
    lane.setRetrigMode (StepSequencer::retrigNote);
    lane.retrigger (false);
    driver.run (lane, 10);
    EXPECT_EQ (lane.getCurrentStep(), 4);
}

TEST (Retrigger, NoteWithOneWindowInSyncWalksOnFromTheNote)
{
    // 1/1 lane: one window per bar. Every note restarts the cycle at the
    // note, and later cycles walk on from there instead of jumping back to
    // the song position's step.
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNote, 8);
    lane.setRateDivision (7);
    LaneDriver driver;

    const StepRuns first = noteThenPlay (lane, driver, 1.0, 5.0);
    ASSERT_EQ (first.steps(), (std::vector<int> { 0, 1 }));
    EXPECT_NEAR (first.runs[0].second, driver.samplesForQuarters (4.0), 2);

    const StepRuns second = noteThenPlay (lane, driver, 7.0, 9.0);
    ASSERT_EQ (second.steps(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_NEAR (second.runs[0].second, driver.samplesForQuarters (4.0), 2);
    EXPECT_NEAR (second.runs[1].second, driver.samplesForQuarters (4.0), 2);
}

TEST (Retrigger, QuantisedNoteWithOneWindowInSyncWalksOn)
{
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNoteQuantised, 8);
    lane.setRateDivision (7);
    LaneDriver driver;

    // The bar grid stays: step 0 to the next bar line, then step 1.
    const StepRuns runs = noteThenPlay (lane, driver, 9.0, 8.0);
    ASSERT_EQ (runs.steps(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_NEAR (runs.runs[0].second, driver.samplesForQuarters (3.0), 2);
}

TEST (Retrigger, NoteInFreeModeWithOneWindowKeepsTheFirstStep)
{
    // Free at 2 Hz: a cycle is 24000 samples and runs on through notes. A
    // later note's restart sample must not count as a wrap.
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::freeRunning, StepSequencer::retrigNote, 8);
    lane.setFrequency (2.0f);
    LaneDriver driver;

    for (double noteAt : { 0.3, 1.5, 2.9 }) // quarter notes: 7200, 36000, 69600 samples
    {
        const StepRuns runs = noteThenPlay (lane, driver, noteAt, 0.4);
        ASSERT_FALSE (runs.runs.empty());
        EXPECT_EQ (runs.runs[0].first, 0) << noteAt;
        const int samplesToWrap = 24000 - (driver.samplesForQuarters (noteAt) % 24000);
        EXPECT_NEAR (runs.runs[0].second, std::min (samplesToWrap, 9600), 2) << noteAt;
    }
}

TEST (Retrigger, NoteInFreeModeOutsideWindowZeroPlaysTheFirstStep)
{
    // Free at 1 Hz with four windows: the clock runs on, so the first step
    // plays out the window the note falls in.
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::freeRunning, StepSequencer::retrigNote, 8);
    lane.setFrequency (1.0f);
    lane.setStepsPerCycle (4.0f);
    LaneDriver driver;

    const StepRuns runs = noteThenPlay (lane, driver, 1.2, 1.0); // 28800 samples: window 2
    ASSERT_EQ (runs.steps(), (std::vector<int> { 0, 1, 2 }));
    EXPECT_NEAR (runs.runs[0].second, 36000 - 28800, 2);
    EXPECT_NEAR (runs.runs[1].second, 12000, 2);
}

TEST (Retrigger, NoteInSyncRestartsTheWindowsAtTheNote)
{
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNote, 8);
    lane.setRateDivision (19); // 1/16: 6000 samples
    LaneDriver driver;

    for (double noteAt : { 0.61, 3.333, 5.1 })
    {
        const StepRuns runs = noteThenPlay (lane, driver, noteAt, 0.6);
        ASSERT_GE (runs.runs.size(), 3u) << noteAt;
        EXPECT_EQ (runs.steps()[0], 0);
        EXPECT_EQ (runs.steps()[1], 1);
        EXPECT_NEAR (runs.runs[0].second, 6000, 2) << noteAt;
        EXPECT_NEAR (runs.runs[1].second, 6000, 2) << noteAt;
    }
}

TEST (Retrigger, NoteOnTheLastRestartPhaseStillRestarts)
{
    // At ppq 16.0 exactly the phase is 0, which is also the restart mark
    // the lane started with.
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNote, 8);
    lane.setRateDivision (7);
    LaneDriver driver;
    driver.runUntil (lane, 14.0);
    ASSERT_NE (lane.getCurrentStep(), 0);

    lane.processSample (16.0, 120.0, 4.0);
    lane.retrigger (true);
    lane.processSample (16.0 + driver.quartersPerSample(), 120.0, 4.0);
    EXPECT_EQ (lane.getCurrentStep(), 0);
}

TEST (Retrigger, QuantisedNoteEarlyAndLate)
{
    struct Case
    {
        int direction;
        double phaseInStep;
        int current;
        int next;
        std::vector<int> then;
    };
    const Case cases[] = {
        { StepSequencer::forward, 0.5, 0, 1, { 0, 1, 2 } },
        { StepSequencer::forward, 0.9, 0, 0, { 0, 1 } },
        { StepSequencer::backward, 0.5, 7, 6, { 7, 6, 5 } },
        { StepSequencer::backward, 0.9, 7, 7, { 7, 6 } }, // the first backward step plays out both windows
        { StepSequencer::pingPong, 0.9, 0, 0, { 0, 1 } },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        setUpQuantisedLane (lane, 8, c.direction);
        LaneDriver driver;
        driver.runUntil (lane, 2.25 + 0.25 * c.phaseInStep);
        ASSERT_NEAR (lane.getPhaseInStep(), c.phaseInStep, 0.01);

        lane.retrigger (true);
        EXPECT_EQ (lane.getCurrentStep(), c.current) << c.direction << " " << c.phaseInStep;
        EXPECT_EQ (lane.peekNextStep(), c.next) << c.direction << " " << c.phaseInStep;

        StepRuns runs;
        driver.run (lane, driver.samplesForQuarters (0.25 * ((double) c.then.size() - 0.5)),
                    [&] (int) { runs.add (lane.getCurrentStep()); });
        EXPECT_EQ (runs.steps(), c.then) << c.direction << " " << c.phaseInStep;
    }
}

TEST (Retrigger, RestartPutsPingPongOnItsForwardLeg)
{
    ParameterSequencer lane;
    setUpLane (lane, PhaseClock::noteDivision, StepSequencer::retrigNote, 4);
    lane.setRateDivision (19);
    lane.setDirection (StepSequencer::pingPongRepeatingEnds);
    LaneDriver driver;
    driver.runUntil (lane, 1.4); // on the way back
    ASSERT_EQ (lane.getTravel(), -1);

    const StepRuns runs = noteThenPlay (lane, driver, 1.4, 1.1);
    EXPECT_EQ (runs.steps(), (std::vector<int> { 0, 1, 2, 3 }));
}

// A quantised restart puts the lane on its first step and leaves the ping-pong
// travel as it is: a lane on its way back turns at the first step as its
// direction does there, so ">..<" plays that step twice.
TEST (Retrigger, QuantisedNoteKeepsThePingPongTravel)
{
    struct Case
    {
        int direction;
        double noteAt; // in window 5, where both directions travel back
        int next;
        int travel;
        std::vector<int> windowsAfter; // the steps of the three windows after the note's
    };
    const Case cases[] = {
        { StepSequencer::pingPongRepeatingEnds, 1.4, 0, 1, { 0, 1, 2 } },
        { StepSequencer::pingPongRepeatingEnds, 1.475, 0, -1, { 0, 0, 1 } }, // late
        { StepSequencer::pingPong, 1.4, 1, 1, { 1, 2, 3 } },
        { StepSequencer::pingPong, 1.475, 0, -1, { 0, 1, 2 } }, // late
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        setUpQuantisedLane (lane, 4, c.direction);
        LaneDriver driver;
        driver.runUntil (lane, c.noteAt);
        ASSERT_EQ (lane.getTravel(), -1) << c.direction;

        lane.retrigger (true);
        EXPECT_EQ (lane.getCurrentStep(), 0) << c.direction << " " << c.noteAt;
        EXPECT_EQ (lane.peekNextStep(), c.next) << c.direction << " " << c.noteAt;
        EXPECT_EQ (lane.getTravel(), c.travel) << c.direction << " " << c.noteAt;

        std::vector<int> played;
        for (const double middle : { 1.625, 1.875, 2.125 })
        {
            driver.runUntil (lane, middle);
            played.push_back (lane.getCurrentStep());
        }
        EXPECT_EQ (played, c.windowsAfter) << c.direction << " " << c.noteAt;
    }
}
