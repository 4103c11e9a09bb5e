// The built module as a host sees it through the VST 2.4 interface: what it
// says about itself, its parameters, and what it does with the transport and
// MIDI while it processes.
#include "VstTestHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>

using tidewell_test::fourCharCode;
using tidewell_test::SentMidi;
using tidewell_test::VstTestHost;

namespace
{
// One row of the table below. It leaves out the lane number because all four lanes must show the
// same eighteen parameters in the same order.
struct ExpectedParameter
{
    // Appended to "SEQ" and the lane number counted from one: ":Freq" is expected as "SEQ1:Freq"
    // at index 1 and as "SEQ2:Freq" at index 19.
    const char* suffix;
    bool automatable;
};

// Host order of one lane's parameters.
const std::array<ExpectedParameter, 18> laneParameters { {
    { ":Type", false },
    { ":Freq", true },
    { ":RatioNum", false },
    { ":RatioDenum", false },
    { ":FreqMode", false },
    { ":Swing", true },
    { ":Offset", true },
    { ":NumSteps", false },
    { ":Direction", true },
    { ":Retrig", false },
    { ":Gain", true },
    { ":GainOutMode", false },
    { ":Active", true },
    { ":Hzoom", false },
    { ":Vzoom", false },
    { ":SnapGridH", false },
    { ":SnapGridV", false },
    { ":Slew", true },
} };

// GoogleTest builds a new fixture object for every test, so each starts with its own host instance
// and no parameter, transport state or recorded message carries over.
class PluginModuleTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference the
    // effect without checking it again.
    void SetUp() override { ASSERT_NE (host.effect, nullptr); }

    VstTestHost host;
};
} // namespace

TEST_F (PluginModuleTest, BothEntryPointsAreExported)
{
    EXPECT_NE (dlsym (VstTestHost::module(), "VSTPluginMain"), nullptr);
    EXPECT_NE (dlsym (VstTestHost::module(), "main"), nullptr);
}

TEST_F (PluginModuleTest, TellsTheHostItsIdentity)
{
    const auto* effect = host.effect;
    EXPECT_EQ (effect->magic, fourCharCode ("VstP"));
    EXPECT_EQ (effect->uniqueID, fourCharCode ("TW01"));
    EXPECT_EQ (effect->version, 100);
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_EQ (effect->numInputs, VstTestHost::numInputs);
    EXPECT_EQ (effect->numOutputs, VstTestHost::numOutputs) << "Main Output and SEQ1..SEQ4 Output, stereo";
    // Only the named bit is tested, so other flags may be set as well.
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0) << "state goes to the host as program chunks";
    EXPECT_NE (effect->flags & effFlagsIsSynth, 0);
    EXPECT_EQ (host.dispatch (effGetPlugCategory), kPlugCategSynth);
    EXPECT_EQ (host.text (effGetEffectName), "Tidewell");
    EXPECT_EQ (host.text (effGetProductString), "Tidewell");
    EXPECT_EQ (host.text (effGetVendorString), "Korvale");
    EXPECT_EQ (host.dispatch (effGetVstVersion), kVstVersion);
    EXPECT_TRUE (host.canDo ("receiveVstMidiEvent"));
    EXPECT_TRUE (host.canDo ("sendVstMidiEvent"));
}

TEST_F (PluginModuleTest, ShowsTheParametersInHostOrder)
{
    // Fatal, because the checks below ask for indices up to 73: four lanes of 18 parameters, then
    // two that belong to no lane.
    ASSERT_EQ (host.effect->numParams, 74);
    for (int lane = 0; lane < 4; ++lane)
    {
        for (int h = 0; h < (int) laneParameters.size(); ++h)
        {
            // Lanes lie one after another in blocks of 18: ":Swing" (h = 5) of the third lane
            // (lane = 2) is 2 * 18 + 5 = 41.
            const int index = lane * 18 + h;
            const auto& expected = laneParameters[(size_t) h];
            EXPECT_EQ (host.text (effGetParamName, index), "SEQ" + std::to_string (lane + 1) + expected.suffix)
                << index;
            EXPECT_EQ (host.dispatch (effCanBeAutomated, index) != 0, expected.automatable) << index;
        }
    }
    EXPECT_EQ (host.text (effGetParamName, 72), "HvUIScale");
    EXPECT_EQ (host.text (effGetParamName, 73), "HvExtWindow");
    EXPECT_EQ (host.dispatch (effCanBeAutomated, 72), 0);
    EXPECT_EQ (host.dispatch (effCanBeAutomated, 73), 0);
}

// The default state sends SEQ1 on controller 1, channel 1, to the host while
// the transport plays, 32 messages a second, and nothing while it is stopped.
TEST_F (PluginModuleTest, SendsControllerOneFromTheFirstLaneOnlyWhilePlaying)
{
    host.start();
    host.setPlaying (false);
    host.processBlocks (20);
    EXPECT_TRUE (host.sent.empty()) << host.sent.size() << " messages while stopped";

    // The list was just checked to be empty, so whatever it holds after the next blocks was sent
    // while playing.
    host.setPlaying (true);
    const int blocks = 188; // two seconds at 48 kHz
    host.processBlocks (blocks);
    int controllerOne = 0;
    for (const auto& m : host.sent)
    {
        // A control change on channel 1: the low four bits of the status byte hold the channel
        // counted from zero.
        EXPECT_EQ (m.status, 0xB0);
        EXPECT_EQ (m.data1, 1);
        EXPECT_LE (m.data2, 127);
        EXPECT_GE (m.sample, 0);
        EXPECT_LT (m.sample, VstTestHost::blockSize);
        // The expectations above don't end the loop, so a wrong message is reported there and also
        // left out of this count.
        controllerOne += (m.status == 0xB0 && m.data1 == 1) ? 1 : 0;
    }
    EXPECT_GE (controllerOne, 48) << "about 64 expected in two seconds";
    // Two seconds at 32 messages each make 64; the bounds allow two more or sixteen fewer.
    EXPECT_LE (controllerOne, 66);
    for (float level : host.outputLevels)
        EXPECT_EQ (level, 0.0f) << "silence in, silence out while the lanes send MIDI";
}

TEST_F (PluginModuleTest, PassesIncomingNotesThroughAtTheirSamples)
{
    host.start();
    // Stopped, the lanes add no messages of their own, so exactly the three notes must come out.
    host.setPlaying (false);
    // The second note is on channel 2 (0x91), which shows that the channel passes through
    // unchanged too.
    host.processBlock ({ { 0, 10, 0x90, 60, 100 }, { 0, 300, 0x91, 64, 90 } });
    host.processBlock ({ { 0, 100, 0x80, 60, 0 } });
    // Fatal, because the lines below index three entries.
    ASSERT_EQ (host.sent.size(), 3u);
    EXPECT_EQ (host.sent[0].block, 0);
    EXPECT_EQ (host.sent[0].sample, 10);
    EXPECT_EQ (host.sent[0].status, 0x90);
    EXPECT_EQ (host.sent[0].data1, 60);
    EXPECT_EQ (host.sent[0].data2, 100);
    EXPECT_EQ (host.sent[1].sample, 300);
    EXPECT_EQ (host.sent[1].status, 0x91);
    // Sample positions count from the start of their own block, so the note-off is at sample 100
    // of block 1.
    EXPECT_EQ (host.sent[2].block, 1);
    EXPECT_EQ (host.sent[2].sample, 100);
    EXPECT_EQ (host.sent[2].status, 0x80);
}
