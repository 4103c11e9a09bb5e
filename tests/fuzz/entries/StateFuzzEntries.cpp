#include "FuzzEntries.h"
#include "FuzzSandbox.h"
#include "PresetFiles.h"
#include "RecordingMidiOutputDevice.h"
#include "TidewellAudioProcessor.h"

#include <cmath>

namespace FuzzEntries
{
namespace
{
/** A fresh instance for every input (a hosted-mode marker switches an
    instance for good), on two fake devices, so stored device names are
    looked up and opened as on a real system. */
std::unique_ptr<TidewellAudioProcessor> newProcessor()
{
    return std::make_unique<TidewellAudioProcessor> (std::make_unique<RecordingMidiOutputDeviceFactory> (
        juce::StringArray { "Synth A", "Synth B" }, std::make_shared<MidiDeviceJournal>()));
}

bool isUnitValue (double v)
{
    return std::isfinite (v) && v >= 0.0 && v <= 1.0;
}

void checkPlayable (TidewellAudioProcessor& p)
{
    auto& midi = *p.midiOutput;
    fuzzCheck (midi.getChannel() >= 1 && midi.getChannel() <= 16, "the channel is a MIDI channel");
    fuzzCheck (midi.getMessageRate() >= 1, "the message rate is at least one");

    for (int slot = 0; slot < CoreAudio::MidiOutputEngine::numSlots; ++slot)
    {
        fuzzCheck (midi.getSlotMinValue (slot) >= 0 && midi.getSlotMinValue (slot) <= midi.getSlotMaxValue (slot) &&
                       midi.getSlotMaxValue (slot) <= 16383,
                   "a slot's range lies inside 14 bits");
        fuzzCheck (midi.getSlotType (slot) >= 1 && midi.getSlotType (slot) <= 4, "a slot has a known type");
    }

    for (auto* parameter : p.getParameters())
        fuzzCheck (isUnitValue (parameter->getValue()), "every parameter holds a unit value");

    for (auto& lane : p.lanes)
    {
        for (const auto& step : *lane.stepValues)
            fuzzCheck (isUnitValue (step.value.load()), "every step holds a unit value");

        fuzzCheck (lane.curve->getNumPoints() >= 0 && lane.curve->getNumPoints() <= lane.curve->capacity,
                   "the curve's point count fits its points");

        for (int k = 0; k < lane.curve->tableSize; k += 7)
        {
            const double value = lane.curve->table[k].load();
            fuzzCheck (std::isfinite (value) && value >= -1.0 && value <= 1.0, "the curve table holds lane values");
        }
    }

    fuzzCheck (p.numVisiblePanels >= 1 && p.numVisiblePanels <= 4, "one to four panels are visible");
}

void checkRoundTrip (TidewellAudioProcessor& p)
{
    // A hosted instance loads differently from a new one by design.
    if (p.hostedMode)
        return;

    juce::MemoryBlock saved, again;
    p.getStateInformation (saved);
    auto copy = newProcessor();
    copy->setStateInformation (saved.getData(), (int) saved.getSize());
    copy->getStateInformation (again);
    fuzzCheck (sameBytes (saved, again), "a loaded state saves, loads and saves again to the same bytes");
}
} // namespace

void hostState (const uint8_t* data, size_t size)
{
    auto p = newProcessor();
    p->setStateInformation (data, (int) size);
    checkPlayable (*p);
    checkRoundTrip (*p);
}

void pluginPresetFile (const uint8_t* data, size_t size)
{
    const auto file = FuzzSandbox::get().file ("input.kvpre");
    file.replaceWithData (data, size);

    auto p = newProcessor();
    PluginPresetFile::load (file, *p);
    checkPlayable (*p);
    checkRoundTrip (*p);
}
} // namespace FuzzEntries
