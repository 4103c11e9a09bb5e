/*
 * Pins down how a ParameterSequencer lane chooses its step, by two routes. The walk tests play the
 * lane sample by sample through LaneDriver and note getCurrentStep, while the song-position tests
 * call getStepForPosition without playing at all. The others set a rate division, a
 * steps-per-cycle value, a swing or a step count and read back the windows and limits that result.
 * Rows of the case tables each get a fresh lane, so no walk state passes from one row to the next.
 */
#include "LaneDriver.h"
#include "NoteDivisions.h"
#include "ParameterSequencer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace CoreAudio;

// The walking rules, the song-position map and the window tables.

namespace
{
/** A free-running lane with one step per 100 samples. */
void runFreeAt480Hz (StepSequencer& lane)
{
    lane.setSyncMode (PhaseClock::freeRunning);
    lane.setSampleRate (48000.0);
    // 48000 / 480 makes a cycle of 100 samples, and a step fills one cycle as long as the steps
    // per cycle stay at one.
    lane.setFrequency (480.0f);
}

// Stops in the middle of the last step: a count of 6 runs 550 samples, which crosses five
// boundaries and leaves the sixth step half played, so rounding at a boundary cannot add or drop a
// step. A step held over several cycles is listed once, which is why a one-step lane returns just
// { 0 }.
std::vector<int> playedSteps (ParameterSequencer& lane, int count)
{
    LaneDriver driver;
    StepRuns runs;
    driver.run (lane, count * 100 - 50, [&] (int) { runs.add (lane.getCurrentStep()); });
    return runs.steps();
}
} // namespace

TEST (StepWalk, DirectionsWalkTheirOrder)
{
    struct Case
    {
        int direction;
        int steps;
        std::vector<int> expected;
    };
    // A played backward lane starts on step 0 and then wraps to 3, unlike the song-position map,
    // where position 0 is already step 3. Plain ping-pong plays an end once per turn, so two steps
    // simply alternate.
    const Case cases[] = {
        { StepSequencer::forward, 4, { 0, 1, 2, 3, 0, 1 } },
        { StepSequencer::backward, 4, { 0, 3, 2, 1, 0, 3 } },
        { StepSequencer::pingPong, 4, { 0, 1, 2, 3, 2, 1, 0, 1 } },
        { StepSequencer::pingPong, 2, { 0, 1, 0, 1, 0 } },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        runFreeAt480Hz (lane);
        lane.setNumSteps (c.steps);
        lane.setDirection (c.direction);
        EXPECT_EQ (playedSteps (lane, (int) c.expected.size()), c.expected) << "direction " << c.direction;
    }
}

TEST (StepWalk, RepeatingPingPongPlaysEachEndTwice)
{
    ParameterSequencer lane;
    runFreeAt480Hz (lane);
    lane.setNumSteps (4);
    lane.setDirection (StepSequencer::pingPongRepeatingEnds);

    LaneDriver driver;
    std::vector<int> perStep;
    // Reads the step at samples 50, 150, 250 and so on, because playedSteps would merge the
    // doubled ends: 3, 3 would come back as a single 3.
    driver.run (lane, 1000,
                [&] (int i)
                {
                    if (i % 100 == 50)
                        perStep.push_back (lane.getCurrentStep());
                });
    EXPECT_EQ (perStep, (std::vector<int> { 0, 1, 2, 3, 3, 2, 1, 0, 0, 1 }));
}

TEST (StepWalk, OneStepLanesStayOnStepZero)
{
    for (int direction = 0; direction <= 4; ++direction)
    {
        ParameterSequencer lane;
        runFreeAt480Hz (lane);
        lane.setNumSteps (1);
        lane.setDirection (direction);
        EXPECT_EQ (playedSteps (lane, 6), std::vector<int> { 0 }) << direction;
    }
}

