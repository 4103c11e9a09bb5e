/*
 * Compares two processors that receive identical calls, one through the run-based code and one
 * sample by sample. LanePair drives a single lane directly, for the random scenarios and for one
 * fixed jump, while SessionPair drives whole blocks with MIDI, audio and a device. The random
 * loops seed their generator from the loop index, so a failing scenario can be repeated by its
 * number. State carries over from block to block, so a change made to one side has to reach the
 * other before the next block, with the same values.
 */
#include "AudioCvSwitch.h"
#include "MidiBufferBytes.h"
#include "SampleBySampleBlock.h"
#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// The lanes and the block run in runs of samples; the chain sample by sample
// is the reference. Seeded scenarios drive both with the same calls and every
// output bit must agree: each sample's value, each lane's step, window and
// phases, the meters, the slots and every MIDI byte.

using T = LaneParameterTable;

namespace
{
// The code below counts this table as 5 by hand, so a new rate means changing those places too.
constexpr double sampleRates[] = { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
// Single samples, plus lengths on and beside powers of two. The largest, 8192, must not exceed
// SessionPair::maxBlock, since the test hosts are prepared for no more than that.
constexpr int blockSizes[] = { 1, 2, 3, 7, 63, 64, 65, 127, 500, 512, 1024, 4096, 8192 };

// Comparing bits is stricter than ==: 0.0 and -0.0 differ, while a NaN equals the same NaN. A
// float fills four of the eight bytes and the rest stay zero; Value may be at most eight bytes
// long.
template <typename Value> uint64_t bitsOf (Value value)
{
    uint64_t bits = 0;
    std::memcpy (&bits, &value, sizeof (value));
    return bits;
}

/** A tempo whose position per sample is an exact binary fraction, so the
    clock lands exactly on window edges (where an edge test that is off by one
    shows). */
double exactGridTempo (double sampleRate, int exponent)
{
    // The position moves by bpm / 60 / sampleRate, which becomes 2^-exponent quarter notes per
    // sample. At 48000 with exponent 14 the tempo is 175.78125 bpm and a quarter note lasts
    // exactly 16384 samples.
    return sampleRate * 60.0 / std::ldexp (1.0, exponent);
}

std::string voiceState (const CoreAudio::StepSequencer& voice)
{
    const auto& clock = voice.getClock();
    // Floating-point values go in as their bits, because std::to_string keeps six decimals and
    // would hide small differences.
    return "step " + std::to_string (voice.getCurrentStep()) + " next " + std::to_string (voice.peekNextStep()) +
           " window " + std::to_string (voice.getWindow()) + " travel " + std::to_string (voice.getTravel()) +
           " inStep " + std::to_string (bitsOf (voice.getPhaseInStep())) + " phase " +
           std::to_string (bitsOf (clock.getPhase())) + " wrapped " + std::to_string (clock.hasWrapped()) + " retrig " +
           std::to_string (bitsOf (clock.getRetrigOffset()));
}

/** Everything a lane's chain leaves behind, as text that compares bit for bit. */
std::string laneState (const SequencerLane& lane)
{
    // Both voices are written out whichever one the type selects, so the one that is not heard has
    // to match as well.
    return "curve: " + voiceState (*lane.curveEngine) + " | steps: " + voiceState (*lane.stepEngine) + " | voices " +
           std::to_string (bitsOf (*lane.curveEngine->getOutput())) + " " +
           std::to_string (bitsOf (*lane.stepEngine->getOutput())) + " shaper " +
           std::to_string (bitsOf (*lane.shaper->getOutput())) + " slew " +
           std::to_string (bitsOf (*lane.slew->getOutput()));
}

/** Sets the parameter to the same normalised value in every processor. */
void setEverywhere (std::initializer_list<TidewellAudioProcessor*> processors, int lane, int index, float value)
{
    for (auto* p : processors)
        p->laneParameters[(size_t) lane][index]->setValueNotifying (value);
}

//==============================================================================
/** One lane, run in runs by one processor and sample by sample by another. */
struct LanePair
{
    std::unique_ptr<TidewellAudioProcessor> fast = createTestProcessor();
    std::unique_ptr<TidewellAudioProcessor> reference = createTestProcessor();
    // Bound to lanes inside the processors above, which therefore have to be declared first.
    SequencerLane& fastLane = fast->lanes[0];
    SequencerLane& referenceLane = reference->lanes[0];

    void setParameter (int index, float value) { setEverywhere ({ fast.get(), reference.get() }, 0, index, value); }

    // The change is called twice, so whatever it uses at random must be drawn beforehand; drawn
    // inside, it would differ between the lanes.
    void forBothLanes (const std::function<void (SequencerLane&)>& change)
    {
        change (fastLane);
        change (referenceLane);
    }

    void setSampleRate (double rate)
    {
        forBothLanes (
            [rate] (SequencerLane& lane)
            {
                // The two voices and the slew are each told the rate, so a change has to reach all
                // three.
                lane.forBothVoices ([rate] (auto& voice) { voice.setSampleRate (rate); });
                lane.slew->setSampleRate (rate);
            });
    }

    /** Runs a block through both and reports the first differing sample. */
    ::testing::AssertionResult runBlock (int numSamples, double& ppq, double ppqPerSample, double bpm,
                                         double denominator)
    {
        // One type serves the whole block; settings change only between blocks.
        const float type = fast->laneParameters[0][T::type]->getValue();
        fastValues.resize ((size_t) numSamples);
        positions.resize ((size_t) numSamples);
        // Added up sample by sample rather than computed as ppq + i * ppqPerSample, because the
        // reference loop below adds the same way and the two forms can round differently.
        for (int i = 0; i < numSamples; ++i)
            positions[(size_t) i] = i == 0 ? ppq : positions[(size_t) i - 1] + ppqPerSample;
        fastLane.processRun (type, positions.data(), bpm, denominator, fastValues.data(), numSamples);

        // ppq is the caller's variable: after the full loop it stands at the first sample of the
        // next block.
        for (int i = 0; i < numSamples; ++i, ppq += ppqPerSample)
        {
            const float expected = referenceLane.processSample (type, ppq, bpm, denominator);
            if (bitsOf (expected) != bitsOf (fastValues[(size_t) i]))
                return ::testing::AssertionFailure() << "sample " << i << " of " << numSamples << ": "
                                                     << fastValues[(size_t) i] << " instead of " << expected;
        }

        // Equal output can hide a state that has drifted and would be heard only blocks later, so
        // the state is compared too.
        const auto expectedState = laneState (referenceLane);
        const auto state = laneState (fastLane);
        if (state != expectedState)
            return ::testing::AssertionFailure()
                   << "after " << numSamples << " samples\n  " << state << "\n  " << expectedState;
        return ::testing::AssertionSuccess();
    }

    std::vector<float> fastValues;
    std::vector<double> positions;
};

/** Random lane settings through the parameters: voice, clock mode, rate,
    ratio, steps per cycle, swing, offset, steps, direction, retrigger, gain,
    polarity and slew; now and then a value outside the knob's range. */
void randomiseLane (LanePair& pair, juce::Random& random)
{
    // Each entry is equally likely, so listing a value twice doubles its chance.
    const auto choose = [&random] (std::initializer_list<float> values)
    { return *(values.begin() + random.nextInt ((int) values.size())); };

    for (const int index : { T::type, T::freqMode, T::freq, T::ratioNum, T::ratioDenum, T::swing, T::offset,
                             T::numSteps, T::direction, T::retrig, T::gain, T::gainOutMode, T::slew })
    {
        float value = random.nextFloat();
        // 0.5 holds two of the seven places, and the two ends of the range get one each, which a
        // plain random value would hardly ever hit.
        if (index == T::swing || index == T::offset)
            value = choose ({ 0.5f, 0.5f, value, 0.0f, 1.0f, 0.7f, 0.3f });
        // Half of the draws give exactly 0.
        if (index == T::slew)
            value = choose ({ 0.0f, 0.0f, value, 1.0f });
        pair.setParameter (index, value);
    }

    for (size_t step = 0; step < CoreAudio::StepSequencer::maxNumSteps; ++step)
    {
        // One level in ten is 1.5, beyond the 0 to 1 of the others. It is written straight into
        // the engine, not through a parameter.
        const double level = random.nextInt (10) == 0 ? 1.5 : random.nextDouble();
        const bool on = random.nextInt (6) != 0;
        const bool flag = random.nextInt (6) != 0;
        pair.forBothLanes (
            [&] (SequencerLane& lane)
            {
                lane.stepEngine->getStepValues()[step].value = level;
                lane.stepEngine->getStepValues()[step].enabled = on;
                lane.curveEngine->getStepFlags()[step] = flag;
            });
    }
}

/** Between two blocks: a note, a tempo change, a jump back or ahead, a loop,
    a stop with the song position set, a setting, a new sample rate. */
void betweenBlocks (LanePair& pair, juce::Random& random, double& ppq, double& bpm, double& sampleRate)
{
    // Cases 0 to 7 act and 8 to 11 do nothing, so about a third of the blocks follow on without a
    // break.
    switch (random.nextInt (12))
    {
    case 0:
        pair.forBothLanes (
            [] (SequencerLane& lane)
            {
                lane.curveEngine->retrigger (true);
                lane.stepEngine->retrigger (true);
            });
        break;
    case 1:
        // Either a tempo from 30 to 300 bpm, or one at which a sample is 1/16384 of a quarter note
        // at the present rate.
        bpm = random.nextBool() ? 30.0 + 270.0 * random.nextDouble() : exactGridTempo (sampleRate, 14);
        break;
    case 2:
        // Up to four quarter notes back, with 0.001 as the lowest result so that the position
        // stays above 0.
        ppq = juce::jmax (0.001, ppq - 4.0 * random.nextDouble());
        break;
    case 3:
        // Lands on a whole quarter note: 9.3 becomes one of 9 to 16, so the move can go back as
        // well as ahead.
        ppq = std::floor (ppq) + random.nextInt (8);
        break;
    case 7:
        // A loop by whole bars: the phase and the window stay, only the
        // song position says that the step moves.
        ppq = juce::jmax (0.001, ppq + 4.0 * (random.nextBool() ? -1 - random.nextInt (2) : 1 + random.nextInt (2)));
        // With four quarter notes to the bar the move is -8, -4, 4 or 8. Near the start the lower
        // limit takes over: from 3.0, a bar back would be -1 and becomes 0.001.
        break;
    case 4:
    {
        ppq = random.nextDouble() * 64.0;
        const float type = pair.fast->laneParameters[0][T::type]->getValue();
        // Only the voice that the type selects is told of the jump; the other has to agree on both
        // sides without being told.
        pair.forBothLanes ([type, ppq] (SequencerLane& lane) { lane.getVoiceForType (type).jumpToPosition (ppq); });
        break;
    }
    case 5:
    {
        const int index = random.nextInt (T::numParameters);
        // The lane's on/off parameter is left out, so a draw of that index changes nothing.
        if (index != T::active)
            pair.setParameter (index, random.nextFloat());
        break;
    }
    case 6:
        // Written back to the caller, who derives the position step per sample from it; the lanes
        // and the positions have to use the same rate.
        sampleRate = sampleRates[random.nextInt (5)];
        pair.setSampleRate (sampleRate);
        break;
    default:
        break;
    }
}
} // namespace

TEST (RunEquivalence, LanesInRunsMatchTheChainSampleBySample)
{
    constexpr int numScenarios = 160;
    constexpr double secondsPerScenario = 2.0;

    for (int scenario = 0; scenario < numScenarios; ++scenario)
    {
        SCOPED_TRACE ("scenario " + std::to_string (scenario));
        juce::Random random (1000 + scenario);
        LanePair pair;
        randomiseLane (pair, random);

        double sampleRate = sampleRates[scenario % 5];
        pair.setSampleRate (sampleRate);
        // The exponent rises with the rate index, which keeps the exact tempos moderate: 22050
        // with 12 gives about 323 bpm, 192000 with 16 about 176.
        double bpm = scenario % 3 == 0 ? exactGridTempo (sampleRate, 12 + scenario % 5) : 60.0 + scenario;
        // The divisors 3, 4, 5 and 7 share no factor, so tempo, start, sample rate and denominator
        // do not change in step with each other.
        double ppq = scenario % 4 == 0 ? 1.0 : 0.001 + random.nextDouble() * 100.0;
        const double denominator = scenario % 7 == 0 ? 8.0 : 4.0;

        // The limit is worked out anew on each pass, since betweenBlocks may change sampleRate.
        // The last block may run past it.
        for (int played = 0; played < (int) (secondsPerScenario * sampleRate);)
        {
            const int numSamples = blockSizes[random.nextInt ((int) std::size (blockSizes))];
            // Stops at the first difference: ppq is then left inside the block and the two lanes
            // have parted, so later results would mean nothing.
            ASSERT_TRUE (pair.runBlock (numSamples, ppq, bpm / 60.0 / sampleRate, bpm, denominator));
            played += numSamples;
            betweenBlocks (pair, random, ppq, bpm, sampleRate);
        }
    }
}

//==============================================================================
namespace
{
/** Two processors with the same state: one runs its block, the other the
    block sample by sample, each with its own host and device journal. */
struct SessionPair
{
    explicit SessionPair (double rate)
        : fast (createTestProcessor ({ "synth" }, fastJournal)),
          reference (createTestProcessor ({ "synth" }, referenceJournal)), fastHost (*fast, rate, maxBlock),
          referenceHost (*reference, rate, maxBlock)
    {
    }

