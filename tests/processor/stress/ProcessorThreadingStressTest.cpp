#include "../ProcessorTestHost.h"
#include "AudioCvSwitch.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace
{
// Three threads as in a host: the audio thread runs blocks inside the callback
// lock, an automation thread sets every parameter to random values, and a
// "message thread" changes the MIDI destination, the output mode and the slot
// settings. Under ThreadSanitizer any unprotected sharing is reported.
TEST (ProcessorThreading, AutomationAndOutputChangesWhileBlocksRun)
{
    auto journal = std::make_shared<MidiDeviceJournal>();
    TidewellAudioProcessor processor (
        std::make_unique<RecordingMidiOutputDeviceFactory> (juce::StringArray { "synth", "broken port" }, journal));
    ProcessorTestHost host (processor, 48000.0, 256);
    host.playHead.play (140.0, 1.0);

    std::atomic<bool> running { true };
    std::atomic<int> blocksRun { 0 };
    std::atomic<int> settingsRounds { 0 };

    std::thread audio (
        [&]
        {
            while (running)
            {
                host.midi.clear();
                host.midi.addEvent (juce::MidiMessage::noteOn (1, 60 + blocksRun % 3, (juce::uint8) 90), 5);
                host.runBlock (256);
                ++blocksRun;
            }
        });

    std::thread automation (
        [&]
        {
            std::mt19937 random (1);
            std::uniform_real_distribution<float> value (0.0f, 1.0f);
            const auto& parameters = processor.getParameters();

            while (running)
                for (auto* p : parameters)
                    p->setValueNotifyingHost (value (random));
        });

    std::thread settings (
        [&]
        {
            std::mt19937 random (2);
            int round = 0;

            while (running)
            {
                const int slot = round % 4;
                auto& midi = *processor.midiOutput;

                processor.selectMidiDevice (round % 4);    // synth, broken (fails), host, none
                processor.setOutputMode ((round / 4) % 3); // CC, SYSEX, AUDIO CV
                audioCvEnabled = (round % 2) == 0;
                midi.setSlotController ((int) (random() % 128), slot);
                midi.setSlotLsbController (round % 5 == 0 ? 33 : -1, slot);
                midi.setSlotMinValue ((int) (random() % 20), slot);
                midi.setSlotMaxValue (round % 3 == 0 ? 16383 : 127, slot);
                midi.setSlotType (1 + (int) (random() % 4), slot);
                midi.setSlotSysExTemplate (round % 2 == 0 ? "f0 43 #t 10 xx ## f7" : "f0 7e -- xx f7", slot);
                midi.setSlotName ("LANE " + juce::String (round), slot);
                midi.setChannel (1 + round % 16);
                midi.setMessageRate (7 + round % 500);
                processor.lanes[(size_t) slot].curve->renderSegments (2 * (round % 128), 2 * (round % 128) + 2);

                if (round % 16 == 0)
                    processor.closeMidiDevice();

                // What a state load does: the whole output and a lane rewritten in
                // one go while no block runs (the lock is recursive).
                if (round % 32 == 0)
                {
                    const TidewellAudioProcessor::ScopedAudioBlockLock loading (processor);
                    processor.selectMidiDevice (2);
                    processor.setOutputMode (0);
                    auto& lane = processor.lanes[(size_t) slot];
                    for (auto& step : *lane.stepValues)
                        step.value = (double) (random() % 100) / 100.0;
                    lane.curve->renderAll();
                }

                ++round;
                ++settingsRounds;
                std::this_thread::yield();
            }
        });

    // Long enough for every combination of the settings to meet running blocks.
    const auto end = juce::Time::getMillisecondCounter() + 3000;
    while (juce::Time::getMillisecondCounter() < end)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));

    running = false;
    audio.join();
    automation.join();
    settings.join();
    audioCvEnabled = false;

    EXPECT_GT (blocksRun.load(), 10);
    EXPECT_GT (settingsRounds.load(), 10) << "the settings must have met running blocks";
}
} // namespace
