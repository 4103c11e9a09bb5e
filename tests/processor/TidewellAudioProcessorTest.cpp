/*
 * Checks the processor from construction to destruction: its defaults, the order of parameters and
 * buses, the hand-over of the sample rate, the locking against a running block, the closing of
 * devices and the hosted mode. Each test that needs a processor builds its own with
 * createTestProcessor; where device traffic matters, it also passes device names and a shared
 * journal to compare afterwards. A device can be picked by index only once the list has been
 * fetched, so the tests that open one call refreshDeviceList first. audioCvEnabled is global and
 * outlives a processor, so the tests that depend on it set it themselves.
 */
#include "AudioCvSwitch.h"
#include "ProcessorTestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

using T = LaneParameterTable;

TEST (TidewellAudioProcessor, NewInstanceDefaults)
{
    auto journal = std::make_shared<MidiDeviceJournal>();
    auto processor = createTestProcessor ({ "synth" }, journal);
    auto& midi = *processor->midiOutput;
    EXPECT_EQ (journal->listFetches, 0) << "devices are listed by prepareToPlay, not by construction";

    EXPECT_TRUE (processor->lanes[0].active);
    EXPECT_TRUE (midi.isSlotActive (0));
    EXPECT_EQ (midi.getSlotController (0), 1);
    // Only the first lane starts switched on. The flag on the lane and the one on its MIDI slot
    // are checked as a pair, since they are stored apart and have to agree.
    for (int lane = 1; lane < 4; ++lane)
    {
        EXPECT_FALSE (processor->lanes[(size_t) lane].active) << lane;
        EXPECT_FALSE (midi.isSlotActive (lane)) << lane;
        EXPECT_EQ (midi.getSlotController (lane), 2) << lane;
    }
    EXPECT_EQ (midi.getOutputMode(), CoreAudio::MidiOutputEngine::midiCc);
    EXPECT_TRUE (midi.isSendingToHost()) << "a new instance is heard without opening its window";
    EXPECT_FALSE (midi.hasOpenDevice());
    EXPECT_EQ (midi.getMessageRate(), 32);
    EXPECT_EQ (processor->numVisiblePanels, 3);
    EXPECT_FALSE (processor->stateJustLoaded);
    EXPECT_FALSE (processor->hostedMode);
    EXPECT_EQ (processor->currentSampleRate, 44100.0);
    ASSERT_NE (processor->uiScaleParameter, nullptr);
    EXPECT_EQ (processor->uiScaleParameter->getId(), "HvUIScale");
    EXPECT_EQ (processor->extWindowParameter->getId(), "HvExtWindow");
}

TEST (TidewellAudioProcessor, LanesStartAsTheParameterDefaultsSay)
{
    auto processor = createTestProcessor();

    for (auto& lane : processor->lanes)
    {
        // The casts to the base class give the braced list one element type, which the loop needs
        // to deduce it. Both engines of a lane must start with the same step settings.
        for (const CoreAudio::StepSequencer* voice :
             { (CoreAudio::StepSequencer*) lane.curveEngine.get(), (CoreAudio::StepSequencer*) lane.stepEngine.get() })
        {
            EXPECT_EQ (voice->getNumSteps(), 8);
            EXPECT_EQ (voice->getStepsPerCycle(), 4) << "1/4 splits a whole-note cycle in four";
            EXPECT_EQ (voice->getClock().getSyncMode(), 1);
        }
        EXPECT_EQ (lane.shaper->getPolarity(), CoreAudio::OutputShaper::positiveOnly);
        EXPECT_EQ (lane.shaper->getGain(), 0.0f);
        EXPECT_EQ (lane.slew->getRate(), 1.0);
        // Compares addresses, not contents: the lane must point at the step engine's own values,
        // so that a write through lane.stepValues reaches the engine without a copy.
        EXPECT_EQ (lane.stepValues, &lane.stepEngine->getStepValues());

        // The default curve: every step falls from 0.40625 to -0.5.
        const auto* table = lane.curve->getTable();
        // Each step owns 256 table entries, so step 3 is read at 768, its first, and at 1023, its
        // last. The 128 steps make one segment each with two points, which gives the 256 points
        // below.
        for (int step = 0; step < 128; ++step)
        {
            EXPECT_DOUBLE_EQ (table[step * 256].load(), 0.40625) << step;
            EXPECT_DOUBLE_EQ (table[step * 256 + 255].load(), -0.5) << step;
        }
        EXPECT_EQ (lane.curve->getNumPoints(), 256);
        EXPECT_EQ (lane.curve->getNumSegments(), 128);
    }
}

