/*
 * Drives the clock that turns song position and tempo into a phase from 0 up to, but not
 * including, 1. With a note division the phase is derived from the position, while free mode moves
 * on by an increment per call even if the position stands still. A new offset takes effect in the
 * next advance(), and hasWrapped() reports on the latest call, so the tests set up, advance and
 * then read.
 */
#include "PhaseClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace CoreAudio;

namespace
{
// A whole note is 4 quarters, so the phase in these tests is the fractional part of ppq / 4, plus
// any offset.
void runOnWholeNotes (PhaseClock& clock)
{
    clock.setSyncMode (PhaseClock::noteDivision);
    clock.setRateType (7); // 1/1
}
} // namespace

TEST (PhaseClock, NegativePositionLeavesEverythingAlone)
{
    PhaseClock clock;
    runOnWholeNotes (clock);
    clock.advance (1.0, 120.0, 4.0);
    clock.setOffset (0.1);

    const double phase = clock.getPhase();
    // The call returns 0 although the stored phase stays at 0.25, so here the return value and
    // getPhase() differ.
    EXPECT_EQ (clock.advance (-0.5, 120.0, 4.0), 0.0);
    EXPECT_EQ (clock.getPhase(), phase);
    EXPECT_FALSE (clock.hasWrapped());
    // The offset was not applied: the next real sample still applies it.
    EXPECT_NEAR (clock.advance (1.0, 120.0, 4.0), 0.25 + 0.1, 1e-12);
}

TEST (PhaseClock, SynchronisedPhaseFollowsSongPosition)
{
    PhaseClock clock;
    runOnWholeNotes (clock);
    // 5 / 4 = 1.25, so the phase is 0.25. Starting in the second cycle is not a wrap.
    EXPECT_DOUBLE_EQ (clock.advance (5.0, 120.0, 4.0), 0.25);
    EXPECT_FALSE (clock.hasWrapped());

    const double late = clock.advance (7.999, 120.0, 4.0);
    EXPECT_LT (late, 1.0);
    EXPECT_GT (late, 0.999);

    EXPECT_EQ (clock.advance (8.0, 120.0, 4.0), 0.0);
    EXPECT_TRUE (clock.hasWrapped());
}

TEST (PhaseClock, OffsetChangeIsNotAWrap)
{
    struct Case
    {
        double ppq;
        double expectedPhase;
    };
    // 2.0 gives 0.5 + 0.25 = 0.75. 3.6 gives 0.9 + 0.25 = 1.15, which folds to 0.15: the phase
    // drops, yet only because of the offset.
    const Case cases[] = { { 2.0, 0.75 }, { 3.6, 0.15 } };

    for (const auto& c : cases)
    {
        PhaseClock clock;
        runOnWholeNotes (clock);
        clock.advance (c.ppq, 120.0, 4.0);
        clock.setOffset (0.25);
        EXPECT_NEAR (clock.advance (c.ppq + 1.0e-5, 120.0, 4.0), c.expectedPhase, 1e-4) << c.ppq;
        EXPECT_FALSE (clock.hasWrapped()) << c.ppq;
    }
}

TEST (PhaseClock, FreeModeRunsAtItsIncrement)
{
    PhaseClock clock;
    clock.setSyncMode (PhaseClock::freeRunning);
    clock.setSampleRate (48000.0);
    clock.setFrequency (2.0);
    EXPECT_DOUBLE_EQ (clock.getIncrement(), 1.0 / 24000.0);

    int wraps = 0;
    int firstWrap = -1;
    for (int i = 1; i <= 72000; ++i)
    {
        // The position stays at 0 on purpose: 72000 samples at 1/24000 each make three cycles
        // without it.
        clock.advance (0.0, 120.0, 4.0);
        if (clock.hasWrapped())
        {
            ++wraps;
            if (firstWrap < 0)
                firstWrap = i;
        }
    }
    EXPECT_EQ (wraps, 3);
    // One sample of slack, because 1/24000 is not exact in binary and the summed phase may reach 1
    // a sample early or late.
    EXPECT_NEAR (firstWrap, 24000, 1);
}

TEST (PhaseClock, TempoChangeRefreshesTheRate)
{
    PhaseClock clock;
    clock.setSampleRate (48000.0);
    clock.setRateType (13);
    clock.advance (0.0, 120.0, 4.0);
    EXPECT_DOUBLE_EQ (clock.getFrequency(), 2.0);
    // Doubling the last argument doubles the cycle from 0.5 s to 1 s, at the same tempo.
    clock.advance (0.0, 120.0, 8.0);
    EXPECT_DOUBLE_EQ (clock.getFrequency(), 1.0);

    // Free mode only stores the tempo; the rate of the last division stays.
    clock.setSyncMode (PhaseClock::freeRunning);
    clock.advance (0.0, 60.0, 4.0);
    EXPECT_DOUBLE_EQ (clock.getFrequency(), 1.0);
}

