/*
 * Runs whole audio blocks through the processor and checks what leaves it: MIDI to the host,
 * messages to a recording device, lane values added to audio buses, and the steps the lanes stand
 * on afterwards. The fixture gives each test a new processor and test host; the test sets
 * parameters and a play head position, then runs blocks. The host's MIDI buffer carries input in
 * and output out, so it is cleared or refilled before a block. The audio CV switch lives outside
 * the fixture, so tests that need it set it themselves.
 */
#include "AudioCvSwitch.h"
#include "MidiBufferBytes.h"
#include "ProcessorTestHost.h"

#include <gtest/gtest.h>

#include <set>

using T = LaneParameterTable;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int samplesPerTick = 1500; // 48000 / 32 messages per second

struct ProcessBlock : public ::testing::Test
{
    // Members are built top to bottom and destroyed in reverse. The processor needs the journal at
    // construction, and the host has to go before the processor, because its destructor still
    // calls the processor to detach the play head.
    std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>();
    std::unique_ptr<TidewellAudioProcessor> processor = createTestProcessor ({ "synth" }, journal);
    ProcessorTestHost host { *processor, rate, blockSize };

    // The host is chosen by the index just past the device names: with "synth" alone at 0, that is
    // 1.
    void sendToHost() { processor->selectMidiDevice (processor->midiOutput->getDeviceNames().size()); }
    GenericParameter& param (int lane, int k) { return *processor->laneParameters[(size_t) lane][k]; }
    int currentStep (int lane) { return processor->lanes[(size_t) lane].curveEngine->getCurrentStep(); }

    // One block with one incoming event at the block's last sample.
    void blockWithEvent (const juce::MidiMessage& message, int position = blockSize - 1)
    {
        // The buffer still holds what the last block sent; left in, it would come back as input.
        host.midi.clear();
        // With the event on the last sample, a step read after the block is the step at the event
        // itself.
        host.midi.addEvent (message, position);
        host.runBlock (blockSize);
    }

    void runQuietBlocks (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            host.midi.clear();
            host.runBlock (blockSize);
        }
    }

    // Collects distinct values, so order and repeats do not matter. The buffer must hold
    // controller messages only.
    static std::set<int> controllerValues (const juce::MidiBuffer& midi)
    {
        std::set<int> values;
        for (const auto event : midi)
            values.insert (event.getMessage().getControllerValue());
        return values;
    }
};
} // namespace

TEST_F (ProcessBlock, DefaultInstanceSendsControllerOneToTheHost)
{
    // No destination chosen: a new instance sends to the host, also once
    // prepareToPlay has listed the devices.
    EXPECT_EQ (processor->midiOutput->getSelectedDeviceIndex(), 1);
    EXPECT_EQ (processor->midiOutput->getDeviceName(), "MIDI2HOST");
    host.playHead.play (120.0, 1.0);
    // 94 blocks are 48128 samples, which hold the ticks 0, 1500 and so on up to 48000: 33 in all,
    // the upper limit below.
    const auto sent = host.runBlocks (94, blockSize); // about one second

    ASSERT_GE (sent.getNumEvents(), 20);
    EXPECT_LE (sent.getNumEvents(), 33);
    int firstPosition = -1;
    for (const auto event : sent)
    {
        const auto message = event.getMessage();
        ASSERT_TRUE (message.isControllerOfType (1)) << eventsOf (sent)[0];
        EXPECT_EQ (message.getChannel(), 1);
        // The default curve, shaped to 0..+1, spans 0.25..0.703.
        EXPECT_GE (message.getControllerValue(), 31);
        // Values are cut, not rounded: 0.25 * 127 = 31.75 gives 31, and 0.703 * 127 = 89.28 gives
        // 89.
        EXPECT_LE (message.getControllerValue(), 89);
        if (firstPosition < 0)
            firstPosition = event.samplePosition;
        EXPECT_EQ ((event.samplePosition - firstPosition) % samplesPerTick, 0) << "only on message ticks";
    }
    EXPECT_EQ (firstPosition, 0) << "the first playing sample is a tick";
}

TEST_F (ProcessBlock, StoppedTransportFreezesOutputAndParksTheLanes)
{
    sendToHost();
    host.playHead.play (120.0, 1.0);
    runQuietBlocks (20);
    const int ringPosition = processor->outputHistory[0]->getWriteIndex();
    ASSERT_GT (ringPosition, 0);

    host.playHead.stop (13.0);
    // The test host moves the position only while playing, so all ten blocks see quarter note 13.
    const auto sent = host.runBlocks (10, blockSize);
    EXPECT_EQ (sent.getNumEvents(), 0);
    EXPECT_EQ (processor->outputHistory[0]->getWriteIndex(), ringPosition);

    // 8 steps of 1/4: quarter note 13 is step 13 mod 8, active lane or not.
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_EQ (currentStep (lane), 5) << lane;
}

