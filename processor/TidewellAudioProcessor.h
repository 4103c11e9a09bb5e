#pragma once

#include "GenericParameter.h"
#include "LaneParameterLayout.h"
#include "LaneParameterTable.h"
#include "MidiInputTracker.h"
#include "OutputHistoryBuffer.h"
#include "ProcessorMidiOutput.h"
#include "SequencerLane.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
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

    /** Builds the plug-in's window for createEditor; the processor itself
        knows nothing of the editor. */
    using EditorFactory = std::function<juce::AudioProcessorEditor*(TidewellAudioProcessor&)>;

    /** Uses the system's MIDI devices unless another device system is passed in
        (the tests pass a fake). Without an editor factory there is no window.
        Message thread. */
    explicit TidewellAudioProcessor (std::unique_ptr<CoreAudio::MidiOutputDeviceFactory> midiDevices = nullptr,
                                     EditorFactory editorFactory = {});
    ~TidewellAudioProcessor() override;

    //==============================================================================
    // The host's calls: processBlock on the audio thread, the others on the
    // message thread (prepareToPlay and the state calls wait for a running block).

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
        lane, the two global ones only hold their value for the editor. Any
        thread that sets a parameter (host automation may use the audio thread). */
    void parameterChanged (GenericParameter& parameter);

    /** Applies one lane parameter to that lane's voices, output stages, active
        flag and MIDI slot. Any thread, as parameterChanged. */
    void applyLaneParameter (int laneIndex, GenericParameter& parameter, const LaneParameterTable& table);

    /** One incoming MIDI event, at its sample: a note-on retriggers the active
        lanes. Audio thread only. */
    void handleIncomingMidi (const juce::MidiMessage& message);

    /** Whether an input note that retriggered the lanes is still held. Audio
        thread, or any thread while no block runs (the tests between blocks). */
    bool isInputNoteHeld() const noexcept { return midiInput->isNoteHeld(); }

    /** Lets go of a held input note, as every sample of a stopped transport
        does. Audio thread only. */
    void releaseInputNote() noexcept { midiInput->releaseNote(); }

    //==============================================================================
    // Output settings that replace or close the device, or switch what a block
    // produces, wait for a running block to finish. Message thread only, never
    // the audio thread (closing a device waits for its sending thread).

    /** index < number of devices opens that device, index == number of devices
        sends to the host, anything else leaves no destination. */
    void selectMidiDevice (int index);
    void closeMidiDevice();
    /** MIDI CC (0), MIDI SYSEX (1) or AUDIO CV (2, which also closes the device). */
    void setOutputMode (int mode);

    /** Held by the state loader (and anything else that rewrites a lane or the
        MIDI output as a whole) for as long as no block may run. Recursive: the
        operations above may be called while it is held. Message thread or a
        host's thread; the audio thread holds the same lock around every block.
        A lane curve's points lock is never taken while this one is held: the
        loader takes those first. */
    class ScopedAudioBlockLock
    {
    public:
        explicit ScopedAudioBlockLock (TidewellAudioProcessor& p) : lock (p.getCallbackLock()) {}

    private:
        const juce::ScopedLock lock;
        JUCE_DECLARE_NON_COPYABLE (ScopedAudioBlockLock)
    };

    //==============================================================================
    // Read and written directly by the editor and the state code. Every pointer
    // and table below is set up by the constructor and never replaced.

    /** Settings and read-outs: any thread (atomics); the device and the output
        mode change only through selectMidiDevice, closeMidiDevice and setOutputMode. */
    std::unique_ptr<ProcessorMidiOutput> midiOutput;
    /** Written by the audio thread while playing; the message thread reads the points. */
    std::array<std::unique_ptr<OutputHistoryBuffer>, numLanes> outputHistory;
    /** Each lane's parameters: any thread reads them (their values are atomics). */
    std::array<LaneParameterTable, numLanes> laneParameters;
    /** The audio thread plays them; the message thread changes their settings,
        steps and curves while they play (see SequencerLane). */
    std::array<SequencerLane, numLanes> lanes;
    /** Message thread: the editor and the state code. */
    std::atomic<int> numVisiblePanels { 3 };
    /** Set by every state load, cleared by the message thread once the editor has shown it. */
    std::atomic<bool> stateJustLoaded { false };
    /** Set once, for good, by a state load under ScopedAudioBlockLock; read on any thread. */
    std::atomic<bool> hostedMode { false };
    /** The two global parameters, set up by the constructor; their values on any thread. */
    GenericParameter* uiScaleParameter = nullptr;
    GenericParameter* extWindowParameter = nullptr;
    /** Written by prepareToPlay under ScopedAudioBlockLock; the audio thread reads it. */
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

    // Held by every state save and state load for the whole of its work, so
    // that a save taken while a host thread or a preset loads holds one whole
    // state, never the output settings of one with the curves of another.
    // Taken before any other lock; the audio thread never takes it.
    juce::CriticalSection wholeStateLock;

    // Audio thread only: the one input note that retriggered the lanes.
    std::unique_ptr<MidiInputTracker> midiInput;

    // The block's outgoing MIDI, kept between blocks so that its storage is
    // allocated once and not on the audio thread.
    juce::MidiBuffer blockMidi;

    EditorFactory editorFactory;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TidewellAudioProcessor)
};