TEST (TidewellAudioProcessor, SeventyFourParametersInHostOrder)
{
    auto processor = createTestProcessor();
    const auto& parameters = processor->getParameters();
    // Asserted, not just expected, because the lines below use indices up to 73: four lanes of 18
    // parameters fill 0 to 71, and the two global ones follow.
    ASSERT_EQ (parameters.size(), 74);

    const char* suffixes[] = { ":Type",   ":Freq",     ":RatioNum",  ":RatioDenum", ":FreqMode",  ":Swing",
                               ":Offset", ":NumSteps", ":Direction", ":Retrig",     ":Gain",      ":GainOutMode",
                               ":Active", ":Hzoom",    ":Vzoom",     ":SnapGridH",  ":SnapGridV", ":Slew" };
    for (int lane = 0; lane < 4; ++lane)
    {
        // The index is lane * 18 + h: lane 2 with h 5 is parameter 41, named "SEQ3:Swing". The
        // lane table has an order of its own, so tableIndexForHostOrder translates h, and the
        // pointer comparison proves that both orders lead to the same object.
        for (int h = 0; h < 18; ++h)
        {
            auto* p = parameters[lane * 18 + h];
            EXPECT_EQ (p->getName (100), "SEQ" + juce::String (lane + 1) + suffixes[h]);
            EXPECT_EQ (p->getParameterIndex(), lane * 18 + h);
            const int k = LaneParameterLayout::tableIndexForHostOrder (h);
            EXPECT_EQ (processor->laneParameters[(size_t) lane][k], p) << "table entry " << k;
        }
    }
    EXPECT_EQ (parameters[72]->getName (100), "HvUIScale");
    EXPECT_EQ (parameters[73]->getName (100), "HvExtWindow");
    EXPECT_EQ (parameters[72], processor->uiScaleParameter);
    EXPECT_EQ (parameters[73], processor->extWindowParameter);
}

TEST (TidewellAudioProcessor, EveryNewInstanceReadsTheAudioCvSwitch)
{
    // Set to true beforehand, so that the false found afterwards can only come from constructing
    // the processor.
    audioCvEnabled = true;
    auto processor = createTestProcessor();
    EXPECT_FALSE (audioCvEnabled) << "the settings file allows no audio CV yet";
}

TEST (TidewellAudioProcessor, FixedAnswers)
{
    auto processor = createTestProcessor();
    EXPECT_EQ (processor->getName(), "Tidewell");
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_TRUE (processor->producesMidi());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor->getNumPrograms(), 1);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    // There is a single program, so choosing another index or renaming it must leave no trace.
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (processor->getProgramName (0), "");
    processor->changeProgramName (0, "x");
    EXPECT_EQ (processor->getProgramName (0), "");
    // Without an editor factory (the module's entry point gives one) there is no window.
    EXPECT_FALSE (processor->hasEditor());
    EXPECT_EQ (processor->createEditor(), nullptr);
}

