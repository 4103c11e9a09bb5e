#pragma once

#include "GenericParameter.h"
#include "LaneParameterLayout.h"
#include "LaneParameterTable.h"
#include "MidiInputTracker.h"
#include "MidiOutputEngine.h"
#include "OutputHistoryBuffer.h"
#include "SequencerLane.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

/** The output bus names: "Main Output", "SEQ1 Output".."SEQ4 Output" for 0..4,
    and "Unused #" with the index for any other index. */
juce::String getOutputBusName (int index);

/** The plug-in: four sequencer lanes, their 74 host parameters, the MIDI output
    engine, the incoming-note tracker and the lanes' history rings.

    Threads. The host runs processBlock on its audio thread inside the callback
    lock. Parameter changes are lock-free (relaxed atomics all the way into the
    engines). Everything that opens, closes or replaces the MIDI device, switches
    the output mode, or (for the state loader) rewrites a lane as a whole goes
    through the operations below that hold the same callback lock, so a block
    never sees a device or a lane half replaced. */
class TidewellAudioProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numLanes = LaneParameterLayout::numLanes;

    /** Uses the system's MIDI devices unless another device system is passed in
        (the tests pass a fake). */
    explicit TidewellAudioProcessor (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices = nullptr);
    ~TidewellAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    //==============================================================================
    /** The change callback of every parameter: lane parameters reconfigure their
        lane, the two global ones only hold their value for the editor. */
    void parameterChanged (GenericParameter& parameter);

    /** Applies one lane parameter to that lane's voices, output stages, active
        flag and MIDI slot. */
    void applyLaneParameter (int laneIndex, GenericParameter& parameter, const LaneParameterTable& table);

    /** One incoming MIDI event, at its sample: a note-on retriggers the active lanes. */
    void handleIncomingMidi (const juce::MidiMessage& message);

    //==============================================================================
    // Output settings that replace or close the device, or switch what a block
    // produces, wait for a running block to finish. Not for the audio thread.

    /** index < number of devices opens that device, index == number of devices
        sends to the host, anything else leaves no destination. */
    void selectMidiDevice (int index);
    void closeMidiDevice();
    /** MIDI CC (0), MIDI SYSEX (1) or AUDIO CV (2, which also closes the device). */
    void setOutputMode (int mode);

    /** Held by the state loader (and anything else that rewrites a lane or the
        MIDI output as a whole) for as long as no block may run. Recursive: the
        operations above may be called while it is held. */
    class ScopedAudioBlockLock
    {
    public:
        explicit ScopedAudioBlockLock (TidewellAudioProcessor& p) : lock (p.getCallbackLock()) {}

    private:
        const juce::ScopedLock lock;
        JUCE_DECLARE_NON_COPYABLE (ScopedAudioBlockLock)
    };

    //==============================================================================
    // Read and written directly by the editor and the state code.

    std::unique_ptr<CoreAudio::MidiOutputEngine> midiOutput;
    std::unique_ptr<MidiInputTracker> midiInput;
    std::array<std::unique_ptr<OutputHistoryBuffer>, numLanes> outputHistory;
    std::array<LaneParameterTable, numLanes> laneParameters;
    std::array<SequencerLane, numLanes> lanes;
    std::atomic<int> numVisiblePanels { 3 };
    std::atomic<bool> stateJustLoaded { false };
    std::atomic<bool> hostedMode { false };
    GenericParameter* uiScaleParameter = nullptr;
    GenericParameter* extWindowParameter = nullptr;
    double currentSampleRate = 44100.0;

private:
    struct HostTransport;

    static BusesProperties createBuses();

    void initialise (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices);
    void createLaneParameters();
    void createLaneEngines (int laneIndex);
    void createMidiOutput (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices);

    // The channels of each lane's SEQ bus in the block's buffer: first..end-1.
    struct ChannelRange
    {
        int first = 0, end = 0;
    };
    using CvChannels = std::array<ChannelRange, numLanes>;

    HostTransport readHostTransport() const;
    CvChannels findCvChannels (const juce::AudioBuffer<float>&) const;
    // The lanes' values of one run of the block, lane by lane.
    static constexpr int maxRunLength = CoreAudio::StepSequencer::maxRunLength;
    using LaneRunValues = std::array<std::array<float, (size_t) maxRunLength>, numLanes>;

    void processPlayingRun (int start, int count, const HostTransport&, double& ppq, juce::AudioBuffer<float>&,
                            const CvChannels&);
    void generateMidiForRun (int start, int count, const LaneRunValues& values);
    void processStoppedSample (double ppq);
    void addAudioCv (juce::AudioBuffer<float>&, const CvChannels&, int start, int count, const LaneRunValues& values);

    float getNormalisedType (int laneIndex) const noexcept;

    // The block's outgoing MIDI, kept between blocks so that its storage is
    // allocated once and not on the audio thread.
    juce::MidiBuffer blockMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewellAudioProcessor)
};