TEST_F (ProcessBlock, BlocksStartingAtOrBeforeTheSongStartPlayAsStopped)
{
    sendToHost();
    for (double start : { 0.0, -1.0 })
    {
        // Sets the position anew, as a played block moves it on by 512 samples, about 0.021
        // quarter notes.
        host.playHead.play (120.0, start);
        host.midi.clear();
        host.runBlock (blockSize);
        EXPECT_EQ (host.midi.getNumEvents(), 0) << start;
        EXPECT_EQ (processor->outputHistory[0]->getWriteIndex(), 0) << start;
    }
}

TEST_F (ProcessBlock, IncomingEventsInsideTheBlockPassThrough)
{
    sendToHost();
    host.midi.clear();
    const auto note = juce::MidiMessage::noteOn (2, 64, (juce::uint8) 99);
    // Valid positions run from 0 to blockSize - 1, so the events at -1, 512 and 600 must vanish.
    for (int position : { -1, 0, 100, blockSize - 1, blockSize, 600 })
        host.midi.addEvent (note, position);
    // Shares sample 100 with a note added before it; events on one sample keep the order in which
    // they were added.
    host.midi.addEvent (juce::MidiMessage::controllerEvent (5, 7, 100), 100);
    host.runBlock (blockSize);

    // The low half of a status byte is the channel less one: 0x91 is a note-on for channel 2, 0xB4
    // a controller for channel 5. The play head was never started, so no lane message mixes in.
    const std::vector<MidiEventBytes> expected { { 0, { 0x91, 64, 99 } },
                                                 { 100, { 0x91, 64, 99 } },
                                                 { 100, { 0xB4, 7, 100 } },
                                                 { blockSize - 1, { 0x91, 64, 99 } } };
    EXPECT_EQ (eventsOf (host.midi), expected);
}

TEST_F (ProcessBlock, OnlyTheFirstHeldNoteRetriggers)
{
    param (0, T::retrig).setIntValueNotifying (3); // NOTE+Q: back to step 0 at the note
    param (0, T::freq).setValueNotifying (0.68f);  // 1/16: 6000 samples per step
    host.playHead.play (120.0, 1.0);

    runQuietBlocks (14);
    ASSERT_NE (currentStep (0), 0);

    blockWithEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    EXPECT_EQ (currentStep (0), 0) << "the first note retriggers";

    // 14 blocks are 7168 samples, more than the 6000 of one step, so the lane has left step 0 and
    // a further retrigger would show.
    runQuietBlocks (14);
    ASSERT_NE (currentStep (0), 0);
    blockWithEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100));
    EXPECT_NE (currentStep (0), 0) << "a second note while the first is held does nothing";

    // Released in a block of its own, well before the next note arrives on the last sample of the
    // following block.
    blockWithEvent (juce::MidiMessage::noteOff (1, 62), 0);
    blockWithEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100));
    EXPECT_NE (currentStep (0), 0) << "the second note's release does not release the first";

    blockWithEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 0), 0); // velocity 0: a release
    blockWithEvent (juce::MidiMessage::noteOn (1, 65, (juce::uint8) 100));
    EXPECT_EQ (currentStep (0), 0) << "after the first note's release the next one retriggers";
}

TEST_F (ProcessBlock, NotesWhileStoppedAlwaysRetrigger)
{
    host.playHead.stop (0.0);
    param (0, T::retrig).setIntValueNotifying (3);
    blockWithEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    // A note still held here would keep the next one from retriggering, as the test above shows.
    EXPECT_FALSE (processor->isInputNoteHeld()) << "the stopped transport lets the note go";
}

TEST_F (ProcessBlock, TypeSelectsTheVoice)
{
    sendToHost();
    param (0, T::freq).setValueNotifying (0.68f);
    host.playHead.play (120.0, 1.0);

    param (0, T::type).setIntValueNotifying (2); // STEPS: the default steps 0, 0.25, 0.5, 0.75
    // 200 blocks are 102400 samples, about 17 steps of 6000, so all four values come up. 0.25 *
    // 127 = 31.75 is cut to 31, 0.5 gives 63 and 0.75 gives 95.
    EXPECT_EQ (controllerValues (host.runBlocks (200, blockSize)), (std::set<int> { 0, 31, 63, 95 }));

    param (0, T::type).setIntValueNotifying (3); // SLOPES: values between the steps too
    EXPECT_GT (controllerValues (host.runBlocks (200, blockSize)).size(), 4u);

    param (0, T::type).setIntValueNotifying (1); // CURVES again
    for (int value : controllerValues (host.runBlocks (200, blockSize)))
    {
        EXPECT_GE (value, 31);
        EXPECT_LE (value, 89);
    }
}

