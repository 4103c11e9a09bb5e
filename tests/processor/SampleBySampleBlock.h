#pragma once

#include "AudioCvSwitch.h"
#include "TidewellAudioProcessor.h"

#include <cmath>

/** The audio block the plain way, as it ran before it ran in runs: for every
    sample the incoming events at it, then every lane's whole chain, its meter,
    all four slot values and the message tick. Only what the block does, with
    the processor's public members; the block that runs in runs must give the
    same bits for the same calls. */
inline void processBlockSampleBySample (TidewellAudioProcessor& p, juce::AudioBuffer<float>& buffer,
                                        juce::MidiBuffer& midiMessages)
{
    constexpr int numLanes = TidewellAudioProcessor::numLanes;
    juce::ScopedNoDenormals noDenormals;

    // The host's transport, as the block reads it.
    double bpm = 120.0, denominator = 4.0, ppq = 0.0, ppqPerSample = 0.0;
    bool isPlaying = false;

    if (auto* head = p.getPlayHead())
    {
        const auto position = head->getPosition();
        const double headBpm = position.hasValue() ? position->getBpm().orFallback (120.0) : 0.0;
        const double headPpq = position.hasValue() ? position->getPpqPosition().orFallback (0.0) : 0.0;

        if (position.hasValue() && std::isfinite (headBpm) && std::isfinite (headPpq))
        {
            bpm = juce::jlimit (0.0, 10000.0, headBpm);
            ppq = juce::jlimit (-1.0e7, 1.0e7, headPpq);
            const auto signature = position->getTimeSignature();
            denominator = signature.hasValue() ? (double) signature->denominator : 4.0;
            isPlaying = position->getIsPlaying();
            ppqPerSample = bpm / 60.0 / p.currentSampleRate;
        }
    }

    // Each lane's SEQ bus in the buffer.
    std::array<std::pair<int, int>, numLanes> cvChannels {};
    for (int bus = 1; bus < juce::jmin (p.getBusCount (false), numLanes + 1); ++bus)
    {
        const int first = p.getChannelIndexInProcessBlockBuffer (false, bus, 0);
        cvChannels[(size_t) (bus - 1)] = { first, juce::jmin (first + p.getChannelCountOfBus (false, bus),
                                                              buffer.getNumChannels()) };
    }

    const auto type = [&p] (int l) { return p.laneParameters[(size_t) l][LaneParameterTable::type]->getValue(); };

    juce::MidiBuffer blockMidi;
    auto nextEvent = midiMessages.findNextSamplePosition (0);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        for (; nextEvent != midiMessages.cend() && (*nextEvent).samplePosition == i; ++nextEvent)
        {
            blockMidi.addEvent ((*nextEvent).data, (*nextEvent).numBytes, i);
            p.handleIncomingMidi ((*nextEvent).getMessage());
        }

        if (! (isPlaying && ppq > 0.0))
        {
            if (p.isInputNoteHeld())
                p.releaseInputNote();

            for (int l = 0; l < numLanes; ++l)
                p.lanes[(size_t) l].getVoiceForType (type (l)).jumpToPosition (ppq);
            continue;
        }

        std::array<float, numLanes> values {};
        for (int l = 0; l < numLanes; ++l)
        {
            auto& lane = p.lanes[(size_t) l];
            if (lane.active.load())
                values[(size_t) l] = lane.processSample (type (l), ppq, bpm, denominator);
            p.outputHistory[(size_t) l]->process (values[(size_t) l]);
        }

        const bool hosted = p.hostedMode.load();
        const bool audioCvMode = p.midiOutput->isAudioCvMode();

        if (! audioCvMode && ! hosted)
        {
            for (int l = 0; l < numLanes; ++l)
                p.midiOutput->setSlotValue (values[(size_t) l], l);
            p.midiOutput->generateMessages (i, blockMidi);
        }

        if ((audioCvMode && audioCvEnabled.load()) || hosted)
            for (int l = 0; l < numLanes; ++l)
                if (p.midiOutput->isSlotActive (l))
                    for (int channel = cvChannels[(size_t) l].first; channel < cvChannels[(size_t) l].second; ++channel)
                        buffer.addSample (channel, i, values[(size_t) l]);

        ppq += ppqPerSample;
    }

    p.midiOutput->sendPendingMessages (0.0);
    midiMessages.clear();
    midiMessages.addEvents (blockMidi, 0, -1, 0);
}
