#include "StepSequencer.h"

#include "ExactReciprocal.h"
#include "NoteDivisions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace CoreAudio
{
namespace
{
// Host positions further apart than this between two samples are a jump.
constexpr double jumpThresholdQuarters = 1.0 / 64.0;
// NOTE+Q treats a note this late in a step as belonging to the next one.
constexpr double lateNoteFraction = 0.85;
// Whole windows since the song start stay well inside 64 bits, and exact.
constexpr double maxSongPosition = 9.0e15;

int64_t floorMod (int64_t value, int64_t modulus) noexcept
{
    const int64_t remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

bool isPingPong (int direction) noexcept
{
    return direction == StepSequencer::pingPongRepeatingEnds || direction == StepSequencer::pingPong;
}

bool isSynchronised (int mode) noexcept
{
    return mode == PhaseClock::noteDivision || mode == PhaseClock::ratio;
}

/** Divisions shorter than a whole note run the clock on a whole note (dotted,
    straight or triplet) and split it into windows of the division's length. */
struct ClockSplit
{
    int clockIndex;
    int windows;
};

ClockSplit splitDivision (int index) noexcept
{
    constexpr int firstSplitIndex = 9; // "1/2 d"
    constexpr int lastSplitIndex = 26; // "1/64 t"
    if (index < firstSplitIndex || index > lastSplitIndex)
        return { index, 1 };

    // Indices come in threes (dotted, straight, triplet), halving each time.
    const int group = (index - firstSplitIndex) / 3;
    constexpr int wholeNoteClocks[] = { 6, 7, 8 }; // 1.5, 1 and 0.67 whole notes
    return { wholeNoteClocks[(index - firstSplitIndex) % 3], 2 << group };
}
} // namespace

StepSequencer::StepSequencer()
    : clock (std::make_unique<PhaseClock>()), stepTable (std::make_unique<StepWindow[]> ((size_t) maxStepsPerCycle))
{
    buildStepTable();
    nextStep = getNextStep();
}

StepSequencer::~StepSequencer() = default;

//==============================================================================
void StepSequencer::setRateDivision (int index) noexcept
{
    divisionIndex = index;
    const ClockSplit split = splitDivision (index);
    clock->setRateType (split.clockIndex);
    stepsPerCycle = std::min (split.windows, maxStepsPerCycle);
    buildStepTable();
}

void StepSequencer::setFrequency (float hz) noexcept
{
    clock->setFrequency (hz);
    stepsPerCycle = 1;
    buildStepTable();
}

void StepSequencer::setRatio (float newRatio) noexcept
{
    ratio = newRatio;
    clock->setRatio (newRatio, 1.0);
}

void StepSequencer::setStepsPerCycle (float value) noexcept
{
    if (std::isnan (value))
        return;

    // Fewer than one window per cycle has no meaning; the upper clamp comes
    // before the conversion so a huge value cannot overflow the int.
    const double atLeastOne = std::max ((double) value, 1.0);
    stepsPerCycle = std::min ((int) std::min (atLeastOne, (double) maxStepsPerCycle), maxStepsPerCycle);
    stepsPerCycleValue = atLeastOne;
    buildStepTable();
}

void StepSequencer::setSyncMode (int mode) noexcept
{
    syncMode = mode;
    clock->setSyncMode (isSynchronised (mode) ? mode : PhaseClock::freeRunning);
}

void StepSequencer::setSwing (double newSwing) noexcept
{
    if (std::isnan (newSwing))
        return;

    swing = std::clamp (newSwing, -0.5, 0.5);
    buildStepTable();
}

void StepSequencer::setOffset (float steps) noexcept
{
    // Scaled by the windows of the moment: a later change of the steps per
    // cycle does not rescale an offset already set.
    clock->setOffset ((double) steps / stepsPerCycle);
}

void StepSequencer::setDirection (int newDirection) noexcept
{
    direction = newDirection;
    travel = isPingPong (newDirection) ? 1 : 0;
    nextStep = getNextStep();
}

void StepSequencer::setNumSteps (int count) noexcept
{
    const int steps = std::clamp (count, 1, maxNumSteps);
    numSteps = steps;
    currentStep = window % steps;
    nextStep = getNextStep();
}

void StepSequencer::setRetrigMode (int mode) noexcept
{
    clock->setSubMode (mode == retrigNote ? PhaseClock::followsRetrigger : PhaseClock::followsHost);
    retrigMode = mode;
}

void StepSequencer::setSampleRate (double rate) noexcept
{
    clock->setSampleRate (rate);
}

//==============================================================================
void StepSequencer::buildStepTable() noexcept
{
    const int n = stepsPerCycle;
    const double width = 1.0 / n;
    const double swingShift = width * swing;

    // Swing lengthens the even windows and shortens the odd ones.
    for (int i = 0; i < n; ++i)
    {
        const bool even = (i % 2) == 0;
        const double start = i * width + (even ? 0.0 : swingShift);
        const double end = (i + 1) * width + (even ? swingShift : 0.0);
        stepTable[i].start.exchange (start);
        stepTable[i].end.exchange (end);
        stepTable[i].length.exchange (end - start);
    }
}

//==============================================================================
int StepSequencer::drawRandom() noexcept
{
    const uint32_t next = randomState.load() * 214013u + 2531011u;
    randomState = next;
    return (int) ((next >> 16) & 0x7fff);
}

int StepSequencer::bounce (int current, int steps, int afterLast, int afterFirst) noexcept
{
    const int next = current + (travel < 0 ? -1 : 1);
    if (next >= steps)
    {
        travel = -1;
        return afterLast;
    }
    if (next < 0)
    {
        travel = 1;
        return afterFirst;
    }
    return next;
}

int StepSequencer::getNextStep() noexcept
{
    const int current = currentStep;
    const int steps = numSteps;

    switch (direction.load())
    {
    case forward:
        return current + 1 >= steps ? 0 : current + 1;

    case backward:
        return current <= 0 ? steps - 1 : current - 1;

    case pingPongRepeatingEnds:
        return bounce (current, steps, steps - 1, 0);

    case pingPong:
        return steps == 1 ? 0 : bounce (current, steps, steps - 2, 1);

    default:
        return drawRandom() % steps;
    }
}

int StepSequencer::getStepForPosition (int position) noexcept
{
    const int steps = numSteps;

    switch (direction.load())
    {
    case pingPongRepeatingEnds:
    {
        const int r = (int) floorMod (position, 2 * steps);
        travel = r >= steps ? -1 : 1;
        return r >= steps ? 2 * steps - r - 1 : r;
    }

    case pingPong:
    {
        if (steps == 1)
            return 0;

        const int r = (int) floorMod (position, 2 * steps - 2);
        travel = r >= steps ? -1 : 1;
        return r >= steps ? 2 * steps - r - 2 : r;
    }

    case backward:
        return steps - (int) floorMod (position, steps) - 1;

    default:
        return (int) floorMod (position, steps);
    }
}

int StepSequencer::stepForLongPosition (int64_t position) noexcept
{
    // Reduced by the period of the walk in force, the position fits an int
    // and still names the same step.
    const int steps = numSteps;
    const int dir = direction;
    int64_t period = steps;
    if (dir == pingPongRepeatingEnds)
        period = 2 * steps;
    else if (dir == pingPong && steps > 1)
        period = 2 * steps - 2;

    return getStepForPosition ((int) floorMod (position, period));
}

//==============================================================================
void StepSequencer::process (double ppq, double bpm, double timeSigDenominator) noexcept
{
    previousWindow = window.load();
    clock->advance (ppq, bpm, timeSigDenominator);

    // The sample that applies a restart plays the first step: whatever the
    // clock reports on it (its wrap test sees the new retrigger offset, and
    // in free mode the window it finds is wherever the clock has run to)
    // belongs to the restart, not to the walk.
    const bool restarted = applyRestart();
    findWindow();
    if (! restarted)
        moveStep (ppq);

    lastPpq = ppq;
}

bool StepSequencer::applyRestart() noexcept
{
    const double requested = requestedRestart;
    if (requested == appliedRestart)
        return false;

    appliedRestart = requested;
    restartWalk();
    window = 0;
    previousWindow = 0;
    return true;
}

void StepSequencer::restartWalk() noexcept
{
    const int dir = direction;
    currentStep = dir == backward ? numSteps - 1 : 0;
    if (isPingPong (dir))
        travel = 1;
    nextStep = getNextStep();
}

void StepSequencer::findWindow() noexcept
{
    const double phase = clock->getPhase();
    const int n = stepsPerCycle;
    const int guess = (int) (n * phase);

    // Swing moves a window's edges by at most half a window, so the window
    // holding the phase is at most two below or one above the even split.
    // Windows never overlap, so at most one holds the phase and the order of
    // the probes only decides how soon it is found: likeliest first.
    constexpr int probeOffsets[] = { 0, -1, 1, -2 };
    for (const int probeOffset : probeOffsets)
    {
        // The probes lie at most two windows outside 0..n-1: a division per
        // probe would cost more than the whole search.
        int index = guess + probeOffset;
        while (index < 0)
            index += n;
        while (index >= n)
            index -= n;

        const StepWindow& candidate = stepTable[index];
        const double start = candidate.start;
        if (start <= phase && phase < candidate.end)
        {
            const double length = candidate.length;
            window = index;
            phaseInStep = length > 0.0 ? std::clamp ((phase - start) / length, 0.0, 1.0) : 0.0;
            return;
        }
    }
    // A phase in the gap that negative swing leaves at the end of an
    // odd-sized cycle: the lane stays in its window until the cycle wraps.
}

//==============================================================================
int StepSequencer::advanceWithinWindow (const double* ppqs, int maxSamples, double bpm, double timeSigDenominator,
                                        WindowRun& run) noexcept
{
    const int current = window;
    if (! clock->isSteady (bpm, timeSigDenominator) || requestedRestart != appliedRestart || current < 0 ||
        current >= stepsPerCycle)
        return 0;

    int count = songPositionRun (ppqs, std::min (maxSamples, maxRunLength));
    count = clock->previewRun (ppqs, count, run.phase);
    count = phasesInWindow (current, run.phase, count, run.phaseInStep);
    if (count == 0)
        return 0;

    // What process() leaves behind when the window stays and no step moves.
    clock->keepRun (run.phase, count);
    previousWindow = current;
    phaseInStep = run.phaseInStep[count - 1];
    lastPpq = ppqs[count - 1];
    return count;
}

int StepSequencer::songPositionRun (const double* ppqs, int count) const noexcept
{
    // Ends at a position the clock holds still on (at or before the song
    // start, or no number) and at a jump, which moves the step.
    double previous = lastPpq;
    for (int i = 0; i < count; ++i)
    {
        const double position = ppqs[i];
        const bool playable = position > 0.0 && position <= std::numeric_limits<double>::max();
        if (! playable || std::abs (position - previous) > jumpThresholdQuarters)
            return i;

        previous = position;
    }
    return count;
}

int StepSequencer::phasesInWindow (int current, const double* phases, int count, double* phasesInStep) const noexcept
{
    // Ends at the first phase outside the current window. Windows share their
    // edges and never overlap, so the window findWindow() finds for a phase
    // inside the current one is the current one: no other needs a probe.
    const StepWindow& candidate = stepTable[current];
    const double start = candidate.start;
    const double end = candidate.end;
    const double length = candidate.length;
    const double reciprocal = exactReciprocalOfPowerOfTwo (length);

    for (int i = 0; i < count; ++i)
    {
        const double phase = phases[i];
        if (! (start <= phase && phase < end))
            return i;

        const double fraction = reciprocal != 0.0 ? (phase - start) * reciprocal : (phase - start) / length;
        phasesInStep[i] = length > 0.0 ? std::clamp (fraction, 0.0, 1.0) : 0.0;
    }
    return count;
}

void StepSequencer::moveStep (double ppq) noexcept
{
    // Only HOST in the synchronised modes follows the song position; the
    // NOTE modes walk on from the step a note restarted them on.
    const bool followsSong = isSynchronised (syncMode) && retrigMode == retrigHost;
    const bool jumped = std::abs (ppq - lastPpq) > jumpThresholdQuarters;

    if (stepsPerCycle == 1)
    {
        if (followsSong)
        {
            if (clock->hasWrapped() || jumped)
                placeOnSongPosition (ppq);
        }
        else if (clock->hasWrapped())
        {
            stepOn();
        }
        return;
    }

    if (followsSong)
    {
        if (window != previousWindow || jumped)
            alignWithSongPosition (ppq);
    }
    else if (window != previousWindow)
    {
        stepOn();
    }
}

void StepSequencer::stepOn() noexcept
{
    currentStep = nextStep.load();
    nextStep = getNextStep();
}

bool StepSequencer::songStepPosition (double ppq, int64_t& position) const noexcept
{
    const int mode = syncMode;
    const double stepLength =
        mode == PhaseClock::ratio ? ratio / stepsPerCycleValue : getDivisionLength (divisionIndex);

    // A ratio used before both of its values are set gives 0/0 or x/0: such
    // a step length has no position, and the step stays where it is.
    const double windows = std::floor (ppq * 0.25 / stepLength);
    if (! (stepLength > 0.0 && std::abs (windows) < maxSongPosition))
        return false;

    position = (int64_t) windows;
    return true;
}

void StepSequencer::placeOnSongPosition (double ppq) noexcept
{
    int64_t position = 0;
    if (! songStepPosition (ppq, position))
        return;

    currentStep = stepForLongPosition (position);
    nextStep = getNextStep();
}

void StepSequencer::alignWithSongPosition (double ppq) noexcept
{
    int64_t position = 0;
    if (! songStepPosition (ppq, position))
        return;

    // The offset- and swing-shifted phase may sit a few windows away from the
    // song position (a cycle apart when one has wrapped and the other not):
    // align with the window the phase is in, by the shorter way round.
    const int n = stepsPerCycle;
    const int current = window;
    const int64_t songWindow = floorMod (position, n);
    int64_t shift = songWindow == current ? 0 : current - songWindow;
    const int half = n / 2;
    if (shift < -half)
        shift += n;
    else if (shift > half)
        shift -= n;

    currentStep = stepForLongPosition (position + shift);
    nextStep = getNextStep();
}

//==============================================================================
void StepSequencer::retrigger (bool noteOn) noexcept
{
    if (! noteOn)
        return;

    const int mode = retrigMode;
    if (mode == retrigNoteQuantised)
    {
        // The clock is not touched: the windows stay on the host's grid. A
        // note late in a step restarts on the coming window, so the first
        // step plays out this one and the whole next. The ping-pong travel
        // is kept: a lane on its way back turns at the first step as its
        // direction turns there.
        currentStep = direction == backward ? numSteps - 1 : 0;
        nextStep = phaseInStep > lateNoteFraction ? currentStep.load() : getNextStep();
    }
    else if (mode == retrigNote)
    {
        const double restartMark = PhaseClock::wrapIntoCycle (clock->getRetrigOffset() + clock->getPhase());
        requestedRestart = restartMark;
        // A note on the very phase of the last restart still restarts: marks
        // lie in [0, 1), so a negative applied mark is always "pending".
        if (restartMark == appliedRestart)
            appliedRestart = -1.0;
        clock->setRetrigOffset (restartMark);
    }
}

void StepSequencer::jumpToPosition (double ppq) noexcept
{
    if (isSynchronised (syncMode))
        placeOnSongPosition (ppq);
}
} // namespace CoreAudio
