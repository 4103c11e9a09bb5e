#pragma once

#include "RelaxedAtomic.h"

namespace CoreAudio
{
/** Applies a lane's gain and output polarity to its voice's value. Reads the
    value through a pointer to the selected voice's output; the processor
    swaps that pointer when the lane's Type changes.

    Threads: process() on the audio thread only; the setters and getters on
    any thread (atomics, used from the next sample). */
class OutputShaper
{
public:
    enum Polarity : int
    {
        bipolar = 0,      // -1..+1
        positiveOnly = 1, // 0..+1
        negativeOnly = 2  // -1..0
    };

    /** -1..1: a cross-fade from the voice's value toward +1 or -1. */
    void setGain (float newGain) noexcept;
    void setPolarity (int mode) noexcept;
    void setInput (const float* source) noexcept { input = source; }
    const float* getInput() const noexcept { return input; }

    /** One sample; 0 without an input. */
    float process() noexcept;

    /** process() for a run of the input's values, shaped in place; the gain
        and polarity are read once. The caller has checked that the values
        are what the input would have held, sample by sample. Audio thread. */
    void processRun (float* values, int count) noexcept;

    const float* getOutput() const noexcept { return &output; }
    float getGain() const noexcept { return gain; }
    int getPolarity() const noexcept { return polarity; }

private:
    static float shape (float value, float amount, int mode) noexcept;

    float output = 0.0f;
    RelaxedAtomic<const float*> input { nullptr };
    RelaxedAtomic<float> gain { 0.0f };
    RelaxedAtomic<int> polarity { bipolar };
};
} // namespace CoreAudio
