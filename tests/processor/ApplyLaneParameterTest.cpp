/*
 * Sets lane parameters on a fresh processor and checks what arrives in the lane's two voices, its
 * shaper, its slew and its MIDI slot. Order matters within the tests: what Freq does depends on
 * the frequency mode at the moment it is set, and changing the mode does not apply an earlier
 * value afterwards. Settings that belong to a voice have to reach both the curve and the step
 * voice, whichever one the lane's Type selects.
 */
#include "ProcessorTestHost.h"

#include <gtest/gtest.h>

using T = LaneParameterTable;

namespace
{
// No test here sends a block through the processor, so a parameter's effect must be in place by
// the time its setter returns.
struct ApplyLaneParameter : public ::testing::Test
{
    std::unique_ptr<TidewellAudioProcessor> processor = createTestProcessor();

    GenericParameter& param (int lane, int k) { return *processor->laneParameters[(size_t) lane][k]; }
    SequencerLane& lane (int l) { return processor->lanes[(size_t) l]; }

    // Both voices of a lane, curve voice first.
    std::array<const CoreAudio::StepSequencer*, 2> voices (int l)
    {
        return { lane (l).curveEngine.get(), lane (l).stepEngine.get() };
    }
};
} // namespace

TEST_F (ApplyLaneParameter, NumStepsReachesBothVoices)
{
    // The value is normalised: 1.0 is the upper end of the range, 128 steps, and 0.0 the lower
    // end, a single step.
    param (1, T::numSteps).setValueNotifying (1.0f);
    for (auto* voice : voices (1))
        EXPECT_EQ (voice->getNumSteps(), 128);

    param (1, T::numSteps).setValueNotifying (0.0f);
    for (auto* voice : voices (1))
        EXPECT_EQ (voice->getNumSteps(), 1);

    EXPECT_EQ (lane (0).curveEngine->getNumSteps(), 8) << "other lanes keep theirs";
}

TEST_F (ApplyLaneParameter, FreqFollowsTheModeOfTheMoment)
{
    // Read before any change, so that the exact comparison below shows that neither the mode
    // changes nor the Freq set under RATIO touched the clock.
    const double startFrequency = lane (0).curveEngine->getClock().getFrequency();

    param (0, T::freqMode).setIntValueNotifying (2); // RATIO
    param (0, T::freq).setValueNotifying (0.5f);
    param (0, T::freqMode).setIntValueNotifying (3); // FREE: the Freq set under RATIO is not applied
    for (auto* voice : voices (0))
    {
        EXPECT_EQ (voice->getClock().getSyncMode(), 0);
        EXPECT_EQ (voice->getClock().getFrequency(), startFrequency);
        EXPECT_EQ (voice->getClock().getRateType(), 7) << "still the whole-note clock of 1/4";
    }

    // The parameter already holds 0.5 from the RATIO phase. Setting the same value again must
    // still reach the clocks, so an unchanged value may not be skipped.
    param (0, T::freq).setValueNotifying (0.5f);
    for (auto* voice : voices (0))
    {
        EXPECT_DOUBLE_EQ (voice->getClock().getFrequency(), 10.0) << "0.5 of 20 Hz";
        EXPECT_EQ (voice->getStepsPerCycle(), 1);
    }

    param (0, T::freqMode).setIntValueNotifying (1); // SYNC
    // In SYNC the same parameter picks a note length instead of a frequency: 1/16 makes sixteen
    // steps in a whole-note cycle.
    param (0, T::freq).setValueNotifying (0.68f);    // 1/16
    for (auto* voice : voices (0))
    {
        EXPECT_EQ (voice->getClock().getSyncMode(), 1);
        EXPECT_EQ (voice->getStepsPerCycle(), 16);
    }
}

TEST_F (ApplyLaneParameter, RatioSettingsOnlyInRatioMode)
{
    param (2, T::ratioNum).setRangedValueNotifying (3.0f);
    param (2, T::ratioDenum).setRangedValueNotifying (6.0f);
    EXPECT_EQ (lane (2).curveEngine->getClock().getRateType(), 7) << "SYNC ignores the ratio";

    // The same ratio is set once more after the switch to RATIO. Now 3 becomes the cycle length
    // and 6 the steps per cycle.
    param (2, T::freqMode).setIntValueNotifying (2);
    param (2, T::ratioNum).setRangedValueNotifying (3.0f);
    param (2, T::ratioDenum).setRangedValueNotifying (6.0f);
    for (auto* voice : voices (2))
    {
        EXPECT_EQ (voice->getClock().getSyncMode(), 2);
        EXPECT_EQ (voice->getClock().getRateType(), 27);
        EXPECT_DOUBLE_EQ (voice->getClock().getCycleLength(), 3.0);
        EXPECT_EQ (voice->getStepsPerCycle(), 6);
        EXPECT_DOUBLE_EQ (voice->getStepsPerCycleValue(), 6.0);
    }
}

