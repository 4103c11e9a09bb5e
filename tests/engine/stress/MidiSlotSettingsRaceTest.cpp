#include "MidiBufferBytes.h"
#include "MidiOutputEngine.h"
#include "RecordingMidiOutputDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace CoreAudio;

namespace
{
// Two 14-bit control changes over the same range, which the message thread
// swaps as the lane panel writes a new controller number in 14 bit.
struct Pair
{
    int controller, lsbController;
};
constexpr Pair pairA { 7, 39 }, pairB { 10, 42 };
constexpr int rangeMin = 100, rangeMax = 9000;
constexpr float lowX = 0.25f, highX = 0.75f;

int scaled (float x)
{
    return (int) ((float) (rangeMax - rangeMin) * x) + rangeMin;
}

void writeAsThePanelDoes (MidiOutputSlot& slot, const Pair& pair)
{
    slot.beginSettingsChange();
    slot.setController (pair.controller);
    slot.setLsbController (pair.lsbController);
    slot.setMinValue (rangeMin);
    slot.setMaxValue (rangeMax);
    slot.endSettingsChange();
}

// A tick's messages are either nothing, or one pair's MSB and LSB carrying a
// value the lane had; anything else mixes the old settings with the new.
bool isWholePairMessage (const std::vector<MidiEventBytes>& events)
{
    if (events.empty())
        return true;

    if (events.size() != 2)
        return false;

    const int msbController = events[0].bytes[1], lsbController = events[1].bytes[1];
    const bool knownPair = (msbController == pairA.controller && lsbController == pairA.lsbController) ||
                           (msbController == pairB.controller && lsbController == pairB.lsbController);
    const int value = events[0].bytes[2] * 128 + events[1].bytes[2];
    return knownPair && (value == scaled (lowX) || value == scaled (highX));
}
} // namespace

// The audio thread sends a message at every sample while the message thread
// changes the slot's controllers again and again in four setters.
TEST (MidiSlotSettingsRace, EveryMessageCarriesOneWholeSettingOfTheSlot)
{
    MidiOutputEngine engine { 44100.0, std::make_unique<RecordingMidiOutputDeviceFactory> (
                                           juce::StringArray(), std::make_shared<MidiDeviceJournal>()) };
    engine.getDeviceNames();
    engine.selectDevice (0); // the host
    engine.setMessageRate (44100);
    engine.setSlotActive (1.0f, 0);
    auto& slot = *engine.getSlot (0);
    writeAsThePanelDoes (slot, pairA);

    std::atomic<bool> stop { false };
    std::atomic<int> ticks { 0 }, mixed { 0 }, edits { 0 };

    std::thread audio (
        [&]
        {
            juce::MidiBuffer host;

            for (int i = 0; ! stop.load(); ++i)
            {
                engine.setSlotValue ((i / 3) % 2 == 0 ? lowX : highX, 0);
                engine.generateMessages (0, host);
                mixed += isWholePairMessage (eventsOf (host)) ? 0 : 1;
                host.clear();
                ++ticks;
            }
        });

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (500);
    while (std::chrono::steady_clock::now() < end || ticks.load() < 10000)
    {
        writeAsThePanelDoes (slot, edits.load() % 2 == 0 ? pairB : pairA);
        ++edits;
    }

    stop = true;
    audio.join();

    EXPECT_EQ (mixed.load(), 0) << "of " << ticks.load() << " ticks during " << edits.load() << " edits";
}
