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

    /** count samples at the host positions ppqs[0..count): the values (and
        the state) of as many processSample() calls, into out. Audio thread. */
    void processRun (const double* ppqs, double bpm, double timeSigDenominator, float* out, int count) noexcept;

    /** The table value at a position 0..1 across the whole table. */
    double readTable (double position) const noexcept;

    const float* getOutput() const noexcept { return &outputValue; }

    /** The 128 step flags; never reallocated, so pointers to them stay valid. */
    std::vector<std::atomic<bool>>& getStepFlags() noexcept { return stepFlags; }

private:
    /** The walk's state a table read depends on, read once. */
    struct Walk
    {
        bool backward;
        int current;
        int next;
    };

    Walk readWalk() const noexcept;
    double readTable (double position, const Walk& walk) const noexcept;
    /** The values of a run within one step, from its phases. */
    void readRun (const WindowRun& run, int count, float* out) noexcept;
    /** readRun()'s reads, forward, with the common read inline. */
    void readRunForward (const double* progress, int count, const Walk& walk, float* out) const noexcept;
    /** readRun()'s reads, each through readTable(). */
    void readRunAnyDirection (const double* progress, int count, const Walk& walk, float* out) const noexcept;
    double valueAt (int index) const noexcept;
    double interpolate (int index, double fraction) const noexcept;
    double readBlendingIntoNextStep (int index, double fraction, int next) const noexcept;
    double readWithinOwnPortion (int index, double fraction, int current) const noexcept;

    float outputValue = 0.0f;
    std::vector<std::atomic<bool>> stepFlags;
    static constexpr int tableSize = curveTableSize;
    static constexpr int samplesPerStep = curveTableSize / maxNumSteps;
    static_assert ((samplesPerStep & (samplesPerStep - 1)) == 0, "a step's portion is a power of two long");
    const CurveTableValue* table = nullptr;
    static constexpr double stepFraction = 1.0 / maxNumSteps;
};
} // namespace CoreAudio