TEST (StepWalk, RandomStaysInRangeAndVisitsEveryStep)
{
    ParameterSequencer lane;
    runFreeAt480Hz (lane);
    lane.setNumSteps (5);
    lane.setDirection (StepSequencer::random);

    std::vector<int> seen (5, 0);
    LaneDriver driver;
    // 20000 samples are 200 steps, plenty for five steps to turn up. A failed ASSERT returns from
    // the lambda, so a step out of range never indexes the vector.
    driver.run (lane, 20000,
                [&] (int)
                {
                    ASSERT_GE (lane.getCurrentStep(), 0);
                    ASSERT_LT (lane.getCurrentStep(), 5);
                    ++seen[(size_t) lane.getCurrentStep()];
                });
    for (int count : seen)
        EXPECT_GT (count, 0);
}

TEST (StepWalk, SongPositionMap)
{
    struct Case
    {
        int direction;
        int steps;
        std::vector<int> expected;
        int travelAtEnd;
    };
    // With four steps the repeating ping-pong has a period of 8, so position 8 is step 0 again,
    // while the plain one has a period of 6. One step would make that second period 2 * 1 - 2 = 0,
    // so it needs its own answer.
    const Case cases[] = {
        { StepSequencer::pingPongRepeatingEnds, 4, { 0, 1, 2, 3, 3, 2, 1, 0, 0 }, 1 },
        { StepSequencer::pingPong, 4, { 0, 1, 2, 3, 2, 1, 0 }, 1 },
        { StepSequencer::backward, 4, { 3, 2, 1, 0, 3, 2 }, 0 },
        { StepSequencer::forward, 3, { 0, 1, 2, 0, 1 }, 0 },
        { StepSequencer::pingPong, 1, { 0, 0, 0 }, 1 },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        lane.setNumSteps (c.steps);
        lane.setDirection (c.direction);
        std::vector<int> steps;
        for (int p = 0; p < (int) c.expected.size(); ++p)
            steps.push_back (lane.getStepForPosition (p));
        EXPECT_EQ (steps, c.expected) << "direction " << c.direction;
        EXPECT_EQ (lane.getTravel(), c.travelAtEnd) << "direction " << c.direction;
    }
}

TEST (StepWalk, NegativeSongPositionsWrapBelowZero)
{
    // A count-in: position -1 is the step before step 0.
    struct Case
    {
        int direction;
        int position;
        int step;
    };
    // The remainder of a negative int is negative or zero in C++, so it has to be lifted into the
    // period. Forward -9 becomes -9 + 16 = 7. Position -1 is 15 in the repeating ping-pong's
    // period of 16, which is step 0, and 13 in the plain one's period of 14, which is step 14 - 13
    // = 1. Random wraps as forward does here: -3 + 8 = 5.
    const Case cases[] = {
        { StepSequencer::forward, -1, 7 },
        { StepSequencer::forward, -8, 0 },
        { StepSequencer::forward, -9, 7 },
        { StepSequencer::backward, -1, 0 },
        { StepSequencer::pingPongRepeatingEnds, -1, 0 },
        { StepSequencer::pingPong, -1, 1 },
        { StepSequencer::random, -3, 5 },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        lane.setNumSteps (8);
        lane.setDirection (c.direction);
        EXPECT_EQ (lane.getStepForPosition (c.position), c.step) << c.direction << " " << c.position;
    }
}

TEST (StepWalk, RateDivisionsSplitTheClock)
{
    struct Case
    {
        int index;
        int clockIndex;
        int windows;
    };
    // Several divisions share a clock and differ only in how many windows cut its cycle: 13 and 19
    // both run clock 7, with 4 and 16 windows, so a step of 19 lasts a quarter of a step of 13.
    // Indices 0 and 40 pass through with one window and lie outside the range whose length is
    // checked below.
    const Case cases[] = {
        { 13, 7, 4 }, { 19, 7, 16 }, { 4, 4, 1 }, { 26, 8, 64 }, { 9, 6, 2 },
        { 12, 6, 4 }, { 11, 8, 2 },  { 7, 7, 1 }, { 0, 0, 1 },   { 40, 40, 1 },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        lane.setRateDivision (c.index);
        EXPECT_EQ (lane.getClock().getRateType(), c.clockIndex) << c.index;
        EXPECT_EQ (lane.getStepsPerCycle(), c.windows) << c.index;
        if (c.index >= 1 && c.index <= 26)
        {
            EXPECT_NEAR (lane.getClock().getCycleLength() / c.windows, getDivisionLength (c.index), 1e-12);
        }
    }
}

