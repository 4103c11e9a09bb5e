// TidewellAudioProcessor: how a parameter change reaches its lane.

#include "NoteDivisions.h"
#include "TidewellAudioProcessor.h"

namespace
{
enum FreqMode : int
{
    freqModeSync = 1,
    freqModeRatio = 2,
    freqModeFree = 3
};

enum LaneType : int
{
    typeCurves = 1,
    typeSteps = 2,
    typeSlopes = 3
};

// The clock's sync modes for FreqMode SYNC, RATIO and FREE.
int syncModeForFreqMode (int freqMode) noexcept
{
    switch (freqMode)
    {
    case freqModeSync:
        return CoreAudio::PhaseClock::noteDivision;
    case freqModeRatio:
        return CoreAudio::PhaseClock::ratio;
    default:
        return CoreAudio::PhaseClock::freeRunning;
    }
}

// Direction, Retrig and GainOutMode number their choices from 1, as the host
// shows them; the engines' enums number the same choices from 0.
int engineChoiceOf (const GenericParameter& choice) noexcept
{
    return choice.getIntValue() - 1;
}

constexpr float maxFreeRateHz = 20.0f;
} // namespace

void TidewellAudioProcessor::parameterChanged (GenericParameter& parameter)
{
    const int laneIndex = parameter.getLaneIndex();

    if (laneIndex >= 0 && laneIndex < numLanes)
        applyLaneParameter (laneIndex, parameter, laneParameters[(size_t) laneIndex]);
}

void TidewellAudioProcessor::applyLaneParameter (int laneIndex, GenericParameter& p, const LaneParameterTable& table)
{
    using T = LaneParameterTable;
    auto& lane = lanes[(size_t) laneIndex];
    const float v = p.getValue();
    const int freqMode = table[T::freqMode] != nullptr ? table[T::freqMode]->getIntValue() : freqModeSync;

    switch (table.indexOf (&p))
    {
    case T::type:
    {
        const int type = p.getIntValue();

        if (type == typeCurves)
        {
            lane.shaper->setInput (lane.curveEngine->getOutput());
        }
        else
        {
            lane.stepEngine->setInterpolation (type == typeSlopes ? CoreAudio::ParameterSequencer::linear
                                                                  : CoreAudio::ParameterSequencer::hold);
            lane.shaper->setInput (lane.stepEngine->getOutput());
        }
        break;
    }

    case T::freq:
        if (freqMode == freqModeSync)
        {
            const int division = CoreAudio::getDivisionIndexForValue (v);
            lane.forBothVoices ([division] (auto& voice) { voice.setRateDivision (division); });
        }
        else if (freqMode == freqModeFree)
        {
            lane.forBothVoices ([v] (auto& voice) { voice.setFrequency (v * maxFreeRateHz); });
        }
        break;

    case T::ratioNum:
        if (freqMode == freqModeRatio)
            lane.forBothVoices ([x = p.getRangedValue()] (auto& voice) { voice.setRatio (x); });
        break;

    case T::ratioDenum:
        if (freqMode == freqModeRatio)
            lane.forBothVoices ([x = p.getRangedValue()] (auto& voice) { voice.setStepsPerCycle (x); });
        break;

    case T::freqMode:
        // Only the clock mode changes: the new mode runs at whatever rate the
        // clock holds for it until Freq or the ratio is set again.
        lane.forBothVoices ([mode = syncModeForFreqMode (p.getIntValue())] (auto& voice) { voice.setSyncMode (mode); });
        break;

    case T::swing:
        lane.forBothVoices ([x = p.getRangedValue()] (auto& voice) { voice.setSwing (x); });
        break;

    case T::numSteps:
        lane.forBothVoices ([n = p.getIntValue()] (auto& voice) { voice.setNumSteps (n); });
        break;

    case T::offset:
        // A positive Offset moves the pattern later, so the clock runs behind.
        lane.forBothVoices ([x = p.getRangedValue()] (auto& voice) { voice.setOffset (-x); });
        break;

    case T::direction:
        lane.forBothVoices ([d = engineChoiceOf (p)] (auto& voice) { voice.setDirection (d); });
        break;

    case T::retrig:
        lane.forBothVoices ([m = engineChoiceOf (p)] (auto& voice) { voice.setRetrigMode (m); });
        break;

    case T::gain:
        lane.shaper->setGain (p.getRangedValue());
        break;

    case T::gainOutMode:
        lane.shaper->setPolarity (engineChoiceOf (p));
        break;

    case T::active:
        lane.active = v > 0.5f;
        midiOutput->setSlotActive (v, laneIndex);
        break;

    case T::slew:
        lane.slew->setSlew (v);
        break;

    default:
        // Zoom and snap settings belong to the editor and the stored state.
        break;
    }
}
