/*
 * Runs one engine from three threads for at least 1.5 seconds and checks that each message it
 * emits is whole. The audio thread renders blocks and counts messages from two outlets: the host
 * buffer and the journal that the recording devices write to. Two more threads run the same random
 * setter loop, and only one of them takes the branch that selects devices under the lock. Results
 * gather in atomic counters, which are compared after all three threads have joined.
 */
#include "MidiBufferBytes.h"
#include "MidiOutputEngine.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

using namespace CoreAudio;

namespace
{
// The two templates the message thread and the state loader alternate; every
// system-exclusive message must be one of them whole, with some value at "xx".
const char* const shortTemplate = "f0 41 10 xx f7";
const char* const longTemplate = "f0 7e 01 02 03 04 05 06 xx #s 11 ## f7";

// In the shapes, -1 marks the value byte at "xx". The long template has thirteen tokens but its
// shape twelve bytes: "#s" leaves none, and "##" is expected as 0x11.
bool isWholeSysEx (const std::vector<int>& bytes)
{
    const std::vector<int> shortShape = { 0xF0, 0x41, 0x10, -1, 0xF7 };
    const std::vector<int> longShape = { 0xF0, 0x7E, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, -1, 0x11, 0x11, 0xF7 };

    for (const auto* shape : { &shortShape, &longShape })
    {
        // Comparing sizes first keeps the index below within the shape.
        if (shape->size() != bytes.size())
            continue;

        bool same = true;

        // A value byte must stay below 0x80. F0 41 10 40 F7 matches the short shape, while F0 41
        // 10 40 11 11 F7, a blend of both templates, has seven bytes and matches neither.
        for (size_t i = 0; i < bytes.size(); ++i)
            same = same && ((*shape)[i] == bytes[i] || ((*shape)[i] == -1 && bytes[i] < 0x80));

        if (same)
            return true;
    }

    return false;
}

/** Counts messages that a receiver would misread. */
int countBrokenMessages (const juce::MidiBuffer& buffer)
{
    int broken = 0;

    for (const auto& event : eventsOf (buffer))
    {
        if (event.bytes.front() == 0xF0)
        {
            broken += isWholeSysEx (event.bytes) ? 0 : 1;
            continue;
        }

        // The mask drops the channel, so B3 07 40 passes, while 90 3C 40 counts as broken because
        // only control changes are expected besides system-exclusive messages.
        const bool wellFormed = event.bytes.size() == 3 && (event.bytes[0] & 0xF0) == 0xB0 && event.bytes[1] < 0x80 &&
                                event.bytes[2] < 0x80;
        broken += wellFormed ? 0 : 1;
    }

    return broken;
}
} // namespace

// One thread plays blocks as a processor does (inside its callback lock);
// two others change every setting meanwhile, device changes inside the lock.
TEST (MidiOutputEngineStress, SettingsChangeWhileMessagesAreGenerated)
{
    // Shared with the factory, so the test can still read it once the engine owns that factory.
    auto journal = std::make_shared<MidiDeviceJournal>();
    MidiOutputEngine engine { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                           juce::StringArray { "Synth A", "Synth B" }, journal) };
    engine.getDeviceNames();
    engine.selectDevice (2);
    engine.setMessageRate (4410);

    for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
    {
        engine.setSlotActive (1.0f, slot);
        engine.setSlotController (slot + 1, slot);
    }

    std::mutex callbackLock;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, broken { 0 }, messages { 0 };

    std::thread audio (
        [&]
        {
            juce::MidiBuffer host;
            float phase = 0.0f;

            while (! stop.load())
            {
                {
                    // Held until the journal is emptied, so no device selection falls inside a
                    // block. The other setters don't take this lock and therefore run alongside
                    // generateMessages.
                    const std::lock_guard<std::mutex> lock (callbackLock);

                    for (int i = 0; i < 256; ++i)
                    {
                        // Sweeps from -0.1 to just past 1 in about 1100 samples, a little over
                        // four blocks. With its offset slot 3 reaches about 1.15, so values beyond
                        // both ends of 0..1 occur.
                        phase = phase >= 1.0f ? -0.1f : phase + 0.001f;

                        for (int slot = 0; slot < MidiOutputEngine::numSlots; ++slot)
                            engine.setSlotValue (phase + 0.05f * (float) slot, slot);

                        engine.generateMessages (i, host);
                    }

                    engine.sendPendingMessages (1000.0 + blocks.load());

                    for (const auto& block : journal->blocks)
                    {
                        broken += countBrokenMessages (block.messages);
                        messages += block.messages.getNumEvents();
                    }

                    // Without clearing, the next block would count these messages again and the
                    // journal would grow throughout the run.
                    journal->blocks.clear();
                    journal->calls.clear();
                }

                broken += countBrokenMessages (host);
                messages += host.getNumEvents();
                host.clear();
                ++blocks;
            }
        });

    // Each thread has its own generator with a fixed seed, so its draws repeat from run to run
    // although the interleaving differs.
    auto changeSettings = [&] (unsigned seed, bool changesDevices)
    {
        std::mt19937 random (seed);
        // Both bounds are inclusive: pick (0, 11) has twelve outcomes, and 11 lands in the default
        // branch.
        auto pick = [&random] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };

        while (! stop.load())
        {
            const int slot = pick (0, 3);

            switch (pick (0, 11))
            {
            case 0:
                engine.setSlotSysExTemplate (pick (0, 1) ? shortTemplate : longTemplate, slot);
                break;
            case 1:
                // Reaches past the controller range 0..127 on both sides, yet no data byte of 0x80
                // or more may come out.
                engine.setSlotController (pick (-1, 300), slot);
                break;
            case 2:
                engine.setSlotLsbController (pick (-1, 127), slot);
                break;
            case 3:
                // Minimum and maximum are drawn independently, so the minimum may exceed the
                // maximum, and either may lie outside the 14-bit range 0..16383.
                engine.setSlotMinValue (pick (-100, 20000), slot);
                break;
            case 4:
                engine.setSlotMaxValue (pick (-100, 20000), slot);
                break;
            case 5:
                engine.setSlotType (pick (1, 5), slot);
                break;
            case 6:
                engine.setOutputMode (pick (0, 1));
                break;
            case 7:
                engine.setChannel (pick (0, 17));
                break;
            case 8:
                engine.setMessageRate (pick (-1, 44100));
                break;
            case 9:
                engine.setSlotName (juce::String (pick (0, 999)), slot);
                break;
            // The results don't matter; the calls read names and texts while another thread may be
            // replacing them.
            case 10:
                (void) engine.getSlotSysExText (slot);
                (void) engine.getSlotName (slot);
                (void) engine.getDeviceName();
                (void) engine.getSelectedDeviceIndex();
                break;
            default:
                if (changesDevices)
                {
                    const std::lock_guard<std::mutex> lock (callbackLock);

                    if (pick (0, 4) == 0)
                        engine.setOutputMode (MidiOutputEngine::audioCv);
                    else
                        engine.selectDevice (pick (-1, 2));
                }
                break;
            }
        }
    };

    std::thread messageThread (changeSettings, 1u, true);
    std::thread stateLoader (changeSettings, 2u, false);

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (1500);
    // Both conditions must be met, so a slow machine still completes 50 blocks.
    while (std::chrono::steady_clock::now() < end || blocks.load() < 50)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    // Must precede the joins, since every thread loops until it sees this flag.
    stop = true;
    audio.join();
    messageThread.join();
    stateLoader.join();

    EXPECT_EQ (broken.load(), 0);
    // Guards against a run that passes merely because nothing was sent.
    EXPECT_GT (messages.load(), 0);
}