TEST_F (ApplyLaneParameter, OffsetIsNegatedForTheClock)
{
    // 1/4 on a whole-note clock: four windows, so a quarter step is 1/16 cycle.
    param (0, T::offset).setRangedValueNotifying (0.25f);
    // Without an offset this position lies at phase 0.25. The offset of a quarter step, 0.25 *
    // 0.25 = 0.0625 cycle, is taken away, which leaves 0.1875.
    lane (0).curveEngine->processSample (1.0, 120.0, 4.0);
    EXPECT_NEAR (lane (0).curveEngine->getClock().getPhase(), 0.25 - 0.0625, 1e-9);
}

TEST_F (ApplyLaneParameter, SwingDirectionGainPolaritySlewActive)
{
    param (3, T::swing).setRangedValueNotifying (0.25f);
    // The parameter counts its directions from 1 and the voice from 0, so 3 arrives as 2. The
    // polarity further down is shifted the same way.
    param (3, T::direction).setIntValueNotifying (3);
    for (auto* voice : voices (3))
    {
        EXPECT_DOUBLE_EQ (voice->getSwing(), 0.25);
        EXPECT_EQ (voice->getDirection(), 2);
    }

    param (3, T::gain).setRangedValueNotifying (-0.5f);
    EXPECT_FLOAT_EQ (lane (3).shaper->getGain(), -0.5f);

    // The lowest choice is 1, so 0 is raised to it. The normalised value is then 0.0 and the
    // shaper gets polarity 0.
    param (3, T::gainOutMode).setIntValueNotifying (0); // clamped to 1: polarity -1..+1
    EXPECT_EQ (param (3, T::gainOutMode).getValue(), 0.0f);
    EXPECT_EQ (lane (3).shaper->getPolarity(), 0);
    param (3, T::gainOutMode).setIntValueNotifying (3);
    EXPECT_EQ (lane (3).shaper->getPolarity(), 2);

    // More slew means a smaller rate: the full value gives 1/44100, and none gives exactly 1.0.
    param (3, T::slew).setValueNotifying (1.0f);
    EXPECT_NEAR (lane (3).slew->getRate(), 1.0 / 44100.0, 1e-9);
    param (3, T::slew).setValueNotifying (0.0f);
    EXPECT_EQ (lane (3).slew->getRate(), 1.0);

    param (3, T::active).setBoolValueNotifying (true);
    EXPECT_TRUE (lane (3).active);
    EXPECT_TRUE (processor->midiOutput->isSlotActive (3));
    // This goes through plain setValue, not the notifying setter, and must still switch off both
    // the lane and its MIDI slot.
    param (3, T::active).setValue (0.5f); // not above 0.5: off
    EXPECT_FALSE (lane (3).active);
    EXPECT_FALSE (processor->midiOutput->isSlotActive (3));
}

TEST_F (ApplyLaneParameter, ViewSettingsAndGlobalsChangeNoEngine)
{
    const double frequency = lane (0).curveEngine->getClock().getFrequency();
    // Each view setting goes to the top of its range, far enough that a mix-up with an engine
    // parameter would show in the frequency or step count below.
    for (int k : { T::hzoom, T::vzoom, T::snapGridH, T::snapGridV })
        param (0, k).setValueNotifying (1.0f);
    processor->uiScaleParameter->setValueNotifyingHost (0.75f);
    processor->extWindowParameter->setValueNotifyingHost (1.0f);

    EXPECT_EQ (lane (0).curveEngine->getClock().getFrequency(), frequency);
    EXPECT_EQ (lane (0).curveEngine->getNumSteps(), 8);
    EXPECT_FLOAT_EQ (processor->uiScaleParameter->getRangedValue(), 1.5f);
}

TEST_F (ApplyLaneParameter, TheVoiceThatRunsIsTheVoiceTheShaperReads)
{
    // A host may write any value into Type; whichever voice it selects must
    // both run and feed the shaper, or the lane's value freezes.
    const float values[] = { 0.0f, 0.2f, 0.2499f, 0.25f, 0.27f, 0.299f, 0.3f, 0.5f, 0.75f, 1.0f };

    // The values lie closest together from 0.2 to 0.3, where the rule that picks the voice and the
    // one that wires the shaper could round differently.
    for (const float v : values)
    {
        param (0, T::type).setValueNotifying (v);
        const bool runsCurveVoice = &lane (0).getVoiceForType (v) == lane (0).curveEngine.get();
        const float* expectedInput =
            runsCurveVoice ? lane (0).curveEngine->getOutput() : lane (0).stepEngine->getOutput();
        // Pointers are compared, not sample values: the shaper must be wired to the output of the
        // very voice that runs.
        EXPECT_EQ (lane (0).shaper->getInput(), expectedInput) << "Type " << v;
        EXPECT_EQ (runsCurveVoice, param (0, T::type).getIntValue() == 1) << "Type " << v;
    }
}
