/*
 * Feeds the processor broken or extreme values through the ways a host can reach it: parameters,
 * transport, MIDI, block sizes and narrow buffers. The long random test drives whole blocks and
 * checks every sample and MIDI byte that comes out; the shorter ones pin down single rules, such
 * as non-finite values being ignored while finite ones are clamped. The audioCvEnabled flag lies
 * outside the processor, so a test that switches it on switches it off again when done.
 */
#include "AudioCvSwitch.h"
#include "ProcessorTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using T = LaneParameterTable;

namespace
{
constexpr float nanF = std::numeric_limits<float>::quiet_NaN();
constexpr float infF = std::numeric_limits<float>::infinity();
constexpr double nanD = std::numeric_limits<double>::quiet_NaN();
constexpr double infD = std::numeric_limits<double>::infinity();

// A failed ASSERT leaves only this helper, not the test that called it; the context string tells
// which round failed.
void expectFiniteAudio (const juce::AudioBuffer<float>& buffer, const juce::String& context)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << context << " channel " << channel;
}

// Every event is a well-formed message: a status byte, then data bytes below 0x80.
void expectValidMidi (const juce::MidiBuffer& midi, int numSamples, const juce::String& context)
{
    for (const auto event : midi)
    {
        ASSERT_GE (event.samplePosition, 0) << context;
        // A block of no samples still has position 0 as its one valid place, hence the lower limit
        // of 1.
        ASSERT_LT (event.samplePosition, juce::jmax (1, numSamples)) << context;
        ASSERT_GE (event.data[0], 0x80) << context;
        const bool sysEx = event.data[0] == 0xf0;
        // A system exclusive message ends with 0xf7, a byte above 0x7f, so its last byte is left
        // out of the data check.
        for (int b = 1; b < event.numBytes - (sysEx ? 1 : 0); ++b)
            ASSERT_LT (event.data[b], 0x80) << context << " byte " << b;
    }
}

// Any of these may come from a host's automation or a damaged session.
float hostileValue (std::mt19937& random)
{
    const float values[] = { nanF, infF, -infF, 1.0e30f, -1.0e30f, -0.5f, 1.5f, 0.0f, 1.0f, 0.5f };
    // The upper bound reaches past the table: of the 14 picks, 0 to 9 take a listed value and 10
    // to 13 an ordinary one from 0 up to 1.
    std::uniform_int_distribution<int> pick (0, (int) std::size (values) + 3);
    const int i = pick (random);
    return i < (int) std::size (values) ? values[i] : std::uniform_real_distribution<float> (0.0f, 1.0f) (random);
}

// A host position: missing, unusual or broken in each of the ways we know of.
void setHostilePosition (FakePlayHead& head, std::mt19937& random)
{
    const double positions[] = { 0.0, -4.0, -1.0e12, 1.0e12, 1.0e300, 13.0, 0.001, nanD, infD, -infD };
    const double tempi[] = { 120.0, 0.0, -120.0, 1.0e9, 1.0e-9, nanD, infD, 300.0 };
    std::uniform_int_distribution<int> pickPosition (0, (int) std::size (positions) - 1);
    std::uniform_int_distribution<int> pickTempo (0, (int) std::size (tempi) - 1);

    // Starting from an empty record means a field not set below is really missing, not left over
    // from the previous round.
    head.info = {};
    head.hasPosition = true;

    // Half of the time a sound transport somewhere in the song, so that the
    // lanes run with the hostile parameters.
    if (random() % 2 == 0)
    {
        head.play (120.0, std::uniform_real_distribution<double> (0.5, 1000.0) (random));
        return;
    }

    // One round in eight offers no position at all. The tempo and the position are each left out a
    // quarter of the time, so that they go missing separately as well as together.
    head.hasPosition = random() % 8 != 0;
    if (random() % 4 != 0)
        head.info.setBpm (tempi[pickTempo (random)]);
    if (random() % 4 != 0)
        head.info.setPpqPosition (positions[pickPosition (random)]);
    // The denominator becomes 0, 8 or 16; with 0 the bar has no usable length.
    if (random() % 2 != 0)
        head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 7, (int) (random() % 3) * 8 });
    head.info.setIsPlaying (random() % 4 != 0);
}
} // namespace