TEST (PhaseClock, RatioOfZeroKeepsTheLastRate)
{
    // A ratio of 0 is infinitely fast: free mode later runs on at the rate
    // of the last division instead.
    PhaseClock clock;
    clock.setSampleRate (48000.0);
    // Hands the clock its tempo before the division is chosen, as no later advance does so.
    clock.advance (0.0, 120.0, 4.0);
    clock.setRateType (13);
    clock.setRatio (0.0, 1.0);
    clock.setRatio (0.0, 0.0);
    EXPECT_DOUBLE_EQ (clock.getFrequency(), 2.0);
    clock.setSyncMode (PhaseClock::freeRunning);
    EXPECT_DOUBLE_EQ (clock.getIncrement(), 2.0 / 48000.0);
}

TEST (PhaseClock, RetriggerOffsetRestartsTheCycleInSubMode2)
{
    PhaseClock clock;
    runOnWholeNotes (clock);
    clock.setSubMode (PhaseClock::followsRetrigger);
    clock.advance (1.0, 120.0, 4.0); // phase 0.25
    clock.setRetrigOffset (0.25);
    // The retrigger offset is subtracted: 0.25 - 0.25 leaves just the tiny step forward, about
    // 2.5e-7.
    EXPECT_NEAR (clock.advance (1.0 + 1e-6, 120.0, 4.0), 0.0, 1e-5);
    EXPECT_DOUBLE_EQ (clock.getRetrigOffset(), 0.25);

    // Switching sub-mode forgets the applied offset; the next sample applies
    // the requested one again.
    clock.setSubMode (PhaseClock::followsRetrigger);
    // The getter returns the applied offset, not the requested one, so it reads 0 until the next
    // advance.
    EXPECT_EQ (clock.getRetrigOffset(), 0.0);
    clock.advance (2.0, 120.0, 4.0);
    EXPECT_DOUBLE_EQ (clock.getRetrigOffset(), 0.25);
    EXPECT_NEAR (clock.getPhase(), 0.25, 1e-12);
}

TEST (PhaseClock, BadInputKeepsThePhaseInRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    PhaseClock clock;
    clock.setSampleRate (0.0); // ignored
    clock.setSampleRate (nan); // ignored
    clock.setSampleRate (48000.0);
    clock.setFrequency (nan); // ignored: stays 1 Hz
    EXPECT_DOUBLE_EQ (clock.getFrequency(), 1.0);
    clock.setFrequency (inf); // clamped
    // Half a cycle per sample is the most the clock may move.
    EXPECT_LE (clock.getIncrement(), 0.5);
    clock.setFrequency (-5.0);
    EXPECT_EQ (clock.getIncrement(), 0.0);
    clock.setOffset (nan);
    clock.setOffset (7.3); // far outside one cycle

    for (int mode : { 0, 1, 2 })
    {
        clock.setSyncMode (mode);
        clock.setRatio (0.0, 0.0); // 0/0: no cycle length
        for (double ppq : { 0.0, 1.0, nan, inf, 1.0e300, 3.0 })
        {
            const double phase = clock.advance (ppq, nan, 0.0);
            // Comparisons with NaN are false, so these two bounds also catch a phase that is NaN.
            EXPECT_GE (phase, 0.0) << mode << " " << ppq;
            EXPECT_LT (phase, 1.0) << mode << " " << ppq;
        }
    }

    // -1e-20 + 1 rounds to exactly 1.0 in double precision, which is outside the cycle, so the
    // result has to be 0.
    EXPECT_EQ (PhaseClock::wrapIntoCycle (-1.0e-20), 0.0);
    EXPECT_NEAR (PhaseClock::wrapIntoCycle (-2.25), 0.75, 1e-12);
    EXPECT_EQ (PhaseClock::wrapIntoCycle (nan), 0.0);
}

TEST (PhaseClock, SynchronisedPhaseIsTheExactRemainderOfTheSongPosition)
{
    // The phase must be fmod (ppq, 4 L) / 4 L to the last bit, for every
    // cycle length, over long songs and right at cycle boundaries.
    std::mt19937_64 random (7);
    for (int division : { 6, 7, 8, 4, 1, 5 })
    {
        PhaseClock clock;
        clock.setRateType (division);
        const double quarters = 4.0 * clock.getCycleLength();
        for (int i = 0; i < 20000; ++i)
        {
            // Positions leap both ways between calls, so a phase that leaned on the previous one
            // would show up.
            double ppq = std::uniform_real_distribution<double> (0.0, 1.0e6) (random);
            // Every third position moves to a cycle boundary and then one double below it (odd i)
            // or above it (even i), where a rounded quotient could land in the wrong cycle.
            if (i % 3 == 0)
                ppq = std::nextafter (std::floor (ppq / quarters) * quarters, (i % 2) ? 0.0 : 1.0e9);
            const double expected = PhaseClock::wrapIntoCycle (std::fmod (ppq, quarters) / quarters);
            ASSERT_EQ (clock.advance (ppq, 120.0, 4.0), expected) << division << " " << ppq;
        }
    }
}
