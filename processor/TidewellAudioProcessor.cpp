#include "TidewellAudioProcessor.h"

#include "AudioCvSwitch.h"
#include "CustomSettingsFile.h"
#include "DefaultLaneCurve.h"
#include "NoteDivisions.h"
#include "StateDocument.h"

#include <cmath>

namespace
{
constexpr int lastNamedOutputBus = 4;

// Room for the MIDI of a large block (thousands of events) without growing the
// buffer on the audio thread.
constexpr size_t blockMidiCapacityBytes = 64 * 1024;

} // namespace

juce::String getOutputBusName (int index)
{
    if (index == 0)
        return "Main Output";

    if (index >= 1 && index <= lastNamedOutputBus)
        return "SEQ" + juce::String (index) + " Output";

    return "Unused #" + juce::String (index);
}

//==============================================================================
juce::AudioProcessor::BusesProperties TidewellAudioProcessor::createBuses()
{
    auto buses = BusesProperties()
                     .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                     .withOutput (getOutputBusName (0), juce::AudioChannelSet::stereo(), true);

    for (int bus = 1; bus <= lastNamedOutputBus; ++bus)
        buses = buses.withOutput (getOutputBusName (bus), juce::AudioChannelSet::stereo(), false);

    return buses;
}

TidewellAudioProcessor::TidewellAudioProcessor (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices,
                                                EditorFactory editorFactoryToUse)
    : juce::AudioProcessor (createBuses()), editorFactory (std::move (editorFactoryToUse))
{
    blockMidi.ensureSize (blockMidiCapacityBytes);
    initialise (std::move (midiDevices));
}

TidewellAudioProcessor::~TidewellAudioProcessor()
{
    // The rings go first (lane 0 first); the lanes then go in reverse order,
    // then the tracker, then the MIDI output, whose destructor closes the device.
    for (auto& ring : outputHistory)
        ring.reset();
}

void TidewellAudioProcessor::initialise (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices)
{
    createLaneParameters();

    for (int laneIndex = 0; laneIndex < numLanes; ++laneIndex)
        createLaneEngines (laneIndex);

    const GenericParameter::Callback callback = [this] (GenericParameter& p) { parameterChanged (p); };
    auto uiScale = LaneParameterLayout::createUiScaleParameter (callback);
    auto extWindow = LaneParameterLayout::createExtWindowParameter (callback);
    uiScaleParameter = uiScale.get();
    extWindowParameter = extWindow.get();
    addParameter (uiScale.release());
    addParameter (extWindow.release());

    createMidiOutput (std::move (midiDevices));
    midiInput = std::make_unique<MidiInputTracker>();

    laneParameters[0][LaneParameterTable::active]->setBoolValueNotifying (true);
    lanes[0].active = true;

    audioCvEnabled = loadAudioCVState();
}

void TidewellAudioProcessor::createLaneParameters()
{
    const GenericParameter::Callback callback = [this] (GenericParameter& p) { parameterChanged (p); };

    for (int laneIndex = 0; laneIndex < numLanes; ++laneIndex)
    {
        auto parameters = LaneParameterLayout::createLaneParameters (laneIndex, callback);

        for (size_t hostOrder = 0; hostOrder < parameters.size(); ++hostOrder)
        {
            const int tableIndex = LaneParameterLayout::tableIndexForHostOrder ((int) hostOrder);
            laneParameters[(size_t) laneIndex].parameters[(size_t) tableIndex] = parameters[hostOrder].get();
            addParameter (parameters[hostOrder].release());
        }
    }
}

void TidewellAudioProcessor::createLaneEngines (int laneIndex)
{
    auto& lane = lanes[(size_t) laneIndex];

    lane.curve = std::make_unique<CoreAudio::BezierCurveWavetable>();
    lane.curveEngine = std::make_unique<CoreAudio::WavetableSequencer2>();
    lane.curveEngine->setTable (lane.curve->getTable());
    ModuleParams::setDefaultLaneCurve (*lane.curve);
    lane.curve->renderSegments (0, ModuleParams::defaultLaneCurvePoints);

    // The start-up settings equal the parameters' defaults, without running a
    // parameter callback: CURVES, polarity 0..+1, gain 0, no slew.
    lane.shaper = std::make_unique<CoreAudio::OutputShaper>();
    lane.shaper->setGain (0.0f);
    lane.shaper->setInput (lane.curveEngine->getOutput());
    lane.shaper->setPolarity (CoreAudio::OutputShaper::positiveOnly);

    lane.slew = std::make_unique<CoreAudio::SlewLimiter>();
    lane.slew->setInput (lane.shaper->getOutput());

    outputHistory[(size_t) laneIndex] = std::make_unique<OutputHistoryBuffer>();

    // A quarter note is what the Freq default selects; 8 steps; SYNC.
    lane.curveEngine->setRateDivision (CoreAudio::divisionQuarterNote);
    lane.curveEngine->setNumSteps (8);
    lane.curveEngine->setSyncMode (CoreAudio::PhaseClock::noteDivision);

    lane.stepEngine = std::make_unique<CoreAudio::ParameterSequencer>();
    lane.stepValues = &lane.stepEngine->getStepValues();
    lane.stepEngine->setRateDivision (CoreAudio::divisionQuarterNote);
    lane.stepEngine->setNumSteps (8);
    lane.stepEngine->setSyncMode (CoreAudio::PhaseClock::noteDivision);

    lane.active = false;
}

