#pragma once

#include <functional>
#include <utility>
#include <vector>

/** Plays a lane voice against a steady host transport, sample by sample. */
struct LaneDriver
{
    double sampleRate = 48000.0;
    double bpm = 120.0;
    double denominator = 4.0;
    double ppq = 0.0;

    double quartersPerSample() const { return bpm / 60.0 / sampleRate; }
    int samplesForQuarters (double quarters) const { return (int) (quarters / quartersPerSample() + 0.5); }

    /** Runs the voice for a number of samples; after each one, `onSample`
        gets the sample index of this run. The position advances afterwards. */
    template <typename Voice> void run (Voice& voice, int samples, const std::function<void (int)>& onSample = {})
    {
        for (int i = 0; i < samples; ++i)
        {
            voice.processSample (ppq, bpm, denominator);
            if (onSample)
                onSample (i);
            ppq += quartersPerSample();
        }
    }

    /** Runs until the host position reaches `target` quarter notes. */
    template <typename Voice>
    void runUntil (Voice& voice, double target, const std::function<void (int)>& onSample = {})
    {
        const int samples = (int) ((target - ppq) / quartersPerSample() + 0.5);
        run (voice, samples, onSample);
    }
};

/** The steps a lane played, each with the number of samples it lasted. */
struct StepRuns
{
    std::vector<std::pair<int, int>> runs;

    void add (int step)
    {
        if (runs.empty() || runs.back().first != step)
            runs.push_back ({ step, 1 });
        else
            ++runs.back().second;
    }

    std::vector<int> steps() const
    {
        std::vector<int> result;
        for (const auto& run : runs)
            result.push_back (run.first);
        return result;
    }
};
