// TidewellAudioProcessor: the audio block.

#include "AudioCvSwitch.h"
#include "TidewellAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Positions and tempi beyond these are no song a host can play; they come from
// a damaged transport and would overflow the lanes' step arithmetic.
constexpr double maxSongPositionQuarterNotes = 1.0e7;
constexpr double maxTempoBpm = 10000.0;

// What the framework reports for fields a play head leaves out.
constexpr double fallbackTempoBpm = 120.0;
constexpr double fallbackTimeSigDenominator = 4.0;
} // namespace

struct TidewellAudioProcessor::HostTransport
{
    double bpm = fallbackTempoBpm;
    double timeSigDenominator = fallbackTimeSigDenominator;
    double ppq = 0.0;
    double ppqPerSample = 0.0;
    bool isPlaying = false;
};

TidewellAudioProcessor::HostTransport TidewellAudioProcessor::readHostTransport() const
{
    HostTransport transport;
    auto* head = getPlayHead();

    if (head == nullptr)
        return transport; // stopped at position 0

    const auto position = head->getPosition();

    if (! position.hasValue())
        return transport;

    const double bpm = position->getBpm().orFallback (fallbackTempoBpm);
    const double ppq = position->getPpqPosition().orFallback (0.0);
    const auto timeSignature = position->getTimeSignature();

    // A transport that reports nothing usable is treated as no transport at all.
    if (! std::isfinite (bpm) || ! std::isfinite (ppq))
        return transport;

    transport.bpm = juce::jlimit (0.0, maxTempoBpm, bpm);
    transport.ppq = juce::jlimit (-maxSongPositionQuarterNotes, maxSongPositionQuarterNotes, ppq);
    transport.timeSigDenominator =
        timeSignature.hasValue() ? (double) timeSignature->denominator : fallbackTimeSigDenominator;
    transport.isPlaying = position->getIsPlaying();
    transport.ppqPerSample = transport.bpm / 60.0 / currentSampleRate;
    return transport;
}

float TidewellAudioProcessor::getNormalisedType (int laneIndex) const noexcept
{
    return laneParameters[(size_t) laneIndex][LaneParameterTable::type]->getValue();
}

void TidewellAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    const auto transport = readHostTransport();
    const double blockStartMs = (double) juce::Time::getMillisecondCounter();
    const int numSamples = buffer.getNumSamples();

    blockMidi.clear();

    // Events before the block's start are dropped, and so are those at or after
    // its end: the loop below never reaches them.
    auto nextEvent = midiMessages.findNextSamplePosition (0);
    const auto lastEvent = midiMessages.cend();

    const auto cvChannels = findCvChannels (buffer);
    double ppq = transport.ppq;
    // A block that starts at or before the song's start (a count-in) plays as
    // stopped: the position only advances while playing, so it stays there.
    const bool playing = transport.isPlaying && ppq > 0.0;

    // Runs between incoming events, of at most maxRunLength samples: the
    // settings written by other threads are read once per run.
    for (int start = 0; start < numSamples;)
    {
        for (; nextEvent != lastEvent && (*nextEvent).samplePosition == start; ++nextEvent)
        {
            const auto event = *nextEvent;
            blockMidi.addEvent (event.data, event.numBytes, start);
            handleIncomingMidi (event.getMessage());
        }

        int end = juce::jmin (numSamples, start + maxRunLength);
        if (nextEvent != lastEvent)
            end = juce::jmin (end, (*nextEvent).samplePosition);

        if (playing)
        {
            processPlayingRun (start, end - start, transport, ppq, buffer, cvChannels);
        }
        else
        {
            for (int i = start; i < end; ++i)
                processStoppedSample (ppq);
        }

        start = end;
    }

    midiOutput->sendPendingMessages (blockStartMs);

    midiMessages.clear();
    midiMessages.addEvents (blockMidi, 0, -1, 0);
}

