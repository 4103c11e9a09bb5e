/*
 * Forwards each call of the device interface to a juce::MidiOutput. The factory wraps an output
 * only after it has opened, which is why the wrapper's methods use their pointer without a check.
 */
#include "JuceMidiOutputDevice.h"

namespace CoreAudio
{
JuceMidiOutputDevice::JuceMidiOutputDevice (std::unique_ptr<juce::MidiOutput> openedOutput)
    : output (std::move (openedOutput))
{
    // The constructor takes over ownership and expects an open output; the assertion reports a
    // null one in debug builds only.
    jassert (output != nullptr);
}

void JuceMidiOutputDevice::startBackgroundThread()
{
    output->startBackgroundThread();
}

void JuceMidiOutputDevice::stopBackgroundThread()
{
    // The framework waits up to 5000 ms for its sending thread to finish.
    output->stopBackgroundThread();
}

void JuceMidiOutputDevice::clearAllPendingMessages()
{
    output->clearAllPendingMessages();
}

void JuceMidiOutputDevice::sendBlockOfMessages (const juce::MidiBuffer& messages, double millisecondCounter,
                                                double sampleRate)
{
    output->sendBlockOfMessages (messages, millisecondCounter, sampleRate);
}

juce::Array<juce::MidiDeviceInfo> JuceMidiOutputDeviceFactory::getAvailableDevices()
{
    return juce::MidiOutput::getAvailableDevices();
}

std::unique_ptr<MidiOutputDevice> JuceMidiOutputDeviceFactory::openDevice (const juce::MidiDeviceInfo& device)
{
    // The identifier alone decides which device opens; the name in the info plays no part.
    if (auto output = juce::MidiOutput::openDevice (device.identifier))
        return std::make_unique<JuceMidiOutputDevice> (std::move (output));

    return nullptr;
}
} // namespace CoreAudio