TEST (TidewellAudioProcessor, Buses)
{
    EXPECT_EQ (getOutputBusName (0), "Main Output");
    EXPECT_EQ (getOutputBusName (1), "SEQ1 Output");
    EXPECT_EQ (getOutputBusName (4), "SEQ4 Output");
    // Indices on either side of 0 to 4 still get a name, built from the index itself.
    EXPECT_EQ (getOutputBusName (5), "Unused #5");
    EXPECT_EQ (getOutputBusName (-1), "Unused #-1");

    auto processor = createTestProcessor();
    ASSERT_EQ (processor->getBusCount (true), 1);
    ASSERT_EQ (processor->getBusCount (false), 5);
    EXPECT_EQ (processor->getBus (true, 0)->getName(), "Input");
    // The input starts disabled but has a stereo default layout, and of the outputs only bus 0
    // starts enabled.
    EXPECT_FALSE (processor->getBus (true, 0)->isEnabled());
    EXPECT_EQ (processor->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    for (int bus = 0; bus < 5; ++bus)
    {
        auto* b = processor->getBus (false, bus);
        EXPECT_EQ (b->getName(), getOutputBusName (bus));
        EXPECT_EQ (b->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_EQ (b->isEnabled(), bus == 0);
    }
}

TEST (TidewellAudioProcessor, SupportedLayouts)
{
    auto processor = createTestProcessor();
    // Builds one input and five outputs. The four lane buses stay stereo, so a verdict depends
    // only on the input and the main output. These must match, and matching is not enough: 5.1 on
    // both sides is refused.
    auto layout = [] (juce::AudioChannelSet in, juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        for (int i = 0; i < 4; ++i)
            l.outputBuses.add (juce::AudioChannelSet::stereo());
        return l;
    };
    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (processor->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_TRUE (processor->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_FALSE (processor->checkBusesLayoutSupported (layout (Set::disabled(), Set::stereo())));
    EXPECT_FALSE (processor->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor->checkBusesLayoutSupported (layout (Set::create5point1(), Set::create5point1())));
}

TEST (TidewellAudioProcessor, PrepareToPlayPassesTheRateOn)
{
    auto processor = createTestProcessor();
    // Set before prepareToPlay, so the slew rate expected below, 1 / 96000, shows that the lane's
    // slew was worked out again for the new sample rate.
    processor->laneParameters[2][T::slew]->setValueNotifying (1.0f);

    processor->prepareToPlay (96000.0, 512);
    EXPECT_EQ (processor->currentSampleRate, 96000.0);
    EXPECT_EQ (processor->midiOutput->getSampleRate(), 96000.0);
    // The default of 32 messages a second gives 96000 / 32 = 3000 samples per message.
    EXPECT_EQ (processor->midiOutput->getSamplesPerMessage(), 3000);
    EXPECT_FLOAT_EQ (processor->outputHistory[3]->getSamplesPerPoint(), 400.0f);
    EXPECT_NEAR (processor->lanes[2].slew->getRate(), 1.0 / 96000.0, 1e-9);
    EXPECT_EQ (processor->getLatencySamples(), 0);

    // A host that reports no usable rate leaves the last one in force.
    for (double bad :
         { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        // The message interval is checked as well as the rate, because it is derived from it: a
        // rate of 0 let through would show up there too.
        processor->prepareToPlay (bad, 512);
        EXPECT_EQ (processor->currentSampleRate, 96000.0) << bad;
        EXPECT_EQ (processor->midiOutput->getSamplesPerMessage(), 3000) << bad;
    }
}

TEST (TidewellAudioProcessor, OutputChangesWaitForTheRunningBlock)
{
    auto processor = createTestProcessor ({ "synth" });
    // prepareToPlay is not called here, so the list is fetched by hand. With an empty list, index
    // 0 would mean the host instead of "synth".
    processor->midiOutput->refreshDeviceList();
    std::atomic<bool> selected { false };
    std::thread messageThread;

    {
        // Stands for a block in progress: the wrapper holds the same lock.
        const TidewellAudioProcessor::ScopedAudioBlockLock block (*processor);
        messageThread = std::thread (
            [&]
            {
                processor->selectMidiDevice (0);
                processor->setOutputMode (CoreAudio::MidiOutputEngine::audioCv);
                selected = true;
            });
        // Gives the other thread time to reach the lock. If it starts late, selected is still
        // false, so a busy machine cannot make the check fail.
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        EXPECT_FALSE (selected) << "no device change while a block runs";
    }

    // Joined only after the scope above has released the lock. Joining inside it would hang, as
    // the thread needs that lock to finish.
    messageThread.join();
    EXPECT_TRUE (selected);
    EXPECT_FALSE (processor->midiOutput->hasOpenDevice()) << "AUDIO CV closed the device again";

    // The lock is recursive: the state loader may call these while holding it.
    const TidewellAudioProcessor::ScopedAudioBlockLock loader (*processor);
    processor->setOutputMode (CoreAudio::MidiOutputEngine::midiCc);
    processor->selectMidiDevice (0);
    EXPECT_TRUE (processor->midiOutput->hasOpenDevice());
    processor->closeMidiDevice();
    EXPECT_FALSE (processor->midiOutput->hasOpenDevice());
}

TEST (TidewellAudioProcessor, DestructionClosesTheDevice)
{
    auto journal = std::make_shared<MidiDeviceJournal>();
    auto processor = createTestProcessor ({ "synth" }, journal);
    processor->midiOutput->refreshDeviceList();
    processor->selectMidiDevice (0);
    // Drops what opening the device logged, so that the comparison below sees only the calls made
    // by destruction.
    journal->calls.clear();

    processor.reset();
    // The test's own shared pointer keeps the journal alive after the processor is gone. Comparing
    // the whole vector fixes the order and rules out further calls.
    EXPECT_EQ (journal->calls, (std::vector<juce::String> { "clear synth", "stop synth", "delete synth" }));
}

TEST (TidewellAudioProcessor, HostedModeAlwaysSendsAudioCvAndNoMidi)
{
    auto journal = std::make_shared<MidiDeviceJournal>();
    auto processor = createTestProcessor ({ "synth" }, journal);
    // Set before the test host is built, so that the host's work on the processor already runs in
    // hosted mode.
    processor->hostedMode = true;
    ProcessorTestHost host (*processor, 48000.0, 256);
    EXPECT_EQ (journal->listFetches, 0) << "no device list inside the sibling host";

    // With the global switch off, the signal found on bus 1 must be due to hosted mode alone.
    audioCvEnabled = false;
    processor->selectMidiDevice (0); // an empty list: the host
    host.playHead.play (120.0, 2.0);
    // Emptied first, so that an event found afterwards was added by this block.
    host.midi.clear();
    host.runBlock (256);

    EXPECT_TRUE (host.midi.isEmpty());
    // Bus 0 is the main output, so lane n sits on bus n + 1. Only the first lane is active in a
    // new instance, hence a signal on bus 1 and exact silence on bus 2.
    EXPECT_GT (host.buffer.getMagnitude (host.firstChannelOfOutputBus (1), 0, 256), 0.2f);
    EXPECT_EQ (host.buffer.getMagnitude (host.firstChannelOfOutputBus (2), 0, 256), 0.0f) << "SEQ2 is off";
}
