#include "AllocationCounter.h"
#include "MidiOutputEngine.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

// The audio thread's part of the engine allocates nothing, ticks included, for
// every kind of message: control changes (one with an LSB), RPN, 14-bit NRPN
// and system-exclusive templates, to the device and to the host.
namespace
{
struct Ticked
{
    long allocations = 0;
    int hostMessages = 0;
};

/** Ticks the engine for 20 blocks to a device, then 20 to the host, with
    every slot active and its value changing, and counts the allocations. */
template <typename Setup> Ticked tickEveryKind (Setup&& setupSlots)
{
    auto journal = std::make_shared<MidiDeviceJournal>();
    journal->blocks.reserve (100);
    journal->copyMessages = false;
    MidiOutputEngine engine { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                           juce::StringArray { "Synth A" }, journal) };
    engine.getDeviceNames();
    engine.setMessageRate (441);

    for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
    {
        engine.setSlotActive (1.0f, slot);
        engine.setSlotController (slot + 1, slot);
        engine.setSlotSysExTemplate ("f0 41 10 #t 40 00 7f xx ## f7", slot);
    }

    setupSlots (engine);

    juce::MidiBuffer host;
    host.ensureSize (1 << 16);
    Ticked ticked;

    for (int destination : { 0, 1 }) // the device, then the host
    {
        engine.selectDevice (destination);

        for (int block = 0; block < 20; ++block)
        {
            const long before = allocationsOnThisThread();

            for (int i = 0; i < 512; ++i)
            {
                for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
                    engine.setSlotValue ((float) ((block * 512 + i) % 1000) / 1000.0f, slot);

                engine.generateMessages (i, host);
            }

            engine.sendPendingMessages (1000.0);
            ticked.allocations += allocationsOnThisThread() - before;

            journal->blocks.clear();
            ticked.hostMessages += host.getNumEvents();
            host.clear();
        }
    }

    return ticked;
}
} // namespace

TEST (MidiOutputEngineRealtime, GeneratingAndSendingDoNotAllocate)
{
    const auto controlAndSysEx = tickEveryKind (
        [] (MidiOutputEngine& engine)
        {
            engine.setSlotLsbController (33, 1);
            engine.setSlotType (MidiOutputSlot::systemExclusive, 2);
            engine.setSlotType (MidiOutputSlot::systemExclusive, 3);
        });

    EXPECT_EQ (controlAndSysEx.allocations, 0);
    EXPECT_GT (controlAndSysEx.hostMessages, 100);

    // RPN and NRPN, each with a 7-bit and a 14-bit value (a range above 127).
    const auto parameterChanges = tickEveryKind (
        [] (MidiOutputEngine& engine)
        {
            engine.setSlotType (MidiOutputSlot::rpn, 0);
            engine.setSlotType (MidiOutputSlot::rpn, 1);
            engine.setSlotType (MidiOutputSlot::nrpn, 2);
            engine.setSlotType (MidiOutputSlot::nrpn, 3);
            engine.setSlotController (300, 1);
            engine.setSlotController (16383, 3);
            engine.setSlotMaxValue (16383, 1);
            engine.setSlotMaxValue (16383, 3);
        });

    EXPECT_EQ (parameterChanges.allocations, 0);
    EXPECT_GT (parameterChanges.hostMessages, 400);
}

TEST (MidiOutputEngineRealtime, CounterSeesFrameworkAllocations)
{
    const long before = allocationsOnThisThread();
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 0);
    EXPECT_GT (allocationsOnThisThread(), before);
}
