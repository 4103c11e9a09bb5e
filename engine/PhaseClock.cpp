#include "PhaseClock.h"

#include "ExactReciprocal.h"
#include "NoteDivisions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace CoreAudio
{
namespace
{
// A cycle rate beyond audio makes no sense for a control signal; half a cycle
// per sample is the fastest a clock can run and still be seen to wrap.
constexpr double maxFrequencyHz = 20000.0;
constexpr double maxIncrement = 0.5;
constexpr double wrapTolerance = 0.001;

bool isFinite (double value) noexcept
{
    return std::abs (value) <= std::numeric_limits<double>::max();
}

constexpr double exactQuotientLimit = 4503599627370496.0; // 2^52

double remainderOfQuotient (double x, double y, double quotient) noexcept
{
    const double remainder = std::fma (-quotient, y, x);
    return remainder < 0.0 ? remainder + y : remainder;
}

/** std::fmod (x, y) for x >= 0 and y > 0, bit for bit, at a fraction of
    glibc's cost (its loop is a third of a lane's time per sample).

    A remainder is always representable, so x - q * y with the true quotient
    q is exact in one fused multiply-add. The rounded division can only
    overshoot q by one (it never undershoots an integer it reaches); then the
    fused result is the remainder minus y, exact by Sterbenz's lemma, and
    adding y back is exact too. */
double cycleRemainder (double x, double y) noexcept
{
    const double quotient = std::trunc (x / y);
    if (! (quotient < exactQuotientLimit))
        return std::fmod (x, y);

    return remainderOfQuotient (x, y, quotient);
}

/** cycleRemainder() for x > 0, truncating through a 64-bit integer (exact
    below 2^52) instead of calling the library. Not for -0, which std::trunc
    keeps negative. */
double positiveCycleRemainder (double x, double y) noexcept
{
    const double exactQuotient = x / y;
    if (! (exactQuotient < exactQuotientLimit))
        return std::fmod (x, y);

    return remainderOfQuotient (x, y, (double) (int64_t) exactQuotient);
}

/** positiveCycleRemainder (x, y) / y for a y that is a power of two, bit for
    bit: dividing by a power of two and multiplying by its
    reciprocal (exact) round the same exact value once, and quotient * y is
    exact, so the plain subtraction rounds what the fused one does. The
    truncation goes through a 64-bit integer, exact below 2^52; x > 0. */
double cycleFractionForPowerOfTwo (double x, double y, double reciprocal) noexcept
{
    const double scaled = x * reciprocal;
    if (! (scaled < exactQuotientLimit))
        return std::fmod (x, y) * reciprocal;

    const double quotient = (double) (int64_t) scaled;
    const double remainder = x - quotient * y;
    return (remainder < 0.0 ? remainder + y : remainder) * reciprocal;
}

} // namespace

double PhaseClock::wrapIntoCycle (double value) noexcept
{
    if (value >= 1.0)
        value -= 1.0;
    else if (value < 0.0)
        value += 1.0;

    if (value >= 0.0 && value < 1.0)
        return value;

    if (! isFinite (value))
        return 0.0;

    value -= std::floor (value);
    // -1e-20 + 1 rounds to exactly 1, which is the start of the next cycle.
    return value < 1.0 ? value : 0.0;
}

void PhaseClock::setSampleRate (double sampleRate) noexcept
{
    if (! (sampleRate > 0.0 && isFinite (sampleRate)))
        return;

    samplePeriod = 1.0 / sampleRate;
    increment = std::min (frequency * samplePeriod, maxIncrement);
}

void PhaseClock::setFrequency (double hz) noexcept
{
    // NaN has no nearest valid rate: the clock keeps the one it has.
    if (std::isnan (hz))
        return;

    frequency = std::clamp (hz, 0.0, maxFrequencyHz);
    increment = std::min (frequency * samplePeriod, maxIncrement);
}

void PhaseClock::setTempoFrequency (double hz) noexcept
{
    // A rate derived from a ratio of 0 (infinitely fast) or 0/0 has no
    // nearest valid value: the clock keeps the rate it has.
    if (isFinite (hz))
        setFrequency (hz);
}

void PhaseClock::setRateType (int divisionIndex) noexcept
{
    rateType = divisionIndex;
    cycleLength = getDivisionLength (divisionIndex);
    setTempoFrequency (getRateInHz (divisionIndex, bpm, timeSigDenominator, 0.0, 0.0));
}

void PhaseClock::setRatio (double numerator, double denominator) noexcept
{
    ratioNumerator = numerator;
    ratioDenominator = denominator;
    rateType = divisionRatioMode;
    cycleLength = numerator / denominator;
    setTempoFrequency (getRateInHz (divisionRatioMode, bpm, timeSigDenominator, numerator, denominator));
}

void PhaseClock::setSyncMode (int mode) noexcept
{
    syncMode = mode;
}

void PhaseClock::setSubMode (int newSubMode) noexcept
{
    subMode = newSubMode;
    // The requested offset stays, so the next advance() applies it afresh.
    appliedRetrigOffset = 0.0;
}

void PhaseClock::setOffset (double cycles) noexcept
{
    if (isFinite (cycles))
        requestedOffset = cycles;
}

void PhaseClock::setRetrigOffset (double cycles) noexcept
{
    if (isFinite (cycles))
        requestedRetrigOffset = cycles;
}

void PhaseClock::followTempo (double newBpm, double newDenominator) noexcept
{
    if (newBpm == bpm && newDenominator == timeSigDenominator)
        return;

    // A play head without a tempo (NaN) leaves the last one in force.
    if (! isFinite (newBpm) || ! isFinite (newDenominator))
        return;

    bpm = newBpm;
    timeSigDenominator = newDenominator;

    const int mode = syncMode;
    if (mode == noteDivision)
        setTempoFrequency (getRateInHz (rateType, newBpm, newDenominator, 0.0, 0.0));
    else if (mode == ratio)
        setTempoFrequency (getRateInHz (rateType, newBpm, newDenominator, ratioNumerator, ratioDenominator));
}

double PhaseClock::nextPhase (double ppq) const noexcept
{
    const int mode = syncMode;
    if (mode != noteDivision && mode != ratio)
        return phase + increment;

    const int sub = subMode;
    const double cycleQuarters = 4.0 * cycleLength;
    // A ratio of 0 (or 0/0, before both ratio values are set) has no cycle:
    // the phase waits where it is rather than turning into NaN.
    if ((sub != followsHost && sub != followsRetrigger) || ! (cycleQuarters > 0.0 && isFinite (cycleQuarters)))
        return phase;

    double next = cycleRemainder (ppq, cycleQuarters) / cycleQuarters + appliedOffset;
    if (sub == followsRetrigger)
        next -= appliedRetrigOffset;
    return next;
}

double PhaseClock::advance (double ppq, double newBpm, double newDenominator) noexcept
{
    // Before the song start (a count-in), and for a position that is no
    // number at all, the clock holds still.
    if (! (ppq >= 0.0 && isFinite (ppq)))
        return 0.0;

    wrapped = false;
    followTempo (newBpm, newDenominator);

    const double previousPhase = phase;
    double reference = previousPhase;

    const double offset = requestedOffset;
    if (offset != appliedOffset)
    {
        appliedOffset = offset;
        // The whole new offset, not the change: the wrap test then compares
        // like with like and a moved offset is not mistaken for a wrap.
        reference = wrapIntoCycle (previousPhase + offset);
    }

    const double retrigOffset = requestedRetrigOffset;
    if (retrigOffset != appliedRetrigOffset)
    {
        reference = wrapIntoCycle (reference - retrigOffset);
        appliedRetrigOffset = retrigOffset;
    }

    wrapReference = reference;
    const double next = wrapIntoCycle (nextPhase (ppq));
    phase = next;
    wrapped = reference - wrapTolerance > next;
    return next;
}

//==============================================================================
bool PhaseClock::isSteady (double newBpm, double newDenominator) const noexcept
{
    return newBpm == bpm && newDenominator == timeSigDenominator && requestedOffset == appliedOffset &&
           requestedRetrigOffset == appliedRetrigOffset;
}

namespace
{
// The passes of previewRun(), one per kind of clock. Each ends before the
// first sample whose phase falls back by more than the wrap tolerance.

int previewFreeRun (double previous, double increment, int count, double* phases) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double next = PhaseClock::wrapIntoCycle (previous + increment);
        if (previous - wrapTolerance > next)
            return i;
        phases[i] = previous = next;
    }
    return count;
}