void TidewellAudioProcessor::createMidiOutput (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices)
{
    midiOutput = std::make_unique<ProcessorMidiOutput> (currentSampleRate, std::move (midiDevices));

    midiOutput->setSlotController (1, 0);
    midiOutput->setSlotActive (1.0f, 0);

    for (int slot = 1; slot < numLanes; ++slot)
    {
        midiOutput->setSlotController (2, slot);
        midiOutput->setSlotActive (0.0f, slot);
    }

    midiOutput->engine().setOutputMode (CoreAudio::MidiOutputEngine::midiCc);
    midiOutput->setMessageRate (midiOutput->getDefaultMessageRate());

    // A new instance sends to the host ("MIDI TO HOST"), so that it is heard as
    // soon as the transport rolls, before anyone has opened its window; a stored
    // state whose device is missing falls back to the host as well. The device
    // list is not fetched yet (prepareToPlay does that), so index 0 is the host.
    midiOutput->engine().selectDevice (0);
}

//==============================================================================
void TidewellAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Listing the devices may take a while and touches nothing a block reads.
    if (! hostedMode)
        midiOutput->refreshDeviceList();

    {
        // Hosts do not run a block while preparing, but nothing forbids it: the
        // new rate reaches every lane and the MIDI output between two blocks.
        const ScopedAudioBlockLock lock (*this);

        // A host that reports no usable rate leaves the processor at the rate it has.
        if (std::isfinite (sampleRate) && sampleRate > 0.0)
            currentSampleRate = sampleRate;

        for (int laneIndex = 0; laneIndex < numLanes; ++laneIndex)
        {
            auto& lane = lanes[(size_t) laneIndex];
            lane.curveEngine->setSampleRate (currentSampleRate);
            lane.stepEngine->setSampleRate (currentSampleRate);
            lane.slew->setSampleRate (currentSampleRate);
            outputHistory[(size_t) laneIndex]->setSampleRate (currentSampleRate);
        }

        midiOutput->setSampleRate (currentSampleRate);
    }

    // Outside the lock: a changed latency would call the host back.
    setLatencySamples (0);
}

void TidewellAudioProcessor::releaseResources() {}

//==============================================================================
void TidewellAudioProcessor::selectMidiDevice (int index)
{
    const ScopedAudioBlockLock lock (*this);
    midiOutput->engine().selectDevice (index);
}

void TidewellAudioProcessor::closeMidiDevice()
{
    const ScopedAudioBlockLock lock (*this);
    midiOutput->engine().closeDevice();
}

void TidewellAudioProcessor::setOutputMode (int mode)
{
    // Every mode change waits for the block, not only AUDIO CV's device close:
    // the four slot types then change together between two blocks.
    const ScopedAudioBlockLock lock (*this);
    midiOutput->engine().setOutputMode (mode);
}

//==============================================================================
const juce::String TidewellAudioProcessor::getName() const
{
    return "Tidewell";
}

double TidewellAudioProcessor::getTailLengthSeconds() const
{
    return 0.0;
}

bool TidewellAudioProcessor::acceptsMidi() const
{
    return true;
}

bool TidewellAudioProcessor::producesMidi() const
{
    return true;
}

juce::AudioProcessorEditor* TidewellAudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

bool TidewellAudioProcessor::hasEditor() const
{
    return editorFactory != nullptr;
}

int TidewellAudioProcessor::getNumPrograms()
{
    return 1;
}

int TidewellAudioProcessor::getCurrentProgram()
{
    return 0;
}

void TidewellAudioProcessor::setCurrentProgram (int) {}

const juce::String TidewellAudioProcessor::getProgramName (int)
{
    return {};
}

void TidewellAudioProcessor::changeProgramName (int, const juce::String&) {}

void TidewellAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    std::unique_ptr<juce::XmlElement> document;
    {
        const juce::ScopedLock noLoadMeanwhile (wholeStateLock);
        document = StateDocument::create (*this);
    }
    StateDocument::pack (*document, destData);
}

void TidewellAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Bytes that hold no document change nothing.
    if (auto document = StateDocument::unpack (data, sizeInBytes))
    {
        const juce::ScopedLock noSaveMeanwhile (wholeStateLock);
        StateDocument::apply (*this, *document);
    }
}

bool TidewellAudioProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto mainOutput = layout.getMainOutputChannelSet();

    if (mainOutput != juce::AudioChannelSet::mono() && mainOutput != juce::AudioChannelSet::stereo())
        return false;

    return layout.getMainInputChannelSet() == mainOutput;
}