TEST_F (ProcessBlock, AudioCvGoesOntoTheLanesOwnBuses)
{
    param (1, T::active).setBoolValueNotifying (true); // SEQ1 and SEQ2 on, SEQ3 and SEQ4 off
    audioCvEnabled = true;
    processor->setOutputMode (CoreAudio::MidiOutputEngine::audioCv);
    host.playHead.play (120.0, 1.0);

    host.buffer.setSize (host.buffer.getNumChannels(), blockSize);
    // A level other than 0 tells a lane value added to the signal from one that replaces it.
    for (int channel = 0; channel < host.buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (host.buffer.getWritePointer (channel), 0.25f, blockSize);
    host.midi.clear();
    host.runBlock (blockSize, true);
    // Switched off before the checks, as the switch is shared with the tests that run after this
    // one.
    audioCvEnabled = false;

    EXPECT_EQ (host.midi.getNumEvents(), 0) << "no MIDI in audio CV";
    // Bus 0 is the main output and each lane has the bus after its index: SEQ1 bus 1, SEQ2 bus 2.
    auto channelOf = [&] (int bus, int c)
    { return host.buffer.getReadPointer (host.firstChannelOfOutputBus (bus) + c); };
    for (int i = 0; i < blockSize; ++i)
    {
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ (channelOf (0, c)[i], 0.25f) << "the main output keeps the host's signal";
            EXPECT_EQ (channelOf (3, c)[i], 0.25f) << "an inactive lane's bus is left alone";
            EXPECT_EQ (channelOf (4, c)[i], 0.25f);
            EXPECT_GE (channelOf (2, c)[i] - 0.25f, 0.2499f) << "the lane's value is added";
            // The limits are the default curve's 0.25 to 0.703, widened a little for the rounding
            // when 0.25 is added and taken off again.
            EXPECT_LE (channelOf (2, c)[i] - 0.25f, 0.7032f);
            EXPECT_EQ (channelOf (2, c)[i], channelOf (1, 0)[i]) << "both lanes run the same defaults";
        }
    }
}

TEST_F (ProcessBlock, AudioCvModeWithoutTheSwitchProducesNothing)
{
    audioCvEnabled = false;
    processor->setOutputMode (CoreAudio::MidiOutputEngine::audioCv);
    host.playHead.play (120.0, 1.0);
    // Starting from silence, a single added value shows up as a magnitude above 0.
    host.buffer.clear();
    host.midi.clear();
    host.runBlock (blockSize, true);

    EXPECT_EQ (host.midi.getNumEvents(), 0);
    for (int channel = 0; channel < host.buffer.getNumChannels(); ++channel)
        EXPECT_EQ (host.buffer.getMagnitude (channel, 0, blockSize), 0.0f) << channel;
}

TEST_F (ProcessBlock, DeviceMessagesLeaveAtTheEndOfTheBlock)
{
    processor->selectMidiDevice (0); // "synth"
    ASSERT_TRUE (processor->midiOutput->hasOpenDevice());
    host.playHead.play (120.0, 1.0);

    // Read on both sides of the block, so the device's time stamp has to be taken while the block
    // runs.
    const double before = juce::Time::getMillisecondCounter();
    blockWithEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    const double after = juce::Time::getMillisecondCounter();

    EXPECT_EQ (eventsOf (host.midi), (std::vector<MidiEventBytes> { { 3, { 0x90, 60, 100 } } }))
        << "only the passed-through note goes back to the host";
    ASSERT_EQ (journal->blocks.size(), 1u);
    const auto& block = journal->blocks[0];
    EXPECT_EQ (block.device, "synth");
    EXPECT_EQ (block.sampleRate, rate);
    EXPECT_GE (block.millisecondCounter, before);
    EXPECT_LE (block.millisecondCounter, after);
    // 512 samples hold one tick, the one at sample 0; the next is due at 1500.
    ASSERT_EQ (block.messages.getNumEvents(), 1);
    EXPECT_TRUE ((*block.messages.begin()).getMessage().isControllerOfType (1));

    // An empty block still hands the device its buffer and empties the host's.
    host.midi.clear();
    // Position 0 already lies outside a block of no samples, so this event must not come through.
    host.midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    host.runBlock (0);
    EXPECT_EQ (journal->blocks.size(), 2u);
    EXPECT_TRUE (host.midi.isEmpty());
}
