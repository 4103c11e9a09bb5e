#include "ParameterSequencer.h"

namespace CoreAudio
{
namespace
{
// A muted step sits at the middle of the range.
constexpr float mutedLevel = 0.5f;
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
        const double progress = phaseInStep;
        level = (float) ((1.0 - progress) * levelOf (current)) + (float) (progress * levelOf (nextStep));
    }

    // Only the playing step's own flag counts; a muted next step still
    // draws the slope toward its stored level.
    if (! stepValues[(size_t) current].enabled.load (std::memory_order_relaxed))
        level = mutedLevel;

    outputValue = 2.0f * level - 1.0f;
    return outputValue;
}
} // namespace CoreAudio
