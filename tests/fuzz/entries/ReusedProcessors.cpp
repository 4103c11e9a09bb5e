#include "ReusedProcessors.h"

#include "FuzzSandbox.h"
#include "StateDocument.h"
#include "StateDocumentNames.h"

#include <algorithm>

namespace
{
/** A device that takes every call and keeps nothing. A recording fake would
    keep a note of every open and close, and an input that allocates more than
    it frees is run a second time by libFuzzer, to look for a leak. */
class QuietMidiDevice final : public CoreAudio::MidiOutputDevice
{
public:
    void startBackgroundThread() override {}
    void stopBackgroundThread() override {}
    void clearAllPendingMessages() override {}
    void sendBlockOfMessages (const juce::MidiBuffer&, double, double) override {}
};

/** Two devices, "Synth A" and "Synth B", so that stored device names are
    looked up and opened as on a real system. */
class QuietMidiDevices final : public CoreAudio::MidiOutputDeviceFactory
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override
    {
        return { juce::MidiDeviceInfo ("Synth A", "id:Synth A"), juce::MidiDeviceInfo ("Synth B", "id:Synth B") };
    }

    std::unique_ptr<CoreAudio::MidiOutputDevice> openDevice (const juce::MidiDeviceInfo&) override
    {
        return std::make_unique<QuietMidiDevice>();
    }
};

bool samePoint (const ModuleParams::CurvePoint& a, const ModuleParams::CurvePoint& b)
{
    return a.x == b.x && a.y == b.y && a.inHandleX == b.inHandleX && a.inHandleY == b.inHandleY &&
           a.outHandleX == b.outHandleX && a.outHandleY == b.outHandleY && a.valid == b.valid && a.segment == b.segment;
}

bool sameCurve (const CoreAudio::BezierCurveWavetable& a, const CoreAudio::BezierCurveWavetable& b)
{
    if (a.numPoints != b.numPoints || a.numSegments != b.numSegments || a.drawAreaWidth != b.drawAreaWidth ||
        a.drawAreaHeight != b.drawAreaHeight)
        return false;

    for (int i = 0; i < a.capacity; ++i)
        if (! samePoint (a.points[i], b.points[i]))
            return false;

    for (int k = 0; k < a.tableSize; ++k)
        if (a.table[k].load (std::memory_order_relaxed) != b.table[k].load (std::memory_order_relaxed))
            return false;

    return true;
}

/** Gives the lane the curve, table, curve-step flags and step values of the
    pristine lane: all that a state's lane element holds. */
void copyLaneData (const SequencerLane& from, SequencerLane& to)
{
    auto& curve = *to.curve;
    const auto& source = *from.curve;
    std::copy (source.points.get(), source.points.get() + source.capacity, curve.points.get());
    curve.numPoints = source.numPoints;
    curve.numSegments = source.numSegments;

    for (int k = 0; k < source.tableSize; ++k)
        curve.table[k].store (source.table[k].load (std::memory_order_relaxed), std::memory_order_relaxed);

    auto& flags = to.curveEngine->getStepFlags();
    const auto& sourceFlags = from.curveEngine->getStepFlags();
    for (size_t j = 0; j < flags.size(); ++j)
        flags[j].store (sourceFlags[j].load());

    auto& steps = *to.stepValues;
    const auto& sourceSteps = *from.stepValues;
    for (size_t j = 0; j < steps.size(); ++j)
    {
        steps[j].value.store (sourceSteps[j].value.load());
        steps[j].enabled.store (sourceSteps[j].enabled.load());
    }
}
} // namespace

ReusedProcessors& ReusedProcessors::get()
{
    // The sandbox first: a new instance reads the plug-in's settings file from
    // the home folder, which must be the sandbox's and never the user's.
    FuzzSandbox::get();

    // Never deleted: the replay test shuts the framework down before static
    // objects go, and a processor must not outlive it.
    static auto* processors = new ReusedProcessors();
    return *processors;
}

std::unique_ptr<TidewellAudioProcessor> ReusedProcessors::makeNew()
{
    auto processor = std::make_unique<TidewellAudioProcessor> (std::make_unique<QuietMidiDevices>());
    processor->midiOutput->refreshDeviceList();
    return processor;
}

ReusedProcessors::ReusedProcessors() : pristine (makeNew()), input (makeNew()), roundTrip (makeNew()), spare (makeNew())
{
    pristine->getStateInformation (pristineState);
    pristineSettings = StateDocument::create (*pristine);

    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
        pristineSettings->deleteAllChildElementsWithTagName (StateDocumentNames::laneTag (laneIndex));
}

TidewellAudioProcessor& ReusedProcessors::asNew (std::unique_ptr<TidewellAudioProcessor>& instance)
{
    if (instance->hostedMode)
    {
        instance = std::move (spare);
        spare = makeNew();
    }
    else if (instance->stateJustLoaded)
    {
        reset (*instance);
    }
    // else no document reached the instance since its reset (a load that reads
    // one always sets the flag), so it is still as new.

    return *instance;
}

void ReusedProcessors::reset (TidewellAudioProcessor& processor)
{
    // The settings part of the pristine document puts back the MIDI output
    // and its destinations, every parameter (and through them every lane
    // setting) and the panel count, the way a load does.
    StateDocument::apply (processor, *pristineSettings);

    {
        const TidewellAudioProcessor::ScopedAudioBlockLock noBlockWhileResetting (processor);

        for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
            copyLaneData (pristine->lanes[(size_t) laneIndex], processor.lanes[(size_t) laneIndex]);
    }

    processor.stateJustLoaded = false;
}

ReusedProcessors::UnrenderedCurves::UnrenderedCurves (TidewellAudioProcessor& p) : processor (p)
{
    for (auto& lane : processor.lanes)
        lane.curve->drawAreaWidth = 0;
}

ReusedProcessors::UnrenderedCurves::~UnrenderedCurves()
{
    for (auto& lane : processor.lanes)
        lane.curve->drawAreaWidth = ModuleParams::BezierCurveParameter::laneDrawAreaWidth;
}

void ReusedProcessors::afterInput()
{
    asNew (input);
    asNew (roundTrip);
}

bool ReusedProcessors::areAsNew()
{
    return isAsNew (*input) && isAsNew (*roundTrip);
}

bool ReusedProcessors::isAsNew (TidewellAudioProcessor& processor)
{
    if (processor.hostedMode || processor.stateJustLoaded)
        return false;

    for (int laneIndex = 0; laneIndex < TidewellAudioProcessor::numLanes; ++laneIndex)
        if (! sameCurve (*processor.lanes[(size_t) laneIndex].curve, *pristine->lanes[(size_t) laneIndex].curve))
            return false;

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return sameBytes (state, pristineState);
}
