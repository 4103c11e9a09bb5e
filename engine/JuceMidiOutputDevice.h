#pragma once

#include "MidiOutputDevice.h"

namespace CoreAudio
{
/** A MIDI output device of the system, opened through the framework. */
class JuceMidiOutputDevice final : public MidiOutputDevice
{
public:
    explicit JuceMidiOutputDevice (std::unique_ptr<juce::MidiOutput> openedOutput);

    void startBackgroundThread() override;
    void stopBackgroundThread() override;
    void clearAllPendingMessages() override;
    void sendBlockOfMessages (const juce::MidiBuffer& messages, double millisecondCounter, double sampleRate) override;

private:
    std::unique_ptr<juce::MidiOutput> output;
};

/** The framework's list of MIDI output devices. */
class JuceMidiOutputDeviceFactory final : public MidiOutputDeviceFactory
{
public:
    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override;
    std::unique_ptr<MidiOutputDevice> openDevice (const juce::MidiDeviceInfo& device) override;
};
} // namespace CoreAudio
