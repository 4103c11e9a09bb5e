#pragma once

#include "MidiOutputDevice.h"
#include "MidiOutputSlot.h"

#include <array>
#include <mutex>

namespace CoreAudio
{
/** The plug-in's one MIDI output: four slots, one per lane, and the settings
    they share (output mode, channel, message rate, destination).

    Every message tick (messageRate times a second) the engine turns each active
    slot whose value changed into control-change, RPN, NRPN or system-exclusive
    messages, for a MIDI output device or for the host's buffer of the block.

    Threads:
    - Audio thread: generateMessages, sendPendingMessages, setSlotValue (and the
      slots' own audio-thread operations), plus any getter. None of them locks or
      allocates, except inside the framework's buffer on a tick.
    - The message thread (or any other), at any time: the mode changes 0 and 1, channel, message
      and sample rate, slot settings (through the forwarders or the slots), names
      and the device list. They are atomic stores, used from the next sample or
      tick; a slot's value is sent by the settings it was scaled with, each
      change to them taken whole (MidiOutputSlot).
    - selectDevice, closeDevice, setOutputMode (audioCv) and the destructor
      open, close or replace the device and its buffer: the caller
      must keep them from overlapping generateMessages and sendPendingMessages,
      for example by holding the processor's audio callback lock around them
      (the processor's own selectMidiDevice, closeMidiDevice and setOutputMode).
      They must not run on the audio thread: closing waits for the device's
      sending thread. */
class MidiOutputEngine
{
public:
    enum OutputMode : int
    {
        midiCc = 0,
        midiSysEx = 1,
        audioCv = 2
    };

    static constexpr int numSlots = 4;
    static constexpr int defaultRate = 32;

    /** setSlotType's request to give every slot the output mode's type again
        (a stored state without a slot type asks for it). */
    static constexpr int typeFromOutputMode = 5;

    /** Uses the system's devices unless another device system is passed in. */
    explicit MidiOutputEngine (double sampleRate, std::unique_ptr<MidiOutputDeviceFactory> devices = nullptr);
    ~MidiOutputEngine();

    //==============================================================================
    // Output mode, channel and rate.

    /** 0 makes every slot a control change, 1 a system-exclusive template; 2 (audio
        CV) closes the device and produces no MIDI. Other modes are ignored. */
    void setOutputMode (int mode);
    int getOutputMode() const noexcept { return outputMode.load (std::memory_order_relaxed); }
    bool isAudioCvMode() const noexcept { return getOutputMode() == audioCv; }

    /** MIDI channel, held to 1..16. */
    void setChannel (int newChannel) noexcept;
    int getChannel() const noexcept { return channel.load (std::memory_order_relaxed); }

    /** Messages per second; a rate below 1 counts as 1. */
    void setMessageRate (int rate) noexcept;
    int getMessageRate() const noexcept { return messageRate.load (std::memory_order_relaxed); }
    int getDefaultMessageRate() const noexcept { return defaultRate; }
    int getSamplesPerMessage() const noexcept { return samplesPerMessage.load (std::memory_order_relaxed); }

    /** Sets the rate and starts the tick count again. */
    void setSampleRate (double newSampleRate) noexcept;
    double getSampleRate() const noexcept { return sampleRate.load (std::memory_order_relaxed); }

    //==============================================================================
    // Destination.

    /** Fetches the device list on the first call only: the list stays as it was
        for the engine's life, so device indices stored by the editor keep their
        meaning. */
    void refreshDeviceList();
    juce::StringArray getDeviceNames();

    /** index < number of devices opens that device, index == number of devices
        sends to the host, anything else leaves no destination. Always closes the
        current device first. */
    void selectDevice (int index);
    void closeDevice();

    /** The number of devices while sending to the host, else the device index (-1 for none). */
    int getSelectedDeviceIndex() const;
    juce::String getDeviceName() const;

    bool isSendingToHost() const noexcept { return sendToHost.load (std::memory_order_relaxed); }
    bool hasOpenDevice() const noexcept { return device != nullptr; }