/** cycleFraction (ppq) is the position in the cycle, 0..1; the offsets follow
    as nextPhase() applies them (subtracting a retrigger offset of +0 changes
    no bit, so the host's mode passes +0). */
template <typename CycleFraction>
int previewCycleRun (const double* ppqs, int count, double previous, double offset, double retrigOffset,
                     CycleFraction cycleFraction, double* phases) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double next = PhaseClock::wrapIntoCycle (cycleFraction (ppqs[i]) + offset - retrigOffset);
        if (previous - wrapTolerance > next)
            return i;
        phases[i] = previous = next;
    }
    return count;
}
} // namespace

int PhaseClock::previewRun (const double* ppqs, int count, double* phases) const noexcept
{
    const double previous = phase;
    const int mode = syncMode;
    if (mode != noteDivision && mode != ratio)
        return previewFreeRun (previous, increment, count, phases);

    const int sub = subMode;
    const double cycleQuarters = 4.0 * cycleLength;
    if ((sub != followsHost && sub != followsRetrigger) || ! (cycleQuarters > 0.0 && isFinite (cycleQuarters)))
    {
        // No cycle to follow: the phase waits where it is (nextPhase).
        const double held = wrapIntoCycle (previous);
        std::fill (phases, phases + count, held);
        return previous - wrapTolerance > held ? 0 : count;
    }

    const double offset = appliedOffset;
    const double retrigOffset = sub == followsRetrigger ? appliedRetrigOffset.load() : 0.0;

    // The common case, every straight division: a cycle of a power of two
    // quarter notes, where the divisions are exact multiplications.
    if (const double reciprocal = exactReciprocalOfPowerOfTwo (cycleQuarters); reciprocal != 0.0)
        return previewCycleRun (
            ppqs, count, previous, offset, retrigOffset,
            [=] (double ppq) { return cycleFractionForPowerOfTwo (ppq, cycleQuarters, reciprocal); }, phases);

    return previewCycleRun (
        ppqs, count, previous, offset, retrigOffset,
        [=] (double ppq) { return positiveCycleRemainder (ppq, cycleQuarters) / cycleQuarters; }, phases);
}

void PhaseClock::keepRun (const double* phases, int count) noexcept
{
    wrapReference = count > 1 ? phases[count - 2] : phase.load();
    phase = phases[count - 1];
    wrapped = false;
}
} // namespace CoreAudio