    static constexpr int maxBlock = 8192;

    void forBoth (const std::function<void (TidewellAudioProcessor&)>& change)
    {
        change (*fast);
        change (*reference);
    }

    void loadStateEverywhere (const std::string& bytes)
    {
        forBoth ([&bytes] (TidewellAudioProcessor& p) { loadStateBytes (p, bytes); });
    }

    void forBothHeads (const std::function<void (FakePlayHead&)>& change)
    {
        change (fastHost.playHead);
        change (referenceHost.playHead);
    }

    ::testing::AssertionResult runBlock (int numSamples, const juce::MidiBuffer& incoming)
    {
        // Each side gets its own copy, because processing turns the input buffer into the output.
        fastHost.midi = incoming;
        fastHost.runBlock (numSamples);

        // The test host's block, with the reference in place of processBlock.
        auto& buffer = referenceHost.buffer;
        buffer.setSize (buffer.getNumChannels(), numSamples, true, false, true);
        buffer.clear();
        referenceHost.midi = incoming;
        {
            // The fast side's host holds the same lock around its block.
            const juce::ScopedLock lock (reference->getCallbackLock());
            processBlockSampleBySample (*reference, buffer, referenceHost.midi);
        }
        // The same sum in the same order as in the test host; another order could round
        // differently and move the two play heads apart.
        auto& head = referenceHost.playHead.info;
        if (head.getIsPlaying())
            head.setPpqPosition (head.getPpqPosition().orFallback (0.0) +
                                 numSamples * head.getBpm().orFallback (120.0) / 60.0 / referenceHost.sampleRate);

        return compare (numSamples);
    }