    //==============================================================================
    // Slots; an index outside 0..3 is ignored (getters answer as for a default slot).

    MidiOutputSlot* getSlot (int slot) noexcept;

    void setSlotActive (float value, int slot) noexcept;
    bool isSlotActive (int slot) const noexcept;
    float getSlotActiveValue (int slot) const noexcept { return isSlotActive (slot) ? 1.0f : 0.0f; }

    void setSlotName (const juce::String& name, int slot);
    juce::String getSlotName (int slot) const;

    void setSlotController (int number, int slot) noexcept;
    void setSlotLsbController (int number, int slot) noexcept;
    int getSlotController (int slot) const noexcept;
    int getSlotLsbController (int slot) const noexcept;

    void setSlotMinValue (int value, int slot) noexcept;
    int getSlotMinValue (int slot) const noexcept;
    void setSlotMaxValue (int value, int slot) noexcept;
    int getSlotMaxValue (int slot) const noexcept;

    /** typeFromOutputMode (5) resets every slot from the output mode; any other
        type goes to the one slot. */
    void setSlotType (int type, int slot) noexcept;
    int getSlotType (int slot) const noexcept;

    void setSlotSysExTemplate (const juce::String& text, int slot);
    juce::String getSlotSysExText (int slot) const;

    /** The lane's value for this sample (audio thread). */
    void setSlotValue (float x, int slot) noexcept;

    //==============================================================================
    // Audio thread.

    /** Called once per sample after every slot has its value. On a message tick
        the changed active slots go to the device buffer (device open) or to
        hostBuffer (sending to the host), at samplePosition; outside a tick this
        only counts. */
    void generateMessages (int samplePosition, juce::MidiBuffer& hostBuffer) noexcept;

    /** How many of the coming generateMessages() calls only count: 0 when
        the next one is a message tick. Audio thread. */
    int getSamplesBeforeTick() const noexcept;

    /** Counts `samples` (at most getSamplesBeforeTick()) as that many
        generateMessages() calls would, so the slot values of those samples
        need not be set: no tick reads them. Audio thread. */
    void skipSamplesBeforeTick (int samples) noexcept;

    /** Hands the device buffer to the open device, time-stamped from
        millisecondCounter (the block's start), and empties it. */
    void sendPendingMessages (double millisecondCounter);

private:
    struct SlotEntry
    {
        MidiOutputSlot slot;
        std::atomic<bool> active { false };
    };

    void setAllSlotTypes (int type) noexcept;
    void updateSamplesPerMessage() noexcept;

    void generateTick (int samplePosition, juce::MidiBuffer& target) noexcept;
    void addControlChange (MidiOutputSlot&, const MidiOutputSlot::Settings&, int samplePosition,
                           juce::MidiBuffer& target) noexcept;
    void addParameterChange (MidiOutputSlot&, const MidiOutputSlot::Settings&, int samplePosition,
                             juce::MidiBuffer& target);
    void addSystemExclusive (MidiOutputSlot&, int samplePosition, juce::MidiBuffer& target) noexcept;

    std::atomic<int> deviceIndex { -1 };
    std::unique_ptr<MidiOutputDevice> device;
    juce::Array<juce::MidiDeviceInfo> devices;
    std::array<SlotEntry, numSlots> slots;
    std::atomic<int> outputMode { midiCc };
    juce::MidiBuffer deviceBuffer;
    std::atomic<bool> sendToHost { false };
    SysExChecksum checksum;
    std::atomic<int> tickCounter { 0 };
    std::atomic<int> messageRate { defaultRate };
    std::atomic<int> samplesPerMessage { 0 };
    std::atomic<int> channel { 1 };
    std::atomic<double> sampleRate;
    std::atomic<bool> deviceListFetched { false };

    std::unique_ptr<MidiOutputDeviceFactory> deviceFactory;
    std::once_flag deviceListOnce;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiOutputEngine)
};
} // namespace CoreAudio
