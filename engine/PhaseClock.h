#pragma once

#include "RelaxedAtomic.h"

namespace CoreAudio
{
/** A lane's clock: once per sample it yields the phase of the current clock
    cycle, in [0, 1).

    In the two synchronised modes the phase is a pure function of the host's
    song position, so a host jump moves the clock at once; in free mode it
    advances by a fixed increment per sample. A phase offset and a retrigger
    offset shift it, and advance() reports whether the phase wrapped.

    advance() runs on the audio thread; the setters run on whichever thread
    delivers a parameter change, so every field they touch is atomic and a
    change takes effect at the next advance(). */
class PhaseClock
{
public:
    enum SyncMode : int
    {
        freeRunning = 0,
        noteDivision = 1,
        ratio = 2
    };

    enum SubMode : int
    {
        followsRetrigger = 2, // host position minus the retrigger offset
        followsHost = 3
    };

    PhaseClock() = default;

    /** Ignored unless positive and finite: a clock without a sample rate has
        no increment rather than an infinite one. */
    void setSampleRate (double sampleRate) noexcept;
    void setFrequency (double hz) noexcept;
    void setRateType (int divisionIndex) noexcept;
    void setRatio (double numerator, double denominator) noexcept;
    void setSyncMode (int mode) noexcept;
    void setSubMode (int newSubMode) noexcept;
    void setOffset (double cycles) noexcept;
    void setRetrigOffset (double cycles) noexcept;

    double getRetrigOffset() const noexcept { return appliedRetrigOffset; }
    double getPhase() const noexcept { return phase; }
    bool hasWrapped() const noexcept { return wrapped; }

    double getFrequency() const noexcept { return frequency; }
    double getIncrement() const noexcept { return increment; }
    double getCycleLength() const noexcept { return cycleLength; }
    int getRateType() const noexcept { return rateType; }
    int getSyncMode() const noexcept { return syncMode; }
    int getSubMode() const noexcept { return subMode; }

    /** One sample; ppq is the host position in quarter notes from the song
        start. Returns the new phase. */
    double advance (double ppq, double bpm, double timeSigDenominator) noexcept;

    /** Wraps into [0, 1). For values in [-1, 2) this is the single add or
        subtract of 1 the clock is defined with; anything further out (a large
        offset) is brought in too, so the phase never leaves its range. */
    static double wrapIntoCycle (double value) noexcept;

    /** True when advance() has nothing to apply before it computes the phase:
        the tempo is the one the clock follows and no offset is pending. Only
        then may the run below stand in for it. Audio thread. */
    bool isSteady (double bpm, double timeSigDenominator) const noexcept;

    /** The phases that advance() returns for the host positions
        ppqs[0..count), each above 0 and finite, computed at once with the
        settings of the moment while the clock is steady. The run ends before
        the first sample on which the phase wraps (that sample's wrap flag is
        for advance() to raise); returns how many phases it wrote. Changes
        nothing: keepRun() takes them as played. Audio thread. */
    int previewRun (const double* ppqs, int count, double* phases) const noexcept;

    /** Leaves the clock as `count` (at least 1) calls of advance() would for
        the first `count` phases of a previewRun(). Audio thread. */
    void keepRun (const double* phases, int count) noexcept;

private:
    void setTempoFrequency (double hz) noexcept;
    void followTempo (double bpm, double timeSigDenominator) noexcept;
    double nextPhase (double ppq) const noexcept;

    RelaxedAtomic<double> phase { 0.0 };
    RelaxedAtomic<double> appliedOffset { 0.0 };
    RelaxedAtomic<double> bpm { 0.0 };
    RelaxedAtomic<double> timeSigDenominator { 0.0 };
    RelaxedAtomic<double> frequency { 1.0 };
    RelaxedAtomic<double> ratioNumerator { 0.0 };
    RelaxedAtomic<double> ratioDenominator { 0.0 };
    RelaxedAtomic<double> cycleLength { 1.0 };
    RelaxedAtomic<int> rateType { 0 };
    RelaxedAtomic<int> syncMode { noteDivision };
    RelaxedAtomic<int> subMode { followsHost };
    RelaxedAtomic<double> wrapReference { 0.0 };
    RelaxedAtomic<double> increment { 0.0 };
    RelaxedAtomic<double> samplePeriod { 0.0 };
    RelaxedAtomic<double> requestedOffset { 0.0 };
    RelaxedAtomic<double> appliedRetrigOffset { 0.0 };
    RelaxedAtomic<double> requestedRetrigOffset { 0.0 };
    RelaxedAtomic<bool> wrapped { false };
};
} // namespace CoreAudio
