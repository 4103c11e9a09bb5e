#pragma once

#include "CurveTable.h"
#include "StepSequencer.h"

#include <atomic>
#include <vector>

namespace CoreAudio
{
/** The curve voice: the lane's rendered curve table is cut into 128 portions
    of 256 values, one per step, and each step plays its own portion across
    the step's duration. A step whose flag is off plays silence (0).

    Threads: processSample on the audio thread only; the step flags and
    readTable on any thread (atomics); setTable before the voice plays. */
class WavetableSequencer2 : public StepSequencer
{
public:
    WavetableSequencer2();
    ~WavetableSequencer2() override;

    /** The lane curve's table of curveTableSize values; not owned. Without a
        table the voice plays 0. */
    void setTable (const CurveTableValue* newTable) noexcept;

    /** One sample of the lane's value, -1..+1. */
    float processSample (double ppq, double bpm, double timeSigDenominator) noexcept;

    /** The table value at a position 0..1 across the whole table. */
    double readTable (double position) const noexcept;

    const float* getOutput() const noexcept { return &outputValue; }

    /** The 128 step flags; never reallocated, so pointers to them stay valid. */
    std::vector<std::atomic<bool>>& getStepFlags() noexcept { return stepFlags; }

private:
    double valueAt (int index) const noexcept;
    double interpolate (int index, double fraction) const noexcept;
    double readBlendingIntoNextStep (int index, double fraction) const noexcept;
    double readWithinOwnPortion (int index, double fraction) const noexcept;

    float outputValue = 0.0f;
    std::vector<std::atomic<bool>> stepFlags;
    static constexpr int tableSize = curveTableSize;
    static constexpr int samplesPerStep = curveTableSize / maxNumSteps;
    const CurveTableValue* table = nullptr;
    static constexpr double stepFraction = 1.0 / maxNumSteps;
};
} // namespace CoreAudio
