#pragma once

#include "MidiOutputDevice.h"

#include <memory>
#include <vector>

/** A MIDI device system for tests: a fixed list of named devices, some of which
    may refuse to open. Every call on a device goes into one shared journal that
    outlives the devices, so a test can check what happened after the engine has
    deleted a device. Not thread-safe: callers serialise, as the engine's own
    callers do. */
struct MidiDeviceJournal
{
    struct SentBlock
    {
        juce::String device;
        juce::MidiBuffer messages;
        double millisecondCounter;
        double sampleRate;
    };

    std::vector<juce::String> calls; // "open A", "start A", "clear A", "stop A", "delete A"
    std::vector<SentBlock> blocks;
    bool copyMessages = true; // off: blocks are recorded without their messages, and without allocating
    int listFetches = 0;
};

class RecordingMidiOutputDevice final : public CoreAudio::MidiOutputDevice
{
public:
    RecordingMidiOutputDevice (juce::String deviceName, std::shared_ptr<MidiDeviceJournal> journalToUse)
        : name (std::move (deviceName)), journal (std::move (journalToUse))
    {
        log ("open");
    }

    ~RecordingMidiOutputDevice() override { log ("delete"); }

    void startBackgroundThread() override { log ("start"); }
    void stopBackgroundThread() override { log ("stop"); }
    void clearAllPendingMessages() override { log ("clear"); }

    void sendBlockOfMessages (const juce::MidiBuffer& messages, double millisecondCounter, double sampleRate) override
    {
        journal->blocks.push_back (
            { name, journal->copyMessages ? messages : juce::MidiBuffer(), millisecondCounter, sampleRate });
    }

private:
    void log (const char* what) { journal->calls.push_back (juce::String (what) + " " + name); }

    juce::String name;
    std::shared_ptr<MidiDeviceJournal> journal;
};

class RecordingMidiOutputDeviceFactory final : public CoreAudio::MidiOutputDeviceFactory
{
public:
    /** Devices whose name starts with "broken" fail to open. */
    explicit RecordingMidiOutputDeviceFactory (juce::StringArray deviceNames,
                                               std::shared_ptr<MidiDeviceJournal> journalToUse)
        : names (std::move (deviceNames)), journal (std::move (journalToUse))
    {
    }

    juce::Array<juce::MidiDeviceInfo> getAvailableDevices() override
    {
        ++journal->listFetches;
        juce::Array<juce::MidiDeviceInfo> devices;

        for (const auto& name : names)
            devices.add ({ name, "id:" + name });

        return devices;
    }

    std::unique_ptr<CoreAudio::MidiOutputDevice> openDevice (const juce::MidiDeviceInfo& device) override
    {
        if (device.name.startsWith ("broken") || device.identifier != "id:" + device.name)
            return nullptr;

        return std::make_unique<RecordingMidiOutputDevice> (device.name, journal);
    }

private:
    juce::StringArray names;
    std::shared_ptr<MidiDeviceJournal> journal;
};
