#include "../ProcessorTestHost.h"
#include "AllocationCounter.h" // the engine tests' counter: every malloc, calloc, realloc and new
#include "AudioCvSwitch.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 4000; // about 43 seconds of audio

// All four lanes on, each with another voice and another clock, so that every
// per-sample path runs: curves, steps, slopes, sync, ratio, free, swing, slew.
void activateAllLanes (TidewellAudioProcessor& p)
{
    using T = LaneParameterTable;
    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
    {
        const auto& table = p.laneParameters[(size_t) lane];
        table[T::active]->setBoolValueNotifying (true);
        table[T::type]->setIntValueNotifying (1 + lane % 3);
        table[T::freqMode]->setIntValueNotifying (1 + lane % 3);
        table[T::freq]->setValueNotifying (0.6f);
        table[T::ratioNum]->setRangedValueNotifying (3.0f);
        table[T::swing]->setRangedValueNotifying (0.2f);
        table[T::slew]->setValueNotifying (0.3f);
        table[T::gain]->setRangedValueNotifying (0.1f);
    }

    // One 14-bit pair, so that both control-change forms are sent.
    p.midiOutput->setSlotLsbController (33, 1);
}

// Runs the blocks with the transport playing, a note now and then, and one
// stop in the middle; returns the allocations made by processBlock.
long countAllocations (ProcessorTestHost& host)
{
    host.playHead.play (120.0, 1.0);
    const long before = allocationsOnThisThread();

    for (int block = 0; block < numBlocks; ++block)
    {
        host.midi.clear();

        if (block % 50 == 0)
            host.midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
        if (block % 50 == 25)
            host.midi.addEvent (juce::MidiMessage::noteOff (1, 60), 3);
        if (block == numBlocks / 2)
            host.playHead.stop (200.0);
        if (block == numBlocks / 2 + 10)
            host.playHead.play (120.0, 200.0);

        host.runBlock (blockSize);
    }

    return allocationsOnThisThread() - before;
}
} // namespace

TEST (ProcessBlockAllocation, MidiToTheHostAllocatesNothing)
{
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);
    activateAllLanes (processor);
    processor.selectMidiDevice (processor.midiOutput->getDeviceNames().size()); // MIDI TO HOST

    EXPECT_EQ (countAllocations (host), 0);

    // The count is only worth something if MIDI really went out.
    host.midi.clear();
    int sent = 0;
    for (int block = 0; block < 100; ++block)
    {
        host.midi.clear();
        host.runBlock (blockSize);
        sent += host.midi.getNumEvents();
    }
    EXPECT_GT (sent, 100);
}

TEST (ProcessBlockAllocation, RpnAndNrpnToTheHostAllocateNothing)
{
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);
    activateAllLanes (processor);

    // A 7-bit and a 14-bit form of each.
    auto& midi = *processor.midiOutput;
    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
    {
        midi.setSlotType (lane < 2 ? CoreAudio::MidiOutputSlot::rpn : CoreAudio::MidiOutputSlot::nrpn, lane);
        midi.setSlotMaxValue (lane % 2 == 0 ? 127 : 16383, lane);
    }
    processor.selectMidiDevice (midi.getDeviceNames().size()); // MIDI TO HOST

    EXPECT_EQ (countAllocations (host), 0);
}

TEST (ProcessBlockAllocation, AudioCvAllocatesNothing)
{
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);
    activateAllLanes (processor);
    audioCvEnabled = true;
    processor.setOutputMode (CoreAudio::MidiOutputEngine::audioCv);

    EXPECT_EQ (countAllocations (host), 0);

    const auto* seq1 = host.buffer.getReadPointer (host.firstChannelOfOutputBus (1));
    bool anyLevel = false;
    for (int i = 0; i < host.buffer.getNumSamples(); ++i)
        anyLevel = anyLevel || seq1[i] != 0.0f;
    EXPECT_TRUE (anyLevel) << "the CV bus carries the lane";
    audioCvEnabled = false;
}

TEST (ProcessBlockAllocation, TheCounterSeesTheFrameworksBuffersGrow)
{
    juce::MidiBuffer small;
    const long before = allocationsOnThisThread();
    for (int i = 0; i < 100; ++i)
        small.addEvent (juce::MidiMessage::controllerEvent (1, 1, i), i);
    EXPECT_GT (allocationsOnThisThread() - before, 0);
}
