#include "FuzzEntries.h"
#include "FuzzSandbox.h"
#include "PresetFiles.h"
#include "ReusedProcessors.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace FuzzEntries
{
namespace
{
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

/** Saved states whose round trip held. A round trip depends on the saved bytes
    alone (they are loaded into an instance as new), so a state that comes
    back, as the same value edits and damaged attributes keep doing, need not
    be loaded again. The digests are 64 bits wide (two states sharing one are
    not expected in a run) and kept sorted in storage taken once: an input that
    allocates more than it frees is run a second time by libFuzzer, to look for
    a leak. */
class HeldRoundTrips
{
public:
    HeldRoundTrips() { digests.reserve (capacity); }

    bool contains (const juce::MemoryBlock& saved) const
    {
        return std::binary_search (digests.begin(), digests.end(), digestOf (saved));
    }

    void add (const juce::MemoryBlock& saved)
    {
        if (digests.size() == capacity)
            return; // a run this long checks every further round trip again

        const auto digest = digestOf (saved);
        digests.insert (std::lower_bound (digests.begin(), digests.end(), digest), digest);
    }

private:
    static constexpr size_t capacity = 1 << 16;

    static size_t digestOf (const juce::MemoryBlock& saved)
    {
        return std::hash<std::string_view>() (
            std::string_view (static_cast<const char*> (saved.getData()), saved.getSize()));
    }

    std::vector<size_t> digests;
};

/** The loaded instance saves, and what it saves loads into an instance as
    new and saves again to the same bytes. `loaded` is the state the instance
    was loaded from, when the input was one. */
void checkRoundTrip (TidewellAudioProcessor& p, const void* loaded = nullptr, size_t loadedSize = 0)
{
    // A hosted instance loads differently from a new one by design; an input
    // that held no state document has loaded nothing to save.
    if (p.hostedMode || ! p.stateJustLoaded)
        return;

    juce::MemoryBlock saved, again;
    p.getStateInformation (saved);

    // Saved as it was loaded: loading it into the copy would repeat the load
    // just made, into an instance as new, and give the same bytes again.
    if (loaded != nullptr && saved.matches (loaded, loadedSize))
        return;

    static HeldRoundTrips held;
    if (held.contains (saved))
        return;

    auto& copy = ReusedProcessors::get().forRoundTrip();
    {
        const ReusedProcessors::UnrenderedCurves unrendered (copy);
        copy.setStateInformation (saved.getData(), (int) saved.getSize());
    }
    copy.getStateInformation (again);
    fuzzCheck (sameBytes (saved, again), "a loaded state saves, loads and saves again to the same bytes");
    held.add (saved);
}
} // namespace

void hostState (const uint8_t* data, size_t size)
{
    auto& processors = ReusedProcessors::get();
    auto& p = processors.forInput();
    p.setStateInformation (data, (int) size);
    checkPlayable (p);
    checkRoundTrip (p, data, size);
    processors.afterInput();
}

void pluginPresetFile (const uint8_t* data, size_t size)
{
    const auto file = FuzzSandbox::get().file ("input.kvpre");
    file.replaceWithData (data, size);

    auto& processors = ReusedProcessors::get();
    auto& p = processors.forInput();
    PluginPresetFile::load (file, p);
    checkPlayable (p);
    checkRoundTrip (p);
    processors.afterInput();
}
} // namespace FuzzEntries
