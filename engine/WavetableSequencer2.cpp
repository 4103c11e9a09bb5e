#include "WavetableSequencer2.h"

#include <algorithm>
#include <cmath>

namespace CoreAudio
{
namespace
{
// A table value outside the lane's range (or NaN, from a damaged curve)
// must not reach the output stages.
float toLaneValue (double value) noexcept
{
    if (value >= -1.0 && value <= 1.0)
        return (float) value;
    if (value > 1.0)
        return 1.0f;
    return value < -1.0 ? -1.0f : 0.0f;
}
} // namespace

WavetableSequencer2::WavetableSequencer2() : stepFlags ((size_t) maxNumSteps)
{
    for (auto& flag : stepFlags)
        flag.exchange (true, std::memory_order_relaxed);
}

WavetableSequencer2::~WavetableSequencer2() = default;

void WavetableSequencer2::setTable (const CurveTableValue* newTable) noexcept
{
    table = newTable;
}

float WavetableSequencer2::processSample (double ppq, double bpm, double timeSigDenominator) noexcept
{
    process (ppq, bpm, timeSigDenominator);

    const int current = currentStep;
    // With one window per cycle the clock phase is used, so that swing does
    // not stretch the portion.
    const double progress = stepsPerCycle == 1 ? clock->getPhase() : phaseInStep.load();
    // Backward plays each portion from its end to its start; the ping-pong
    // directions read forward on both legs.
    const double position =
        direction == backward ? (current + 1 - progress) * stepFraction : (current + progress) * stepFraction;

    const bool on = stepFlags[(size_t) current].load (std::memory_order_relaxed);
    outputValue = on ? toLaneValue (readTable (position)) : 0.0f;
    return outputValue;
}

double WavetableSequencer2::valueAt (int index) const noexcept
{
    return table[index].load (std::memory_order_relaxed);
}

double WavetableSequencer2::interpolate (int index, double fraction) const noexcept
{
    return (1.0 - fraction) * valueAt (index) + fraction * valueAt (index + 1);
}

double WavetableSequencer2::readTable (double position) const noexcept
{
    if (table == nullptr)
        return 0.0;

    const double tableIndex = tableSize * position;
    if (! (tableIndex >= 0.0))
        return valueAt (0);
    // The start of the last step read backward lands one past the table.
    if (tableIndex >= tableSize)
        return valueAt (tableSize - 1);

    const int index = (int) tableIndex;
    const double fraction = tableIndex - index;

    if (direction == backward)
        return readWithinOwnPortion (index, fraction);

    if (index % samplesPerStep == samplesPerStep - 1)
        return readBlendingIntoNextStep (index, fraction);

    return interpolate (index, fraction);
}

double WavetableSequencer2::readBlendingIntoNextStep (int index, double fraction) const noexcept
{
    // The end of a portion leads into the step that actually comes next, or
    // fades toward 0 when that step is off.
    const int next = nextStep;
    const double own = (1.0 - fraction) * valueAt (index);
    if (! stepFlags[(size_t) next].load (std::memory_order_relaxed))
        return own;
    return own + fraction * valueAt (samplesPerStep * next);
}

double WavetableSequencer2::readWithinOwnPortion (int index, double fraction) const noexcept
{
    // Read backward, a step starts at the top of its portion, where the
    // blend of forward playback would reach into another step's portion at
    // the start of every step. The portion's last value is held instead; the
    // portion is the playing step's, since a position on a boundary (or
    // rounded onto one) cannot tell which of two steps it belongs to.
    const int portionStart = samplesPerStep * currentStep;
    const int portionEnd = portionStart + samplesPerStep - 1;
    if (index >= portionEnd)
        return valueAt (portionEnd);
    if (index < portionStart)
        return valueAt (portionStart);
    return interpolate (index, fraction);
}
} // namespace CoreAudio