// Hostile parameters, positions, tempi, block sizes, sample rates and MIDI,
// in every output mode: every output sample and every MIDI byte stays valid.
TEST (BadHostInput, NothingBadReachesTheOutputs)
{
    // The fixed seed makes every run of a build meet the same values, so a failure can be
    // repeated.
    std::mt19937 random (7);
    const int blockSizes[] = { 0, 1, 8192, 333, 64 };
    int midiEventsSeen = 0; // generated ones, not the passed-through notes
    bool cvSeen = false;

    for (double sampleRate : { 22050.0, 44100.0, 96000.0, 192000.0 })
    {
        auto processor = createTestProcessor();
        // The host is prepared for 8192 samples, the largest of the block sizes above.
        ProcessorTestHost host (*processor, sampleRate, 8192);
        audioCvEnabled = true;

        for (int round = 0; round < 60; ++round)
        {
            for (auto* p : processor->getParameters())
                if (random() % 3 == 0)
                    p->setValueNotifyingHost (hostileValue (random));
            // The loop above may have turned lanes off. Switching all four on again keeps them
            // producing output to check.
            for (int lane = 0; lane < 4; ++lane)
                processor->laneParameters[(size_t) lane][T::active]->setValueNotifying (1.0f);

            // The mode changes every ten rounds: 0 to 9 use mode 0, 10 to 19 mode 1, 20 to 29 mode
            // 2, then it starts over. The five block sizes take turns each round, so every mode
            // meets each size.
            if (round % 10 == 0)
                processor->setOutputMode ((round / 10) % 3);
            // The index one past the last named device selects the host as the MIDI target, so the
            // events show up in host.midi.
            processor->selectMidiDevice (processor->midiOutput->getDeviceNames().size()); // the host

            setHostilePosition (host.playHead, random);
            const int numSamples = blockSizes[round % std::size (blockSizes)];

            host.midi.clear();
            // The notes themselves are valid, only their positions are not: some lie before the
            // block, at its end or beyond it. Whatever comes out must lie within the block.
            for (int position : { -100, -1, 0, numSamples / 2, numSamples - 1, numSamples, numSamples + 50 })
                host.midi.addEvent (juce::MidiMessage::noteOn (1 + round % 16, round % 128, (juce::uint8) 100),
                                    position);

            // A series of blocks, each moving on from or jumping away from the last.
            for (int block = 0; block < 4; ++block)
            {
                host.runBlock (numSamples);
                const auto context = "rate " + juce::String (sampleRate) + " round " + juce::String (round);
                expectFiniteAudio (host.buffer, context);
                expectValidMidi (host.midi, numSamples, context);
                // Only controllers are counted, because the notes sent in above may pass through
                // and would hide silent lanes.
                for (const auto event : host.midi)
                    midiEventsSeen += event.getMessage().isController() ? 1 : 0;
                // Bus 0 is the main output; the CV signals are looked for on the four buses behind
                // it. A block without samples has nothing to measure.
                for (int bus = 1; bus <= 4 && numSamples > 0; ++bus)
                    cvSeen =
                        cvSeen || host.buffer.getMagnitude (host.firstChannelOfOutputBus (bus), 0, numSamples) > 0.0f;
                // In about half the rounds the song position jumps after the second block,
                // possibly to before the song start, while the other transport fields stay as they
                // are.
                if (block == 1 && random() % 2 == 0)
                    host.playHead.info.setPpqPosition (std::uniform_real_distribution<double> (-50.0, 5000.0) (random));
                // Clearing here keeps a block's output from becoming the next block's input, so
                // the notes arrive in the first block only.
                host.midi.clear();
            }

            for (auto& lane : processor->lanes)
            {
                // 128 is the largest number of steps a lane can have, so the current step must
                // stay within 0 to 127 even after broken positions.
                ASSERT_GE (lane.curveEngine->getCurrentStep(), 0);
                ASSERT_LT (lane.curveEngine->getCurrentStep(), 128);
            }
        }
        audioCvEnabled = false;
    }

    // The hostile input must not simply have silenced everything.
    EXPECT_GT (midiEventsSeen, 100);
    EXPECT_TRUE (cvSeen);
}

