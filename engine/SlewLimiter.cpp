/*
 * Moves the output toward the input by at most a fixed step per sample. The setters turn the Slew
 * amount and sample rate into that step, and process() and processRun() apply it through limit().
 * Both continue from output, so a run can follow single samples without a jump.
 */
#include "SlewLimiter.h"

#include <algorithm>
#include <cmath>

namespace CoreAudio
{
void SlewLimiter::setSampleRate (double sampleRate) noexcept
{
    // The negated test refuses NaN as well.
    if (! (sampleRate > 0.0 && sampleRate <= 1.0e7))
        return;

    samplePeriod = 1.0 / sampleRate;
    rateScale = 1000.0 / sampleRate;
    rate = rateForAmount (amount);
}

void SlewLimiter::setSlew (float newAmount) noexcept
{
    if (std::isnan (newAmount))
        return;

    amount = std::clamp (newAmount, 0.0f, 1.0f);
    rate = rateForAmount (amount);
}

double SlewLimiter::rateForAmount (float slewAmount) const noexcept
{
    if (slewAmount == 0.0f)
        return noLimit;

    // 1000^(1 - amount) per second, the exponent in single precision.
    const float exponent = (1.0f - slewAmount) - 1.0f;
    const double perSample = (double) std::pow (1000.0f, exponent) * rateScale;
    // At amount 1 the power is 0.001 and the step one sample period; the floor stops rounding from
    // going below it.
    return std::max (perSample, (double) samplePeriod);
}

float SlewLimiter::limit (float current, float target, double maxStep) noexcept
{
    // Both shifted into 0..2; the output snaps to the input once it is no
    // more than two steps away.
    const float in = target + 1.0f;
    const float out = current + 1.0f;
    // With maxStep 0.25, a rise from 0 to 1 plays 0.25, 0.5, then 1.
    if (in > out)
        return in - out > 2.0 * maxStep ? (float) (current + maxStep) : target;
    return out - in > 2.0 * maxStep ? (float) (current - maxStep) : target;
}

float SlewLimiter::process() noexcept
{
    const float* source = input;
    if (source == nullptr)
        return 0.0f;

    const float target = *source;
    const double maxStep = rate;
    output = maxStep == noLimit ? target : limit (output, target, maxStep);
    return output;
}

void SlewLimiter::processRun (float* values, int count) noexcept
{
    const double maxStep = rate;
    if (count <= 0 || maxStep == noLimit)
    {
        // Unlimited values stay as they are, but output must follow them: a limit switched on
        // later starts there.
        if (count > 0)
            output = values[count - 1];
        return;
    }

    float current = output;
    for (int i = 0; i < count; ++i)
        values[i] = current = limit (current, values[i], maxStep);
    output = current;
}
} // namespace CoreAudio