    ::testing::AssertionResult compare (int numSamples) const
    {
        if (eventsOf (fastHost.midi) != eventsOf (referenceHost.midi))
            return ::testing::AssertionFailure() << "MIDI to the host differs in a block of " << numSamples;

        // The counts come first, as the loop reads both journals with one index. The journals grow
        // through the session, so earlier blocks are compared again each time.
        if (fastJournal->blocks.size() != referenceJournal->blocks.size())
            return ::testing::AssertionFailure() << "device blocks differ";
        for (size_t b = 0; b < fastJournal->blocks.size(); ++b)
            if (eventsOf (fastJournal->blocks[b].messages) != eventsOf (referenceJournal->blocks[b].messages))
                return ::testing::AssertionFailure() << "device messages differ in device block " << b;

        // In audio CV the lanes' values show up here and not as MIDI.
        for (int channel = 0; channel < fastHost.buffer.getNumChannels(); ++channel)
            for (int i = 0; i < numSamples; ++i)
                if (bitsOf (fastHost.buffer.getSample (channel, i)) !=
                    bitsOf (referenceHost.buffer.getSample (channel, i)))
                    return ::testing::AssertionFailure() << "audio differs at channel " << channel << " sample " << i;

        for (int l = 0; l < TidewellAudioProcessor::numLanes; ++l)
        {
            const auto& a = *fast->outputHistory[(size_t) l];
            const auto& b = *reference->outputHistory[(size_t) l];
            if (laneState (fast->lanes[(size_t) l]) != laneState (reference->lanes[(size_t) l]))
                return ::testing::AssertionFailure() << "lane " << l << ":\n  " << laneState (fast->lanes[(size_t) l])
                                                     << "\n  " << laneState (reference->lanes[(size_t) l]);
            // A different index means a different amount written to the ring, even where the
            // stored points happen to agree.
            if (a.getWriteIndex() != b.getWriteIndex() ||
                bitsOf (a.getSample (a.getWriteIndex())) != bitsOf (b.getSample (b.getWriteIndex())))
                return ::testing::AssertionFailure() << "meter of lane " << l << " differs";
            for (int k = 0; k < a.getCapacity(); ++k)
                if (bitsOf (a.getSample (k)) != bitsOf (b.getSample (k)))
                    return ::testing::AssertionFailure() << "meter point " << k << " of lane " << l << " differs";

            // Current and sent values both count, since a difference in what was last sent might
            // show only in a later message.
            const auto* slotA = fast->midiOutput->getSlot (l);
            const auto* slotB = reference->midiOutput->getSlot (l);
            if (slotA->getValue() != slotB->getValue() || slotA->getLsbValue() != slotB->getLsbValue() ||
                slotA->getParamValue() != slotB->getParamValue() || slotA->getSentValue() != slotB->getSentValue() ||
                slotA->getSentLsbValue() != slotB->getSentLsbValue() ||
                slotA->getSentParamValue() != slotB->getSentParamValue())
                return ::testing::AssertionFailure() << "slot " << l << " differs";
        }

        // A tick counter that is off shows as MIDI only at the next tick, which can lie many short
        // blocks ahead.
        if (fast->midiOutput->getSamplesBeforeTick() != reference->midiOutput->getSamplesBeforeTick())
            return ::testing::AssertionFailure() << "the message ticks differ";

        return ::testing::AssertionSuccess();
    }

