#pragma once

#include "StepSequencer.h"
#include "StepValue.h"

#include <vector>

namespace CoreAudio
{
/** The step voice: plays one value per step, held for the whole step (STEPS)
    or sloped linearly toward the next step's value (SLOPES).

    Threads: processSample on the audio thread only; setInterpolation and the
    step records on any thread (atomics), as the base class's setters. */
class ParameterSequencer : public StepSequencer
{
public:
    enum Interpolation : int
    {
        hold = 0,
        linear = 1
    };

    ParameterSequencer();
    ~ParameterSequencer() override;

    void setInterpolation (int mode) noexcept;

    /** One sample of the lane's value, -1..+1. */
    float processSample (double ppq, double bpm, double timeSigDenominator) noexcept;

    /** count samples at the host positions ppqs[0..count): the values (and
        the state) of as many processSample() calls, into out. Audio thread. */
    void processRun (const double* ppqs, double bpm, double timeSigDenominator, float* out, int count) noexcept;

    /** The value of the last sample; the lane's output shaper reads it. */
    const float* getOutput() const noexcept { return &outputValue; }

    /** The 128 step records; never reallocated, so pointers to them stay valid. */
    std::vector<StepValue>& getStepValues() noexcept { return stepValues; }

private:
    double levelOf (int step) const noexcept;
    /** The values of a run within one step, from its phases; hold or linear. */
    void readRun (const WindowRun& run, int count, int mode, float* out) noexcept;

    float outputValue = 0.0f;
    std::vector<StepValue> stepValues;
    RelaxedAtomic<int> interpolation { hold };
};
} // namespace CoreAudio