void TidewellAudioProcessor::processPlayingRun (int start, int count, const HostTransport& transport, double& ppq,
                                                juce::AudioBuffer<float>& buffer, const CvChannels& cvChannels)
{
    // The host position of every sample, added up one sample after the other
    // as it always was, once for all lanes.
    std::array<double, (size_t) maxRunLength> positions;
    for (int i = 0; i < count; ++i, ppq += transport.ppqPerSample)
        positions[(size_t) i] = ppq;

    // Lane by lane, which gives what sample by sample gives: the lanes share
    // nothing within a run.
    LaneRunValues values;

    for (int l = 0; l < numLanes; ++l)
    {
        auto& laneValues = values[(size_t) l];
        auto& lane = lanes[(size_t) l];

        if (lane.active.load (std::memory_order_relaxed))
            lane.processRun (getNormalisedType (l), positions.data(), transport.bpm, transport.timeSigDenominator,
                             laneValues.data(), count);
        else
            std::fill (laneValues.begin(), laneValues.begin() + count, 0.0f);

        outputHistory[(size_t) l]->process (laneValues.data(), count);
    }

    const bool hosted = hostedMode.load (std::memory_order_relaxed);
    const bool audioCvMode = midiOutput->isAudioCvMode();

    if (! audioCvMode && ! hosted)
        generateMidiForRun (start, count, values);

    if ((audioCvMode && audioCvEnabled.load (std::memory_order_relaxed)) || hosted)
        addAudioCv (buffer, cvChannels, start, count, values);
}

void TidewellAudioProcessor::generateMidiForRun (int start, int count, const LaneRunValues& values)
{
    // Only a message tick reads the slot values, so they are set on ticks
    // alone, and at the end of the run, where the slots must hold the last
    // sample's values as they would after every sample.
    const auto setSlotValues = [this, &values] (int i)
    {
        for (int l = 0; l < numLanes; ++l)
            midiOutput->setSlotValue (values[(size_t) l][(size_t) i], l);
    };

    for (int i = 0; i < count;)
    {
        const int beforeTick = midiOutput->getSamplesBeforeTick();

        if (beforeTick == 0)
        {
            setSlotValues (i);
            midiOutput->generateMessages (start + i, blockMidi);
            ++i;
        }
        else
        {
            const int skipped = juce::jmin (beforeTick, count - i);
            midiOutput->skipSamplesBeforeTick (skipped);
            i += skipped;
        }
    }

    setSlotValues (count - 1);
}

TidewellAudioProcessor::CvChannels TidewellAudioProcessor::findCvChannels (const juce::AudioBuffer<float>& buffer) const
{
    // Bus 0 (the main output) keeps the host's signal; bus n carries lane n's
    // value. A disabled bus has no channels, and a host buffer with fewer
    // channels than the layout gets nothing it lacks.
    CvChannels channels {};
    const int numBuses = juce::jmin (getBusCount (false), numLanes + 1);

    for (int bus = 1; bus < numBuses; ++bus)
    {
        auto& range = channels[(size_t) (bus - 1)];
        range.first = getChannelIndexInProcessBlockBuffer (false, bus, 0);
        range.end = juce::jmin (range.first + getChannelCountOfBus (false, bus), buffer.getNumChannels());
    }

    return channels;
}

void TidewellAudioProcessor::addAudioCv (juce::AudioBuffer<float>& buffer, const CvChannels& cvChannels, int start,
                                         int count, const LaneRunValues& values)
{
    for (int lane = 0; lane < numLanes; ++lane)
    {
        if (! midiOutput->isSlotActive (lane))
            continue;

        const auto& range = cvChannels[(size_t) lane];
        const auto& laneValues = values[(size_t) lane];

        for (int channel = range.first; channel < range.end; ++channel)
        {
            float* samples = buffer.getWritePointer (channel, start);

            for (int i = 0; i < count; ++i)
                samples[i] += laneValues[(size_t) i];
        }
    }
}

void TidewellAudioProcessor::processStoppedSample (double ppq)
{
    // Every note-on while stopped retriggers: the held note is let go at once.
    if (midiInput->isNoteHeld())
        midiInput->releaseNote();

    for (int l = 0; l < numLanes; ++l)
        lanes[(size_t) l].getVoiceForType (getNormalisedType (l)).jumpToPosition (ppq);
}

void TidewellAudioProcessor::handleIncomingMidi (const juce::MidiMessage& message)
{
    if (message.isNoteOn())
    {
        if (midiInput->isNoteHeld())
            return;

        midiInput->setFromNoteOn (message);

        for (auto& lane : lanes)
        {
            if (lane.active.load (std::memory_order_relaxed))
            {
                lane.curveEngine->retrigger (true);
                lane.stepEngine->retrigger (true);
            }
        }
    }
    else if (message.isNoteOff() && midiInput->isSameNote (message))
    {
        midiInput->releaseNote();
    }
}
