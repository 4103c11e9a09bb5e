#include "../ProcessorTestHost.h"
#include "AllocationCounter.h"

// The framework's VST 2.4 wrapper hands a block's MIDI to the host through
// this list; it needs the interface types in the namespace it expects.
#define JUCE_VSTINTERFACE_H_INCLUDED 1
namespace Vst2
{
#include <pluginterfaces/fst/aeffectx.h>
}
#include <juce_audio_processors/format_types/juce_VSTMidiEventList.h>

#include <gtest/gtest.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int warmUpBlocks = 50, countedBlocks = 400; // about two seconds

struct OutputType
{
    const char* name;
    int slotType;
    int maxValue;
};

struct Counted
{
    long processBlock = 0;
    long eventList = 0;
    long messages = 0;
};

/** Plays all four lanes to the host with every slot of one type and copies
    each block's MIDI into the wrapper's event list, as the wrapper does after
    every block; counts the allocations of each part once both have settled. */
Counted countForOutputType (const OutputType& type)
{
    auto owned = createTestProcessor();
    auto& processor = *owned;
    ProcessorTestHost host (processor, sampleRate, blockSize);
    auto& midi = *processor.midiOutput;

    if (type.slotType == CoreAudio::MidiOutputSlot::systemExclusive)
        processor.setOutputMode (CoreAudio::MidiOutputEngine::midiSysEx);

    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
    {
        processor.laneParameters[(size_t) lane][LaneParameterTable::active]->setBoolValueNotifying (true);
        midi.setSlotType (type.slotType, lane);
        midi.setSlotController (10 + lane, lane);
        midi.setSlotMaxValue (type.maxValue, lane);
        midi.setSlotSysExTemplate ("f0 41 10 #t 40 00 7f xx ## f7", lane);
    }

    processor.selectMidiDevice (midi.getDeviceNames().size()); // MIDI TO HOST
    host.playHead.play (120.0, 1.0);

    juce::VSTMidiEventList events;
    Counted counted;

    for (int block = 0; block < warmUpBlocks + countedBlocks; ++block)
    {
        const bool counting = block >= warmUpBlocks;
        host.midi.clear();

        long before = allocationsOnThisThread();
        host.runBlock (blockSize);
        if (counting)
            counted.processBlock += allocationsOnThisThread() - before;

        before = allocationsOnThisThread();
        events.ensureSize (host.midi.getNumEvents());
        events.clear();
        for (const auto metadata : host.midi)
            events.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);
        if (counting)
        {
            counted.eventList += allocationsOnThisThread() - before;
            counted.messages += host.midi.getNumEvents();
        }
    }

    return counted;
}
} // namespace

// Our part allocates nothing for any output type. The framework's event list
// keeps its events between blocks, but copies every system-exclusive message
// into a new block of its own (and frees the one before): one allocation per
// message sent to the host, outside the plug-in's code.
TEST (OutputTypeAllocation, OnlySystemExclusiveAllocatesAndOnlyInTheFrameworksEventList)
{
    using Slot = CoreAudio::MidiOutputSlot;
    const OutputType types[] = { { "CC", Slot::controlChange, 127 },
                                 { "RPN", Slot::rpn, 127 },
                                 { "NRPN 14-bit", Slot::nrpn, 16383 },
                                 { "SysEx", Slot::systemExclusive, 127 } };

    for (const auto& type : types)
    {
        const auto counted = countForOutputType (type);
        std::cout << "[ allocations ] " << type.name << ": " << counted.messages << " messages, processBlock "
                  << counted.processBlock << ", framework event list " << counted.eventList << std::endl;

        EXPECT_GT (counted.messages, 200) << type.name;
        EXPECT_EQ (counted.processBlock, 0) << type.name;

        if (type.slotType == Slot::systemExclusive)
            EXPECT_EQ (counted.eventList, counted.messages) << type.name;
        else
            EXPECT_EQ (counted.eventList, 0) << type.name;
    }
}
