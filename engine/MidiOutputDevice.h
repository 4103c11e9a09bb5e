#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace CoreAudio
{
/** One open MIDI output device, as the MIDI output engine uses it. The engine
    speaks to devices only through this interface, so that the device system can
    be replaced (by a recording fake in the tests: hosts without MIDI ports and
    build machines have no device to open). */
class MidiOutputDevice
{
public:
    virtual ~MidiOutputDevice() = default;

    /** Starts the device's sending thread, which delivers scheduled messages. */
    virtual void startBackgroundThread() = 0;

    /** Stops the sending thread, waiting at most 5000 ms for it. */
    virtual void stopBackgroundThread() = 0;

    /** Forgets messages scheduled but not yet delivered. */
    virtual void clearAllPendingMessages() = 0;

    /** Schedules a block: each message at millisecondCounter + 1000 x its
        sample position / sampleRate. */
    virtual void sendBlockOfMessages (const juce::MidiBuffer& messages, double millisecondCounter,
                                      double sampleRate) = 0;
};

/** The system's MIDI output devices: the list and a way to open one. */
class MidiOutputDeviceFactory
{
public:
    virtual ~MidiOutputDeviceFactory() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableDevices() = 0;

    /** The opened device, or nullptr when it cannot be opened. */
    virtual std::unique_ptr<MidiOutputDevice> openDevice (const juce::MidiDeviceInfo& device) = 0;
};
} // namespace CoreAudio
