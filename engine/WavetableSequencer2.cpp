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

void WavetableSequencer2::processRun (const double* ppqs, double bpm, double timeSigDenominator, float* out,
                                      int count) noexcept
{
    WindowRun run;
    for (int i = 0; i < count;)
    {
        const int length = advanceWithinWindow (ppqs + i, count - i, bpm, timeSigDenominator, run);
        if (length > 0)
        {
            readRun (run, length, out + i);
            i += length;
            continue;
        }

        out[i] = processSample (ppqs[i], bpm, timeSigDenominator);
        ++i;
    }
}

void WavetableSequencer2::readRun (const WindowRun& run, int count, float* out) noexcept
{
    // processSample() for samples on which the step stays: one step, one
    // flag, one direction for the whole run.
    const Walk walk = readWalk();
    const double* progress = stepsPerCycle == 1 ? run.phase : run.phaseInStep;
    const bool on = stepFlags[(size_t) walk.current].load (std::memory_order_relaxed);

    if (! on)
        std::fill (out, out + count, 0.0f);
    else if (walk.backward || table == nullptr)
        readRunAnyDirection (progress, count, walk, out);
    else
        readRunForward (progress, count, walk, out);

    outputValue = out[count - 1];
}

void WavetableSequencer2::readRunAnyDirection (const double* progress, int count, const Walk& walk,
                                               float* out) const noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double position = walk.backward ? (walk.current + 1 - progress[i]) * stepFraction
                                              : (walk.current + progress[i]) * stepFraction;
        out[i] = toLaneValue (readTable (position, walk));
    }
}

void WavetableSequencer2::readRunForward (const double* progress, int count, const Walk& walk,
                                          float* out) const noexcept
{
    // readTable() reading forward: the interpolation inside the step's
    // portion is inline, its last value (which blends into the next step)
    // and any position outside the table take the general read. Locals, as
    // the atomic table reads would make the compiler read members again.
    const CurveTableValue* values = table;
    const int current = walk.current;

    for (int i = 0; i < count; ++i)
    {
        const double position = (current + progress[i]) * stepFraction;
        const double tableIndex = tableSize * position;
        if (tableIndex >= 0.0 && tableIndex < tableSize)
        {
            // Not negative here, so the mask is index % samplesPerStep.
            const int index = (int) tableIndex;
            if ((index & (samplesPerStep - 1)) != samplesPerStep - 1)
            {
                const double fraction = tableIndex - index;
                const double value = (1.0 - fraction) * values[index].load (std::memory_order_relaxed) +
                                     fraction * values[index + 1].load (std::memory_order_relaxed);
                out[i] = toLaneValue (value);
                continue;
            }
        }

        out[i] = toLaneValue (readTable (position, walk));
    }
}

double WavetableSequencer2::valueAt (int index) const noexcept
{
    return table[index].load (std::memory_order_relaxed);
}

double WavetableSequencer2::interpolate (int index, double fraction) const noexcept
{
    return (1.0 - fraction) * valueAt (index) + fraction * valueAt (index + 1);
}

WavetableSequencer2::Walk WavetableSequencer2::readWalk() const noexcept
{
    return { direction == backward, currentStep, nextStep };
}

double WavetableSequencer2::readTable (double position) const noexcept
{
    return readTable (position, readWalk());
}

double WavetableSequencer2::readTable (double position, const Walk& walk) const noexcept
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

    if (walk.backward)
        return readWithinOwnPortion (index, fraction, walk.current);

    if (index % samplesPerStep == samplesPerStep - 1)
        return readBlendingIntoNextStep (index, fraction, walk.next);

    return interpolate (index, fraction);
}

double WavetableSequencer2::readBlendingIntoNextStep (int index, double fraction, int next) const noexcept
{
    // The end of a portion leads into the step that actually comes next, or
    // fades toward 0 when that step is off.
    const double own = (1.0 - fraction) * valueAt (index);
    if (! stepFlags[(size_t) next].load (std::memory_order_relaxed))
        return own;
    return own + fraction * valueAt (samplesPerStep * next);
}

double WavetableSequencer2::readWithinOwnPortion (int index, double fraction, int current) const noexcept
{
    // Read backward, a step starts at the top of its portion, where the
    // blend of forward playback would reach into another step's portion at
    // the start of every step. The portion's last value is held instead; the
    // portion is the playing step's, since a position on a boundary (or
    // rounded onto one) cannot tell which of two steps it belongs to.
    const int portionStart = samplesPerStep * current;
    const int portionEnd = portionStart + samplesPerStep - 1;
    if (index >= portionEnd)
        return valueAt (portionEnd);
    if (index < portionStart)
        return valueAt (portionStart);
    return interpolate (index, fraction);
}
} // namespace CoreAudio
