#include "AllocationCounter.h"
#include "MidiOutputEngine.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

using namespace CoreAudio;

// The audio thread's part of the engine allocates nothing, ticks included, for
// control changes and system-exclusive templates (RPN and NRPN go through the
// framework's generator, which builds a buffer of its own).
TEST (MidiOutputEngineRealtime, GeneratingAndSendingDoNotAllocate)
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

    engine.setSlotLsbController (33, 1);
    engine.setSlotType (MidiOutputSlot::systemExclusive, 2);
    engine.setSlotType (MidiOutputSlot::systemExclusive, 3);

    juce::MidiBuffer host;
    host.ensureSize (1 << 16);
    long used = 0;
    int hostMessages = 0;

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
            used += allocationsOnThisThread() - before;

            journal->blocks.clear();
            hostMessages += host.getNumEvents();
            host.clear();
        }
    }

    EXPECT_EQ (used, 0);
    EXPECT_GT (hostMessages, 100);
}

TEST (MidiOutputEngineRealtime, CounterSeesFrameworkAllocations)
{
    const long before = allocationsOnThisThread();
    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 0);
    EXPECT_GT (allocationsOnThisThread(), before);
}