TEST (BadHostInput, NonFiniteTransportCountsAsNoTransport)
{
    auto processor = createTestProcessor();
    ProcessorTestHost host (*processor, 48000.0, 512);
    processor->selectMidiDevice (0); // the host

    // Each pair breaks either the tempo or the position and keeps the other ordinary, so one bad
    // field alone must be enough to stop the lanes.
    for (auto [bpm, ppq] :
         { std::pair { nanD, 8.0 }, std::pair { 120.0, nanD }, std::pair { infD, 8.0 }, std::pair { 120.0, -infD } })
    {
        host.playHead.play (bpm, ppq);
        host.midi.clear();
        host.runBlock (512);
        EXPECT_TRUE (host.midi.isEmpty()) << bpm << " " << ppq;
        EXPECT_EQ (processor->lanes[0].curveEngine->getCurrentStep(), 0) << "parked at the song start";
    }

    // Without a play head, or with one that knows no position: stopped at 0.
    host.playHead.hasPosition = false;
    host.playHead.play (120.0, 8.0);
    host.runBlocks (4, 512);
    processor->setPlayHead (nullptr);
    EXPECT_TRUE (host.runBlocks (4, 512).isEmpty());
    // The index covers the whole test: none of the blocks run so far may have written to the first
    // lane's history.
    EXPECT_EQ (processor->outputHistory[0]->getWriteIndex(), 0);
}

TEST (BadHostInput, NonFiniteParameterValuesAreIgnored)
{
    auto processor = createTestProcessor();
    auto& gain = *processor->laneParameters[0][T::gain];
    // Normalised 0.75 is a gain of 0.5, since the range runs from -1 to 1: 0.75 * 2 - 1. A bad
    // value must leave both figures as they are.
    gain.setValueNotifyingHost (0.75f);

    for (float bad : { nanF, infF, -infF })
    {
        gain.setValueNotifyingHost (bad);
        EXPECT_EQ (gain.getValue(), 0.75f);
        EXPECT_FLOAT_EQ (processor->lanes[0].shaper->getGain(), 0.5f);
    }

    // A finite value out of range is treated differently from a non-finite one: it is clamped to
    // 1.0 and applied, which gives the full gain of 1.
    gain.setValueNotifyingHost (7.0f);
    EXPECT_EQ (gain.getValue(), 1.0f) << "held to the normalised range";
    EXPECT_FLOAT_EQ (processor->lanes[0].shaper->getGain(), 1.0f);
}

TEST (BadHostInput, HostBufferWithFewerChannelsThanTheBuses)
{
    auto processor = createTestProcessor();
    ProcessorTestHost host (*processor, 48000.0, 256);
    audioCvEnabled = true;
    processor->setOutputMode (CoreAudio::MidiOutputEngine::audioCv);
    host.playHead.play (120.0, 4.0);

    // Only the main output's two channels, although the layout has ten.
    juce::AudioBuffer<float> narrow (2, 256);
    narrow.clear();
    juce::MidiBuffer midi;
    {
        // The block is handed over directly, not through the test host, so the callback lock is
        // taken here as a host wrapper would do.
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->processBlock (narrow, midi);
    }
    audioCvEnabled = false;
    // The CV buses have no channels in this buffer. Their signal must not land on the main output
    // instead, which stays silent.
    EXPECT_EQ (narrow.getMagnitude (0, 256), 0.0f);
}
