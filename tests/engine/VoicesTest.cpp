/*
 * Plays the two kinds of lane, one with a level per step and one that reads a curve table, and
 * compares their output with values worked out by hand. Both are driven by LaneDriver at 100
 * samples per cycle, so a sample count tells which step is sounding and how far into it the lane
 * is. Output is read through the pointer from getOutput after the lane has advanced. The curve
 * tests use a ramp as the table, which turns an output value back into the table position it came
 * from.
 */
#include "LaneDriver.h"
#include "ParameterSequencer.h"
#include "WavetableSequencer2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace CoreAudio;

namespace
{
/** One step per 100 samples, free running. */
void runFreeAt480Hz (StepSequencer& lane, int steps)
{
    lane.setSyncMode (PhaseClock::freeRunning);
    lane.setSampleRate (48000.0);
    lane.setFrequency (480.0f);
    // Cases that later set more steps per cycle shorten the steps: with four, the 100 samples hold
    // four steps instead of one.
    lane.setNumSteps (steps);
}

/** A curve table rising linearly from -1 across the whole table, so every
    read is exact and names its own index. */
struct RampTable
{
    std::unique_ptr<CurveTableValue[]> values = std::make_unique<CurveTableValue[]> ((size_t) curveTableSize);

    // The entries are atomics, so they are filled one by one with store. The voice is handed only
    // the raw pointer, so the ramp has to outlive it; the tests declare the ramp first, which
    // destroys it last.
    RampTable()
    {
        for (int i = 0; i < curveTableSize; ++i)
            values[(size_t) i].store (at (i));
    }

    // Takes a double so that a fractional index gives the linear blend of its two neighbours, for
    // example at (299.5) halfway between entries 299 and 300.
    static double at (double index) { return -1.0 + 2.0 * index / curveTableSize; }
};
} // namespace

//==============================================================================
TEST (StepVoice, NewLaneHoldsItsStaircase)
{
    ParameterSequencer voice;
    runFreeAt480Hz (voice, 4);
    LaneDriver driver;
    std::vector<float> levels;
    driver.run (voice, 400,
                [&] (int i)
                {
                    if (i % 100 == 50)
                        levels.push_back (*voice.getOutput());
                });
    // Output is twice the stored value minus one, so these levels stand for 0, 0.25, 0.5 and 0.75.
    // They are exact in binary, which allows a comparison without tolerance.
    EXPECT_EQ (levels, (std::vector<float> { -1.0f, -0.5f, 0.0f, 0.5f }));
}

TEST (StepVoice, SlopesTowardTheNextStep)
{
    ParameterSequencer voice;
    runFreeAt480Hz (voice, 4);
    voice.setInterpolation (ParameterSequencer::linear);
    voice.getStepValues()[0].value.store (0.25);
    voice.getStepValues()[1].value.store (0.5);

    LaneDriver driver;
    driver.run (voice, 51);
    const double p = voice.getPhaseInStep();
    ASSERT_NEAR (p, 0.5, 0.011);
    // Rounds each product to float before adding, since a sum rounded only once could differ in
    // the last bit and fail the exact comparison. At p = 0.5 the level is 0.125 + 0.25 = 0.375,
    // and 2 * 0.375 - 1 = -0.25. A phase off by 0.011 moves the output by 0.0055, inside the 0.006
    // allowed below.
    const float expected = 2.0f * ((float) ((1.0 - p) * 0.25) + (float) (p * 0.5)) - 1.0f;
    EXPECT_EQ (*voice.getOutput(), expected);
    EXPECT_NEAR (*voice.getOutput(), -0.25f, 0.006f);
}

TEST (StepVoice, MutedStepsAndDamagedLevels)
{
    struct Case
    {
        int interpolation;
        bool currentOn;
        bool nextOn;
        double level;
        float expected;
    };
    // A muted step gives 0, the middle of the output range, not the bottom at -1, and a sounding
    // next step does not leak in through the slope. NaN gives 0 too. Levels outside 0 to 1 are
    // held to the nearer end, so 7.0 plays as 1.0 and -2.0 as -1.0.
    const Case cases[] = {
        { ParameterSequencer::hold, false, true, 0.75, 0.0f },
        { ParameterSequencer::linear, false, true, 0.75, 0.0f },
        { ParameterSequencer::hold, true, true, std::numeric_limits<double>::quiet_NaN(), 0.0f },
        { ParameterSequencer::hold, true, true, 7.0, 1.0f },
        { ParameterSequencer::hold, true, true, -2.0, -1.0f },
    };

    for (const auto& c : cases)
    {
        ParameterSequencer voice;
        runFreeAt480Hz (voice, 4);
        voice.setInterpolation (c.interpolation);
        voice.getStepValues()[0].enabled.store (c.currentOn);
        voice.getStepValues()[0].value.store (c.level);
        voice.getStepValues()[1].enabled.store (c.nextOn);
        LaneDriver driver;
        driver.run (voice, 30);
        EXPECT_EQ (*voice.getOutput(), c.expected) << c.interpolation << " " << c.level;
    }
}

