#pragma once

#include "RecordingMidiOutputDevice.h"
#include "TidewellAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A play head whose position the test sets; after each block the test host
    moves it on as a playing host would. */
class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        return info;
    }

    void play (double bpm, double ppq)
    {
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setIsPlaying (true);
    }

    void stop (double ppq)
    {
        info.setPpqPosition (ppq);
        info.setIsPlaying (false);
    }

    PositionInfo info;
    bool hasPosition = true;
};

/** A processor on a fake device system (this machine has no MIDI devices):
    the named devices open unless their name starts with "broken". */
inline std::unique_ptr<TidewellAudioProcessor>
createTestProcessor (juce::StringArray deviceNames = {},
                     std::shared_ptr<MidiDeviceJournal> journal = std::make_shared<MidiDeviceJournal>())
{
    return std::make_unique<TidewellAudioProcessor> (
        std::make_unique<RecordingMidiOutputDeviceFactory> (std::move (deviceNames), std::move (journal)));
}

/** Drives a processor the way the plug-in wrapper does: every bus enabled (a
    VST 2.4 host cannot switch buses off), prepareToPlay once, then blocks run
    inside the processor's callback lock with a host MIDI buffer of the
    wrapper's size. */
class ProcessorTestHost
{
public:
    explicit ProcessorTestHost (TidewellAudioProcessor& p, double rate = 48000.0, int maxBlockSize = 512)
        : processor (p), sampleRate (rate)
    {
        processor.enableAllBuses();
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
        processor.prepareToPlay (sampleRate, maxBlockSize);
        const int numChannels =
            juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        buffer.setSize (numChannels, juce::jmax (1, maxBlockSize));
        midi.ensureSize (2048);
    }

    ~ProcessorTestHost() { processor.setPlayHead (nullptr); }

    /** One block of numSamples (at most the size given at construction) with
        the host's incoming MIDI already in `midi`; the audio is cleared first
        unless keepAudio is set. Afterwards `midi` holds what the plug-in sent
        and, while playing, the play head has moved on by the block. */
    void runBlock (int numSamples, bool keepAudio = false)
    {
        buffer.setSize (buffer.getNumChannels(), numSamples, true, false, true);

        if (! keepAudio)
            buffer.clear();

        {
            const juce::ScopedLock lock (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        if (playHead.info.getIsPlaying())
        {
            const double bpm = playHead.info.getBpm().orFallback (120.0);
            const double ppq = playHead.info.getPpqPosition().orFallback (0.0);
            playHead.info.setPpqPosition (ppq + numSamples * bpm / 60.0 / sampleRate);
        }
    }

    /** Runs blocks, clearing the host's MIDI before each, and collects all
        outgoing events with their positions counted from the first block. */
    juce::MidiBuffer runBlocks (int numBlocks, int blockSize)
    {
        juce::MidiBuffer collected;

        for (int b = 0; b < numBlocks; ++b)
        {
            midi.clear();
            runBlock (blockSize);
            collected.addEvents (midi, 0, -1, b * blockSize);
        }

        return collected;
    }

    /** The first channel of an output bus in the block's buffer. */
    int firstChannelOfOutputBus (int bus) const
    {
        return processor.getChannelIndexInProcessBlockBuffer (false, bus, 0);
    }

    TidewellAudioProcessor& processor;
    double sampleRate;
    FakePlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