TEST (StepWalk, StepsPerCycleTruncateAndClamp)
{
    struct Case
    {
        float value;
        int windows;
        double stored;
    };
    // The window count is a whole number from 1 to 64, but the stored value keeps its fraction and
    // its excess: 2.9 plays 2 windows and 100 plays 64. Only values below one are raised in both.
    // Converting 1.0e30 directly to int would be undefined, so the limit has to act first.
    const Case cases[] = {
        { 100.0f, 64, 100.0 }, { 2.9f, 2, (double) 2.9f }, { 0.0f, 1, 1.0 }, { -3.0f, 1, 1.0 }, { 1.0e30f, 64, 1.0e30 }
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        lane.setStepsPerCycle (c.value);
        EXPECT_EQ (lane.getStepsPerCycle(), c.windows) << c.value;
        EXPECT_NEAR (lane.getStepsPerCycleValue(), c.stored, c.stored * 1e-6) << c.value;
    }

    ParameterSequencer lane;
    lane.setStepsPerCycle (5.0f);
    // NaN compares false with both limits, so a range check by comparison can miss it; the earlier
    // 5 must stay.
    lane.setStepsPerCycle (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (lane.getStepsPerCycle(), 5);
}

TEST (StepWalk, SwingWindows)
{
    struct Case
    {
        int windows;
        double swing;
        std::vector<std::pair<double, double>> expected;
    };
    // Swing stretches the first window of a pair by 1 + swing and the second gives up the
    // difference: 0.5 * 1.5 = 0.75. With an odd count the last window has no partner, so three
    // windows at -0.5 end at 2/3 + 1/6 = 5/6 and leave the rest of the cycle uncovered.
    const Case cases[] = {
        { 2, 0.5, { { 0.0, 0.75 }, { 0.75, 1.0 } } },
        { 2, -0.5, { { 0.0, 0.25 }, { 0.25, 1.0 } } },
        { 4, 0.0, { { 0.0, 0.25 }, { 0.25, 0.5 }, { 0.5, 0.75 }, { 0.75, 1.0 } } },
        { 3, -0.5, { { 0.0, 1.0 / 6 }, { 1.0 / 6, 2.0 / 3 }, { 2.0 / 3, 5.0 / 6 } } },
        { 2, 9.0, { { 0.0, 0.75 }, { 0.75, 1.0 } } }, // clamped to 0.5
    };

    for (const auto& c : cases)
    {
        ParameterSequencer lane;
        lane.setStepsPerCycle ((float) c.windows);
        lane.setSwing (c.swing);
        for (int i = 0; i < c.windows; ++i)
        {
            const StepWindow& w = lane.getStepWindow (i);
            EXPECT_NEAR (w.start, c.expected[(size_t) i].first, 1e-12) << c.windows << " " << c.swing;
            EXPECT_NEAR (w.end, c.expected[(size_t) i].second, 1e-12) << c.windows << " " << c.swing;
            EXPECT_NEAR (w.length, w.end - w.start, 1e-15);
        }
    }
}

TEST (StepWalk, StepCountClampsAndKeepsTheStepInRange)
{
    ParameterSequencer lane;
    // One lane takes the counts in turn, so the drop from 500 to 3 has to hold as well. A count of
    // 0 becomes 1, and then the next step can only be step 0.
    for (int count : { 0, -4, 500, 3, 128 })
    {
        lane.setNumSteps (count);
        EXPECT_GE (lane.getNumSteps(), 1);
        EXPECT_LE (lane.getNumSteps(), 128);
        EXPECT_LT (lane.getCurrentStep(), lane.getNumSteps());
        EXPECT_LT (lane.peekNextStep(), lane.getNumSteps());
    }
}
