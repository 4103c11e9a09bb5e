#pragma once

#include "PhaseClock.h"
#include "RelaxedAtomic.h"
#include "StepWindow.h"

#include <cstdint>
#include <memory>

namespace CoreAudio
{
/** Decides, sample by sample, which step of a lane plays and how far that
    step has progressed.

    Each clock cycle is split into up to 64 windows (the steps per cycle, with
    swing); every window change moves the lane to its next step. The lane walks
    up to 128 steps forward, backward, in two kinds of ping-pong or at random,
    and MIDI notes restart it. In the synchronised modes with HOST retrigger
    the step also follows the song position, so the lane always plays the step
    that belongs to the current bar position.

    process(), retrigger(), jumpToPosition(), getNextStep() and
    getStepForPosition() run on the audio thread only; the setters run on
    whichever thread delivers a parameter change (the message thread, or the
    audio thread under host automation) without a lock, so the fields they
    write are atomic and take effect at the next sample. The read-outs may be
    called on any thread.

    Base of the two lane voices; nothing plays a bare StepSequencer. */
class StepSequencer
{
public:
    enum Direction : int
    {
        forward = 0,
        backward = 1,
        pingPongRepeatingEnds = 2, // ">..<": the end steps play twice
        pingPong = 3,              // ">.<"
        random = 4
    };

    enum RetrigMode : int
    {
        retrigHost = 0,
        retrigNote = 1,
        retrigNoteQuantised = 2
    };

    static constexpr int maxNumSteps = 128;

    virtual ~StepSequencer();

    virtual void setRateDivision (int index) noexcept;
    virtual void setFrequency (float hz) noexcept;
    virtual void setRatio (float newRatio) noexcept;
    virtual void setStepsPerCycle (float value) noexcept;
    virtual void setSyncMode (int mode) noexcept;

    void setSwing (double newSwing) noexcept;
    void setOffset (float steps) noexcept;
    void setDirection (int newDirection) noexcept;
    void setNumSteps (int count) noexcept;
    void setRetrigMode (int mode) noexcept;
    void setSampleRate (double rate) noexcept;

    int getCurrentStep() const noexcept { return currentStep; }

    /** One sample; the voices call it first thing for every sample. */
    void process (double ppq, double bpm, double timeSigDenominator) noexcept;

    /** The most samples one run plays before the settings are read again. */
    static constexpr int maxRunLength = 64;

    /** The samples of one run within a window: the clock phase and the phase
        within the step of each. */
    struct WindowRun
    {
        double phase[maxRunLength];
        double phaseInStep[maxRunLength];
    };

    /** Plays up to maxSamples (at most maxRunLength) samples at the host
        positions ppqs[0], ppqs[1]..., leaving the lane exactly as that many
        process() calls would; the settings are read once. The run ends
        before the first sample on which anything but the phase would change:
        a pending restart, offset or tempo, a host position that jumps or is
        not past the song start, a clock wrap, a phase outside the current
        window. Returns the samples played; 0 means process() must take the
        next one. Audio thread. */
    int advanceWithinWindow (const double* ppqs, int maxSamples, double bpm, double timeSigDenominator,
                             WindowRun& run) noexcept;

    /** A MIDI note-on; a note-off (false) does nothing. */
    void retrigger (bool noteOn) noexcept;

    /** Places the lane on the step of a song position (used while the
        transport is stopped). In free mode a song position has no step, so
        the lane keeps its step. */
    void jumpToPosition (double ppq) noexcept;

    /** The walking rule: the step that follows the current one. May turn the
        ping-pong travel around and draws a number in random mode. */
    int getNextStep() noexcept;

    /** The step at a position counted in steps from the song start. A
        negative position (a count-in) wraps the same way (floor modulo). */
    int getStepForPosition (int position) noexcept;

    // Read-outs of the walk's state, for the editor and for checks.
    int peekNextStep() const noexcept { return nextStep; }
    int getWindow() const noexcept { return window; }
    double getPhaseInStep() const noexcept { return phaseInStep; }
    int getStepsPerCycle() const noexcept { return stepsPerCycle; }
    double getStepsPerCycleValue() const noexcept { return stepsPerCycleValue; }
    int getNumSteps() const noexcept { return numSteps; }
    int getDirection() const noexcept { return direction; }
    int getTravel() const noexcept { return travel; }
    double getSwing() const noexcept { return swing; }
    const StepWindow& getStepWindow (int index) const noexcept { return stepTable[index]; }
    const PhaseClock& getClock() const noexcept { return *clock; }

protected:
    StepSequencer();

    std::unique_ptr<PhaseClock> clock;
    RelaxedAtomic<double> phaseInStep { 0.0 };
    RelaxedAtomic<int> window { 0 };
    RelaxedAtomic<int> previousWindow { 0 };
    RelaxedAtomic<int> stepsPerCycle { 8 };
    static constexpr int maxStepsPerCycle = 64;
    RelaxedAtomic<int> syncMode { PhaseClock::noteDivision };
    RelaxedAtomic<int> divisionIndex { 0 };
    RelaxedAtomic<double> ratio { 0.0 };
    RelaxedAtomic<double> stepsPerCycleValue { 0.0 };
    RelaxedAtomic<int> direction { forward };
    RelaxedAtomic<int> numSteps { 8 };
    RelaxedAtomic<int> currentStep { 0 };
    RelaxedAtomic<int> nextStep { 1 };
    RelaxedAtomic<double> swing { 0.0 };
    std::unique_ptr<StepWindow[]> stepTable;
    RelaxedAtomic<int> retrigMode { retrigHost };
    RelaxedAtomic<double> appliedRestart { 0.0 };
    RelaxedAtomic<double> requestedRestart { 0.0 };
    RelaxedAtomic<double> lastPpq { 0.0 };
    RelaxedAtomic<int> travel { 0 };

private:
    void buildStepTable() noexcept;
    bool applyRestart() noexcept;
    void restartWalk() noexcept;
    void findWindow() noexcept;
    int songPositionRun (const double* ppqs, int count) const noexcept;
    int phasesInWindow (int current, const double* phases, int count, double* phasesInStep) const noexcept;
    void moveStep (double ppq) noexcept;
    void stepOn() noexcept;
    bool songStepPosition (double ppq, int64_t& position) const noexcept;
    void placeOnSongPosition (double ppq) noexcept;
    void alignWithSongPosition (double ppq) noexcept;
    int stepForLongPosition (int64_t position) noexcept;
    int drawRandom() noexcept;
    /** One ping-pong move: turns the travel round past either end, where the
        walk goes on at afterLast or afterFirst. */
    int bounce (int current, int steps, int afterLast, int afterFirst) noexcept;

    // The lane's own pseudo-random generator (15 bits, never seeded): the
    // runtime's shared one takes a lock and differs between platforms.
    RelaxedAtomic<uint32_t> randomState { 1 };
};
} // namespace CoreAudio