TEST (StepVoice, MutedNextStepStillShapesTheSlope)
{
    ParameterSequencer on, nextOff;
    for (ParameterSequencer* voice : { &on, &nextOff })
    {
        runFreeAt480Hz (*voice, 4);
        voice->setInterpolation (ParameterSequencer::linear);
    }
    nextOff.getStepValues()[1].enabled.store (false);

    LaneDriver a, b;
    a.run (on, 70);
    b.run (nextOff, 70);
    EXPECT_EQ (*on.getOutput(), *nextOff.getOutput());
    // Shows that the slope was really running: two lanes both stuck at step 0's level of -1 would
    // pass the equality above. At 70 samples the slope toward 0.25 gives about 2 * 0.175 - 1 =
    // -0.65.
    EXPECT_GT (*on.getOutput(), -1.0f);
}

TEST (StepVoice, UnknownInterpolationHoldsTheLastValue)
{
    ParameterSequencer voice;
    runFreeAt480Hz (voice, 4);
    LaneDriver driver;
    driver.run (voice, 150); // step 1: -0.5
    voice.setInterpolation (5);
    // Goes on to the middle of step 3, whose own level is 0.5, so an output still at -0.5 shows
    // that nothing was written meanwhile.
    driver.run (voice, 200);
    EXPECT_EQ (*voice.getOutput(), -0.5f);
}

//==============================================================================
TEST (CurveVoice, ReadsThePortionOfEachStep)
{
    RampTable ramp;
    WavetableSequencer2 voice;
    voice.setTable (ramp.values.get());

    // Forward step 3 at its middle reads index 896.
    EXPECT_EQ (voice.readTable (3.5 / 128.0), RampTable::at (896));

    // Backward, on step 3: a quarter in reads index 960; the step's first
    // sample (and anything rounded onto its boundaries) stays in portion 3.
    runFreeAt480Hz (voice, 4);
    voice.setDirection (StepSequencer::backward);
    LaneDriver driver;
    // The first 100 samples play step 0, then backward wraps to step 3, whose portion is entries
    // 768 to 1023. Position 4.0 / 128 is index 1024, the first entry of portion 4, so it has to be
    // held at 1023.
    driver.run (voice, 150);
    ASSERT_EQ (voice.getCurrentStep(), 3);
    EXPECT_EQ (voice.readTable (3.75 / 128.0), RampTable::at (960));
    EXPECT_EQ (voice.readTable (4.0 / 128.0), RampTable::at (1023));
    EXPECT_EQ (voice.readTable (1023.5 / curveTableSize), RampTable::at (1023));
    EXPECT_EQ (voice.readTable (3.0 / 128.0), RampTable::at (768));
    // The start of step 127 read backward lands one past the table.
    EXPECT_EQ (voice.readTable (1.0), RampTable::at (curveTableSize - 1));
}

TEST (CurveVoice, PortionEndBlendsIntoTheStepThatComesNext)
{
    RampTable ramp;
    WavetableSequencer2 voice;
    voice.setTable (ramp.values.get());
    runFreeAt480Hz (voice, 8);
    LaneDriver driver;
    driver.run (voice, 650); // step 6: next is 7
    ASSERT_EQ (voice.peekNextStep(), 7);

    // A quarter past the last entry of portion 3. The neighbour in the blend is not entry 1024 but
    // the first entry of the step that plays next, 7 * 256 = 1792, so the curve joins up even
    // where the walk jumps. Once step 7 is muted it counts as 0 and only the 0.75 share remains.
    const double atIndex1023 = 1023.25 / curveTableSize;
    EXPECT_DOUBLE_EQ (voice.readTable (atIndex1023), 0.75 * RampTable::at (1023) + 0.25 * RampTable::at (1792));
    voice.getStepFlags()[7].store (false);
    EXPECT_DOUBLE_EQ (voice.readTable (atIndex1023), 0.75 * RampTable::at (1023));
}

