#pragma once

#include "RelaxedAtomic.h"

namespace CoreAudio
{
/** Limits how fast a lane's shaped value may change per sample. Reads its
    input through a pointer to the output shaper's value.

    Until a sample rate arrives it assumes 44100 Hz, the rate the processor
    starts from, and a new sample rate recomputes the rate from the last Slew
    amount: a Slew restored before playback is prepared sounds the same once
    it is.

    Threads: process() on the audio thread only; the setters and getters on
    any thread (atomics, used from the next sample). */
class SlewLimiter
{
public:
    static constexpr double defaultSampleRate = 44100.0;

    void setSampleRate (double sampleRate) noexcept;
    /** 0 (off) .. 1 (slowest: a swing from -1 to +1 takes two seconds). */
    void setSlew (float amount) noexcept;
    void setInput (const float* source) noexcept { input = source; }
    const float* getInput() const noexcept { return input; } // audio thread

    /** One sample; 0 without an input. */
    float process() noexcept;

    /** process() for a run of the input's values, limited in place; the rate
        is read once. The caller has checked that the values are what the
        input would have held, sample by sample. Audio thread. */
    void processRun (float* values, int count) noexcept;

    const float* getOutput() const noexcept { return &output; }
    double getRate() const noexcept { return rate; }

private:
    static constexpr double noLimit = 1.0;

    double rateForAmount (float amount) const noexcept;
    static float limit (float current, float target, double maxStep) noexcept;

    float output = 0.0f;
    RelaxedAtomic<const float*> input { nullptr };
    RelaxedAtomic<double> rate { noLimit };
    RelaxedAtomic<double> samplePeriod { 1.0 / defaultSampleRate };
    RelaxedAtomic<double> rateScale { 1000.0 / defaultSampleRate };
    RelaxedAtomic<float> amount { 0.0f };
};
} // namespace CoreAudio
