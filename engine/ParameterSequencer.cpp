#include "ParameterSequencer.h"

#include <algorithm>

namespace CoreAudio
{
namespace
{
// A muted step sits at the middle of the range.
constexpr float mutedLevel = 0.5f;

float slopedLevel (double progress, double from, double to) noexcept
{
    return (float) ((1.0 - progress) * from) + (float) (progress * to);
}

float toLaneValue (float level) noexcept
{
    return 2.0f * level - 1.0f;
}
} // namespace

ParameterSequencer::ParameterSequencer() : stepValues ((size_t) maxNumSteps)
{
    // 0, 0.25, 0.5, 0.75, repeating: a new lane is a visible staircase.
    for (size_t i = 0; i < stepValues.size(); ++i)
    {
        stepValues[i].value.exchange ((double) (i % 4) * 0.25, std::memory_order_relaxed);
        stepValues[i].enabled.exchange (true, std::memory_order_relaxed);
    }
}

ParameterSequencer::~ParameterSequencer() = default;

void ParameterSequencer::setInterpolation (int mode) noexcept
{
    interpolation = mode;
}

double ParameterSequencer::levelOf (int step) const noexcept
{
    // A damaged state may hold levels outside 0..1, or NaN: clamp the one,
    // mute the other, so the lane never carries them to its output.
    const double level = stepValues[(size_t) step].value.load (std::memory_order_relaxed);
    if (level >= 0.0 && level <= 1.0)
        return level;
    if (level > 1.0)
        return 1.0;
    return level < 0.0 ? 0.0 : mutedLevel;
}

float ParameterSequencer::processSample (double ppq, double bpm, double timeSigDenominator) noexcept
{
    process (ppq, bpm, timeSigDenominator);

    const int current = currentStep;
    const int mode = interpolation;
    // An unknown interpolation mode holds whatever the lane last played.
    float level = (outputValue + 1.0f) * 0.5f;

    if (mode == hold)
    {
        level = (float) levelOf (current);
    }
    else if (mode == linear)
    {
        level = slopedLevel (phaseInStep, levelOf (current), levelOf (nextStep));
    }

    // Only the playing step's own flag counts; a muted next step still
    // draws the slope toward its stored level.
    if (! stepValues[(size_t) current].enabled.load (std::memory_order_relaxed))
        level = mutedLevel;

    outputValue = toLaneValue (level);
    return outputValue;
}

void ParameterSequencer::processRun (const double* ppqs, double bpm, double timeSigDenominator, float* out,
                                     int count) noexcept
{
    WindowRun run;
    for (int i = 0; i < count;)
    {
        // An unknown mode carries the last value on from sample to sample:
        // only processSample() plays it.
        const int mode = interpolation;
        const bool knownMode = mode == hold || mode == linear;
        const int length = knownMode ? advanceWithinWindow (ppqs + i, count - i, bpm, timeSigDenominator, run) : 0;
        if (length > 0)
        {
            readRun (run, length, mode, out + i);
            i += length;
            continue;
        }

        out[i] = processSample (ppqs[i], bpm, timeSigDenominator);
        ++i;
    }
}

void ParameterSequencer::readRun (const WindowRun& run, int count, int mode, float* out) noexcept
{
    // processSample() for samples on which the step stays.
    const int current = currentStep;
    const double from = levelOf (current);
    const bool muted = ! stepValues[(size_t) current].enabled.load (std::memory_order_relaxed);

    if (mode == hold || muted)
    {
        const float value = toLaneValue (muted ? mutedLevel : (float) from);
        std::fill (out, out + count, value);
    }
    else
    {
        const double to = levelOf (nextStep);
        for (int i = 0; i < count; ++i)
            out[i] = toLaneValue (slopedLevel (run.phaseInStep[i], from, to));
    }

    outputValue = out[count - 1];
}
} // namespace CoreAudio