TEST (CurveVoice, PlaysItsPortionAcrossEachStep)
{
    // On a ramp every sample's value tells the position it was read at.
    struct Case
    {
        int direction;
        float swing;
        float windows;
    };
    const Case cases[] = {
        { StepSequencer::forward, 0.0f, 1.0f },   { StepSequencer::backward, 0.0f, 1.0f },
        { StepSequencer::pingPong, 0.0f, 1.0f },  { StepSequencer::forward, 0.3f, 4.0f },
        { StepSequencer::backward, -0.3f, 4.0f },
    };

    for (const auto& c : cases)
    {
        RampTable ramp;
        WavetableSequencer2 voice;
        voice.setTable (ramp.values.get());
        runFreeAt480Hz (voice, 8);
        voice.setStepsPerCycle (c.windows);
        voice.setSwing (c.swing);
        voice.setDirection (c.direction);

        LaneDriver driver;
        int outside = 0;
        driver.run (voice, 4000,
                    [&] (int)
                    {
                        const int step = voice.getCurrentStep();
                        // Elapsed time within the step: with one window the step is the whole
                        // clock cycle, otherwise the phase is relative to the swung window. Only
                        // the backward direction mirrors it, so ping-pong reads its portions
                        // forward even on the way down.
                        const double q = c.windows == 1.0f ? voice.getClock().getPhase() : voice.getPhaseInStep();
                        const double along = c.direction == StepSequencer::backward ? 1.0 - q : q;
                        // A backward step starts with q = 0, which would be entry 256 of the
                        // portion and so belong to the next one; the limit keeps it at 255.
                        // Neighbouring entries differ by about 0.00006, so the tolerance of
                        // 0.000001 notices a shift of a small part of one entry.
                        const double index = std::min (256.0 * step + 256.0 * along, 256.0 * step + 255.0);
                        if (std::abs (*voice.getOutput() - (float) RampTable::at (index)) > 1e-6f)
                            ++outside;
                    });
        EXPECT_EQ (outside, 0) << c.direction << " " << c.swing << " " << c.windows;
    }
}

TEST (CurveVoice, BackwardStepsNeverReachIntoAnotherPortion)
{
    RampTable ramp;
    WavetableSequencer2 voice;
    voice.setTable (ramp.values.get());
    runFreeAt480Hz (voice, 8);
    voice.setDirection (StepSequencer::backward);

    LaneDriver driver;
    // 5000 samples are 50 steps, over six rounds of the eight portions, so the wrap from step 0 to
    // step 7 is covered repeatedly.
    driver.run (voice, 5000,
                [&] (int)
                {
                    const int step = voice.getCurrentStep();
                    const float value = *voice.getOutput();
                    ASSERT_GE (value, (float) RampTable::at (256 * step)) << step;
                    ASSERT_LE (value, (float) RampTable::at (256 * step + 255)) << step;
                });
}

TEST (CurveVoice, SilentStepsMissingTableAndDamagedValues)
{
    RampTable ramp;
    // Entries 300 and 301 lie in step 1's portion, 256 to 511. A phase of 0.17 in that step is
    // index 299.52, whose blend takes in entry 300, so the damaged value is met during the run.
    ramp.values[300].store (std::numeric_limits<double>::quiet_NaN());
    ramp.values[301].store (std::numeric_limits<double>::quiet_NaN());
    WavetableSequencer2 voice;
    runFreeAt480Hz (voice, 8);
    LaneDriver driver;

    driver.run (voice, 20); // no table yet
    EXPECT_EQ (*voice.getOutput(), 0.0f);

    voice.setTable (ramp.values.get());
    voice.getStepFlags()[2].store (false);
    // Together with the first 20 samples this passes the whole round of 800, so both the damaged
    // step 1 and the muted step 2 are played.
    driver.run (voice, 800,
                [&] (int)
                {
                    const float value = *voice.getOutput();
                    ASSERT_TRUE (std::isfinite (value));
                    if (voice.getCurrentStep() == 2)
                    {
                        ASSERT_EQ (value, 0.0f);
                    }
                });
}