    // Declaration order matters here: the constructor hands the journals to the processors and the
    // processors to the hosts, and members are built in this order. In reverse, the hosts go
    // first, while their processors still exist to be detached from.
    std::shared_ptr<MidiDeviceJournal> fastJournal = std::make_shared<MidiDeviceJournal>();
    std::shared_ptr<MidiDeviceJournal> referenceJournal = std::make_shared<MidiDeviceJournal>();
    std::unique_ptr<TidewellAudioProcessor> fast, reference;
    ProcessorTestHost fastHost, referenceHost;
};

/** A random state as a stored session holds it, every output type included. */
std::string randomState (juce::Random& random)
{
    // A throwaway processor turns the random settings into stored bytes, so both sides load one
    // and the same session.
    auto scratch = createTestProcessor ({ "synth" });
    randomiseState (*scratch, random);
    // Replaces whatever the random state held: each lane is on with a chance of three in four.
    for (auto& table : scratch->laneParameters)
        table[T::active]->setValue (random.nextInt (4) != 0 ? 1.0f : 0.0f);
    return stateBytes (*scratch);
}

/** Incoming notes at random positions of a block, some on the same sample. */
juce::MidiBuffer randomNotes (juce::Random& random, int numSamples)
{
    juce::MidiBuffer notes;
    for (int n = random.nextInt (4); n > 0; --n)
    {
        // numSamples has to be at least 1, because nextInt needs a positive limit; the smallest
        // entry of blockSizes is 1.
        const int position = random.nextInt (numSamples);
        // Just three pitches, so that notes overlap and a release often meets the note that is
        // held.
        const int note = 60 + random.nextInt (3);
        notes.addEvent (random.nextBool() ? juce::MidiMessage::noteOn (1, note, (juce::uint8) 100)
                                          : juce::MidiMessage::noteOff (1, note),
                        position);
    }
    return notes;
}
} // namespace

TEST (RunEquivalence, BlocksInRunsMatchTheBlockSampleBySample)
{
    constexpr int numSessions = 48;
    constexpr int blocksPerSession = 60;
    // The switch is shared by the whole test program and each session sets it, so the old value is
    // kept to be put back at the end.
    const bool audioCvWasEnabled = audioCvEnabled.load();

    for (int session = 0; session < numSessions; ++session)
    {
        SCOPED_TRACE ("session " + std::to_string (session));
        juce::Random random (5000 + session);
        const double rate = sampleRates[session % 5];
        SessionPair pair (rate);
        pair.loadStateEverywhere (randomState (random));
        audioCvEnabled = random.nextBool();
        // One session in six, 8 of the 48, sets the flag, on both sides alike.
        const bool hosted = session % 6 == 5;
        pair.forBoth ([hosted] (TidewellAudioProcessor& p) { p.hostedMode = hosted; });

        double bpm = session % 3 == 0 ? exactGridTempo (rate, 13) : 80.0 + session;
        // Every eighth session starts a quarter note before the song start, where blocks play as
        // stopped. In session 0 a sample is 1/8192 of a quarter note, so it takes 8192 samples to
        // reach position 0.
        double ppq = session % 8 == 0 ? -1.0 : 1.0 + random.nextInt (100);
        pair.forBothHeads ([bpm, ppq] (FakePlayHead& head) { head.play (bpm, ppq); });

        for (int block = 0; block < blocksPerSession; ++block)
        {
            const int numSamples = blockSizes[random.nextInt ((int) std::size (blockSizes))];
            ASSERT_TRUE (pair.runBlock (numSamples, randomNotes (random, numSamples))) << "block " << block;

            // 6 to 9 change nothing, so on average four blocks in ten lead straight into the next.
            switch (random.nextInt (10))
            {
            case 0: // automation of any of the 74 parameters
            {
                // Drawn from the processor's whole parameter list, so unlike in the lane test the
                // lanes can also switch on and off between blocks.
                const int index = random.nextInt (pair.fast->getParameters().size());
                const float value = random.nextFloat();
                pair.forBoth ([index, value] (TidewellAudioProcessor& p)
                              { p.getParameters()[index]->setValue (value); });
                break;
            }
            case 1:
                // The play heads are left as they are, so a new state may have to take over in
                // mid-song.
                pair.loadStateEverywhere (randomState (random));
                break;
            case 2:
                bpm = random.nextBool() ? 40.0 + 200.0 * random.nextDouble() : exactGridTempo (rate, 12);
                ppq = 1.0 + 32.0 * random.nextDouble();
                pair.forBothHeads ([bpm, ppq] (FakePlayHead& head) { head.play (bpm, ppq); });
                break;
            case 3:
                // Kept in ppq, so that a later case 4 starts from where the transport was stopped.
                ppq = random.nextDouble() * 16.0;
                pair.forBothHeads ([ppq] (FakePlayHead& head) { head.stop (ppq); });
                break;
            case 4:
                // ppq does not follow the running head. After a stop this resumes at the stop
                // position; while playing it jumps to the position last set in this loop.
                pair.forBothHeads ([bpm, ppq] (FakePlayHead& head) { head.play (bpm, ppq); });
                break;
            case 5: // a loop back by a bar
                pair.forBothHeads (
                    [] (FakePlayHead& head) {
                        // Moves each head from where it stands now and leaves ppq alone. The lower
                        // limit of 0.5 keeps the next block after the song start.
                        head.info.setPpqPosition (juce::jmax (0.5, head.info.getPpqPosition().orFallback (0.0) - 4.0));
                    });
                break;
            default:
                break;
            }
        }
    }

    audioCvEnabled = audioCvWasEnabled;
}

TEST (RunEquivalence, ALoopByABarInsideOneWindowMovesTheStepInBoth)
{
    // Back by a bar the phase and the window stay as they were: only the jump
    // tells the lane that the song position, and so the step, has moved.
    LanePair pair;
    pair.setSampleRate (48000.0);
    pair.setParameter (T::type, 0.5f); // steps
    // Six steps are not a divisor of the bar's four quarter notes, so a jump by a bar changes the
    // step; with four steps it would land on the same one.
    pair.fastLane.forBothVoices ([] (auto& voice) { voice.setNumSteps (6); });
    pair.referenceLane.forBothVoices ([] (auto& voice) { voice.setNumSteps (6); });
    const double bpm = 120.0;
    double ppq = 9.1;
    // Gives both lanes a last position, against which the start of the next block is a jump.
    ASSERT_TRUE (pair.runBlock (512, ppq, bpm / 60.0 / 48000.0, bpm, 4.0));
    const int stepBefore = pair.referenceLane.stepEngine->getCurrentStep();
    // The first block has moved ppq to about 9.12, so this gives 5.12: with quarter-note steps,
    // step 9 mod 6 = 3 becomes step 5.
    ppq -= 4.0;
    ASSERT_TRUE (pair.runBlock (512, ppq, bpm / 60.0 / 48000.0, bpm, 4.0));
    // runBlock shows only that the two sides agree; this makes sure they did not agree by both
    // staying on the old step.
    EXPECT_NE (pair.referenceLane.stepEngine->getCurrentStep(), stepBefore);
}
