/*
 * Cross-fades a value toward +1 or -1 by the gain, then fits it to the polarity's range. process()
 * and processRun() share shape() and leave their last result in output for getOutput() readers.
 */
#include "OutputShaper.h"

#include <algorithm>
#include <cmath>

namespace CoreAudio
{
void OutputShaper::setGain (float newGain) noexcept
{
    // Automation may send NaN: the gain in force stays.
    if (! std::isnan (newGain))
        gain = std::clamp (newGain, -1.0f, 1.0f);
}

void OutputShaper::setPolarity (int mode) noexcept
{
    polarity = mode;
}

float OutputShaper::shape (float value, float amount, int mode) noexcept
{
    // Gain 0.5 squeezes -1..+1 into 0..+1: a value of -1 gives 0.5 * -1 + 0.5 = 0.
    const float shaped = (1.0f - std::abs (amount)) * value + amount;
    if (mode == positiveOnly)
        return shaped * 0.5f + 0.5f;
    if (mode == negativeOnly)
        return shaped * 0.5f - 0.5f;
    return shaped;
}

float OutputShaper::process() noexcept
{
    const float* source = input;
    if (source == nullptr)
        return 0.0f;

    output = shape (*source, gain, polarity);
    return output;
}

void OutputShaper::processRun (float* values, int count) noexcept
{
    const float amount = gain;
    const int mode = polarity;
    for (int i = 0; i < count; ++i)
        values[i] = shape (values[i], amount, mode);

    if (count > 0)
        output = values[count - 1];
}
} // namespace CoreAudio
