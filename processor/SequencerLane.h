#pragma once

#include "BezierCurveWavetable.h"
#include "OutputShaper.h"
#include "ParameterSequencer.h"
#include "SlewLimiter.h"
#include "WavetableSequencer2.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

/** One lane of the processor, SEQ1..SEQ4: its step voice, its curve voice and
    curve, whether it runs, and its two output stages.

    A new lane is empty; the processor's initialisation creates the engines,
    and no pointer is replaced afterwards. The members are destroyed in
    reverse order of declaration: slew, shaper, curve, curve voice, step voice.

    Threads: the audio thread runs the lane; the message thread (and host
    automation, through the parameters) changes its settings, steps and flags
    and re-renders its curve while it runs: all of them atomics. */
struct SequencerLane
{
    SequencerLane() = default;

    /** The voice that the lane's Type selects: the curve voice for CURVES, else
        the step voice. Any thread. */
    CoreAudio::StepSequencer& getVoiceForType (float normalisedType) const noexcept
    {
        if (normalisedType < curvesTypeLimit)
            return *curveEngine;

        return *stepEngine;
    }

    /** Runs the selected voice, the shaper and the slew limiter for one sample.
        Audio thread only. */
    float processSample (float normalisedType, double ppq, double bpm, double timeSigDenominator) noexcept
    {
        if (normalisedType < curvesTypeLimit)
            curveEngine->processSample (ppq, bpm, timeSigDenominator);
        else
            stepEngine->processSample (ppq, bpm, timeSigDenominator);

        shaper->process();
        return slew->process();
    }

    /** processSample() for count samples at the host positions
        ppqs[0..count), into out: the same values and the same state
        afterwards. The settings are read once per maxRunLength samples; a
        lane whose stages are wired otherwise than voice, shaper, slew runs
        sample by sample. Audio thread. */
    void processRun (float normalisedType, const double* ppqs, double bpm, double timeSigDenominator, float* out,
                     int count) noexcept
    {
        const bool curves = normalisedType < curvesTypeLimit;
        const float* voiceOutput = curves ? curveEngine->getOutput() : stepEngine->getOutput();

        if (shaper->getInput() != voiceOutput || slew->getInput() != shaper->getOutput())
        {
            for (int i = 0; i < count; ++i)
                out[i] = processSample (normalisedType, ppqs[i], bpm, timeSigDenominator);
            return;
        }

        for (int start = 0; start < count; start += CoreAudio::StepSequencer::maxRunLength)
        {
            const int length = std::min (count - start, CoreAudio::StepSequencer::maxRunLength);
            float* values = out + start;

            if (curves)
                curveEngine->processRun (ppqs + start, bpm, timeSigDenominator, values, length);
            else
                stepEngine->processRun (ppqs + start, bpm, timeSigDenominator, values, length);

            shaper->processRun (values, length);
            slew->processRun (values, length);
        }
    }

    /** Gives both voices the same setting: the curve voice first, then the step
        voice. Whichever thread sets the lane's parameters. */
    template <typename Setter> void forBothVoices (Setter&& setter)
    {
        setter (static_cast<CoreAudio::StepSequencer&> (*curveEngine));
        setter (static_cast<CoreAudio::StepSequencer&> (*stepEngine));
    }

    // Type is the integer 1..3 nearest to 1 + 2 x value (ties to even), and the
    // shaper reads the voice of that integer, so CURVES is exactly the values
    // below 0.25. The voice that runs must be the one the shaper reads: a limit
    // of 0.3 would run the curve voice for 0.25..0.3 while the shaper reads the
    // step voice, and that lane would freeze.
    static constexpr float curvesTypeLimit = 0.25f;

    // Audio thread: processing. Message thread: the setters (atomic stores).
    std::unique_ptr<CoreAudio::ParameterSequencer> stepEngine;
    // The step voice's 128 steps: the message thread writes them, the audio thread plays them.
    std::vector<CoreAudio::StepValue>* stepValues = nullptr;
    // Audio thread: processing. Message thread: the setters and the step flags.
    std::unique_ptr<CoreAudio::WavetableSequencer2> curveEngine;
    // The window (message thread) and state loads (any host thread) read and
    // write its points, and render, under its points lock; the audio thread
    // reads only the table (atomics).
    std::unique_ptr<CoreAudio::BezierCurveWavetable> curve;
    // Written by the lane's Active parameter (any thread); the audio thread reads it.
    std::atomic<bool> active { true };
    // Audio thread: processing. Any thread: gain, polarity and the input pointer (atomics).
    std::unique_ptr<CoreAudio::OutputShaper> shaper;
    // Audio thread: processing. Any thread: the slew and the sample rate (atomics).
    std::unique_ptr<CoreAudio::SlewLimiter> slew;

    JUCE_DECLARE_NON_COPYABLE (SequencerLane)
};
