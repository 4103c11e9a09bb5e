#include "SlewLimiter.h"

#include <algorithm>
#include <cmath>

namespace CoreAudio
{
void SlewLimiter::setSampleRate (double sampleRate) noexcept
{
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
    return std::max (perSample, (double) samplePeriod);
}

float SlewLimiter::process() noexcept
{
    const float* source = input;
    if (source == nullptr)
        return 0.0f;

    const float target = *source;
    const double maxStep = rate;
    if (maxStep == noLimit)
    {
        output = target;
        return target;
    }

    // Both shifted into 0..2; the output snaps to the input once it is no
    // more than two steps away.
    const float in = target + 1.0f;
    const float out = output + 1.0f;
    if (in > out)
        output = in - out > 2.0 * maxStep ? (float) (output + maxStep) : target;
    else
        output = out - in > 2.0 * maxStep ? (float) (output - maxStep) : target;

    return output;
}
} // namespace CoreAudio
