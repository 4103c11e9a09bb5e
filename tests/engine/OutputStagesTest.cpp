/*
 * Checks two stages that process one float at a time: a shaper that pushes the sample towards a
 * limit or into a half range, and a slew limiter that bounds its change per sample. Both read the
 * connected source through a pointer on each process() call and keep the result behind
 * getOutput(). A test therefore changes its local source variable and calls process() again, and
 * that variable has to stay alive as long as the stage reads it.
 */
#include "OutputShaper.h"
#include "SlewLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace CoreAudio;

TEST (OutputShaper, GainAndPolarity)
{
    struct Case
    {
        float gain;
        int polarity;
        float input;
        float expected;
    };
    // The gain cases fit input * (1 - |gain|) + gain: 0.5 on -1 gives -0.5 + 0.5 = 0. Gain is
    // limited to 1, so 3.0 acts as full gain. Polarity 1 maps the sample to 0..1, polarity 2 to
    // -1..0, and an unknown one such as 9 leaves it alone.
    const Case cases[] = {
        { 0.0f, 0, 0.3f, 0.3f },  { 0.0f, 0, -1.0f, -1.0f }, { 1.0f, 0, -0.7f, 1.0f }, { -1.0f, 0, 0.7f, -1.0f },
        { 0.5f, 0, -1.0f, 0.0f }, { 0.5f, 0, 1.0f, 1.0f },   { 0.0f, 1, -1.0f, 0.0f }, { 0.0f, 1, 1.0f, 1.0f },
        { 0.0f, 2, 1.0f, 0.0f },  { 0.0f, 2, -1.0f, -1.0f }, { 0.0f, 9, 0.4f, 0.4f },  { 3.0f, 0, 0.2f, 1.0f },
    };

    for (const auto& c : cases)
    {
        OutputShaper shaper;
        float source = c.input;
        shaper.setInput (&source);
        shaper.setGain (c.gain);
        shaper.setPolarity (c.polarity);
        EXPECT_EQ (shaper.process(), c.expected) << c.gain << " " << c.polarity << " " << c.input;
        EXPECT_EQ (*shaper.getOutput(), c.expected);
    }
}

TEST (OutputShaper, WithoutInputOrWithNaNGain)
{
    OutputShaper shaper;
    EXPECT_EQ (shaper.process(), 0.0f);

    float source = 0.5f;
    shaper.setInput (&source);
    shaper.setGain (0.5f);
    // NaN must leave the earlier 0.5 in force: 0.5 * 0.5 + 0.5 is the 0.75 expected below.
    shaper.setGain (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (shaper.getGain(), 0.5f);
    EXPECT_EQ (shaper.process(), 0.75f);
}

TEST (SlewLimiter, OffPassesEverySample)
{
    SlewLimiter slew;
    float source = 0.0f;
    slew.setInput (&source);
    slew.setSampleRate (48000.0);
    slew.setSlew (0.0f);
    for (float value : { -1.0f, 1.0f, 0.25f, -0.5f })
    {
        source = value;
        EXPECT_EQ (slew.process(), value);
    }
}

TEST (SlewLimiter, SlowestSlewTakesTwoSecondsForAFullSwing)
{
    SlewLimiter slew;
    float source = -1.0f;
    slew.setInput (&source);
    slew.setSampleRate (48000.0);
    // Run once before the slew is set, so that the output already sits at -1 and the swing
    // measured below is the full 2.0.
    slew.process();
    slew.setSlew (1.0f);
    EXPECT_NEAR (slew.getRate(), 1.0 / 48000.0, 1e-12); // 1000^-1 in single precision

    source = 1.0f;
    int samples = 0;
    float previous = *slew.getOutput();
    // A swing of 2 at 1/48000 per sample takes 96000 samples; the cap of 200000 ends the loop if
    // the output never arrives. The sample that reaches 1.0 leaves the loop, so its snap is not
    // held to the step tolerance.
    while (slew.process() < 1.0f && samples < 200000)
    {
        ++samples;
        EXPECT_NEAR (*slew.getOutput() - previous, 1.0f / 48000.0f, 1e-6f);
        previous = *slew.getOutput();
    }
    EXPECT_NEAR (samples, 96000, 100);
    EXPECT_EQ (*slew.getOutput(), 1.0f);
}

TEST (SlewLimiter, RatesForAmounts)
{
    struct Case
    {
        double sampleRate;
        float amount;
        double rate;
    };
    // Above 0 the rate is 1000^(1 - amount) / sample rate, so 0.5 gives 31.62 per second. Amount 0
    // means 1.0 per sample, and 5.0 is limited to 1.
    const Case cases[] = {
        { 44100.0, 0.5f, 31.6227766 / 44100.0 }, { 48000.0, 1.0f, 1.0 / 48000.0 }, { 44100.0, 0.0f, 1.0 },
        { 44100.0, 0.01f, 933.254 / 44100.0 },   { 44100.0, 5.0f, 1.0 / 44100.0 },
    };

    for (const auto& c : cases)
    {
        SlewLimiter slew;
        slew.setSampleRate (c.sampleRate);
        slew.setSlew (c.amount);
        EXPECT_NEAR (slew.getRate(), c.rate, c.rate * 1e-4) << c.amount;
    }
}

TEST (SlewLimiter, SlewSetBeforeTheSampleRateSoundsTheSameAfterwards)
{
    // A state restored before playback is prepared: 44100 Hz until then,
    // and the real rate recomputes from the same amount.
    SlewLimiter slew;
    slew.setSlew (0.5f);
    EXPECT_NEAR (slew.getRate(), 31.6227766 / 44100.0, 1e-7);
    slew.setSampleRate (96000.0);
    EXPECT_NEAR (slew.getRate(), 31.6227766 / 96000.0, 1e-7);

    slew.setSampleRate (0.0); // ignored
    slew.setSampleRate (std::numeric_limits<double>::quiet_NaN());
    slew.setSlew (std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR (slew.getRate(), 31.6227766 / 96000.0, 1e-7);
}

TEST (SlewLimiter, SnapsOnceWithinTwoSteps)
{
    SlewLimiter slew;
    float source = 0.0f;
    slew.setInput (&source);
    slew.setSampleRate (1000.0);
    slew.setSlew (1.0f); // 0.001 per sample
    slew.process();

    // 0.0025 away is more than two steps of 0.001, so the first call moves by a single step.
    source = 0.0025f;
    EXPECT_NEAR (slew.process(), 0.001f, 1e-7f);
    EXPECT_EQ (slew.process(), 0.0025f); // 0.0015 away: within two steps
    // Now 0.0125 away, so the limit holds downwards too: 0.0025 - 0.001.
    source = -0.01f;
    EXPECT_NEAR (slew.process(), 0.0015f, 1e-7f);

    SlewLimiter unconnected;
    EXPECT_EQ (unconnected.process(), 0.0f);
}
