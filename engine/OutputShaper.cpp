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

float OutputShaper::process() noexcept
{
    const float* source = input;
    if (source == nullptr)
        return 0.0f;

    const float amount = gain;
    float shaped = (1.0f - std::abs (amount)) * *source + amount;

    const int mode = polarity;
    if (mode == positiveOnly)
        shaped = shaped * 0.5f + 0.5f;
    else if (mode == negativeOnly)
        shaped = shaped * 0.5f - 0.5f;

    output = shaped;
    return shaped;
}
} // namespace CoreAudio
