// What a host asks of the module beyond playing it: bypass and the other
// requests it announces, answered at the numbers VST 2.4 hosts send; the
// texts of its parameters typed back; damaged state chunks.
#include "SmallStackThread.h"
#include "StateChunk.h"
#include "VstTestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using tidewell_test::VstTestHost;

namespace
{
// The request numbers of the VST 2.4 interface; the free header set has only
// placeholders for these.
constexpr int setBypassRequest = 44;
constexpr int getTailSizeRequest = 52;
constexpr int getNumMidiInputChannelsRequest = 78;
constexpr int getNumMidiOutputChannelsRequest = 79;

class HostRequestsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE (host.effect, nullptr); }

    int countControllerOne() const
    {
        int count = 0;
        for (const auto& m : host.sent)
            count += (m.status == 0xB0 && m.data1 == 1) ? 1 : 0;
        return count;
    }

    VstTestHost host;
};

bool isStepText (const std::string& text)
{
    if (text == "ON" || text == "OFF")
        return true;

    return ! text.empty() && text.find_first_not_of ("-0123456789") == std::string::npos;
}

std::string repeated (const std::string& unit, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}
} // namespace

TEST_F (HostRequestsTest, AnswersWhatItAnnouncesAtTheInterfaceNumbers)
{
    EXPECT_TRUE (host.canDo ("bypass"));
    host.start();
    EXPECT_EQ (host.dispatch (setBypassRequest, 0, 1), 1) << "bypass taken";
    EXPECT_EQ (host.dispatch (setBypassRequest, 0, 0), 1);
    EXPECT_EQ (host.dispatch (getNumMidiInputChannelsRequest), 16);
    EXPECT_EQ (host.dispatch (getNumMidiOutputChannelsRequest), 16);
    EXPECT_EQ (host.dispatch (getTailSizeRequest), 0) << "no tail";
}

// Bypassed, the lanes send nothing and incoming notes still pass; switched
// back, the lanes send again.
TEST_F (HostRequestsTest, BypassSilencesTheLanesAndPassesNotes)
{
    host.start();
    host.setPlaying (true);
    host.processBlocks (50);
    EXPECT_GT (countControllerOne(), 10);

    host.dispatch (setBypassRequest, 0, 1);
    host.sent.clear();
    host.processBlocks (50);
    host.processBlock ({ { 0, 20, 0x90, 60, 100 } });
    ASSERT_EQ (host.sent.size(), 1u) << "only the passed note";
    EXPECT_EQ (host.sent[0].status, 0x90);
    EXPECT_EQ (host.sent[0].sample, 20);

    host.dispatch (setBypassRequest, 0, 0);
    host.sent.clear();
    host.processBlocks (50);
    EXPECT_GT (countControllerOne(), 10);
}

// A host's generic view shows each parameter's text and sends back what the
// user typed; the text shown must set the value shown, for all 74.
TEST_F (HostRequestsTest, TheTextOfEveryParameterSetsTheValueItShows)
{
    ASSERT_EQ (host.effect->numParams, 74);

    for (float value : { 0.0f, 0.3f, 0.77f, 1.0f })
    {
        for (int index = 0; index < host.effect->numParams; ++index)
        {
            host.effect->setParameter (host.effect, index, value);
            const float shown = host.effect->getParameter (host.effect, index);
            const auto text = host.text (effGetParamDisplay, index);

            host.effect->setParameter (host.effect, index, shown < 0.5f ? 1.0f : 0.0f); // somewhere else first
            std::string typed = text;
            EXPECT_EQ (host.dispatch (effString2Parameter, index, 0, typed.data()), 1) << index;

            EXPECT_EQ (host.text (effGetParamDisplay, index), text) << "parameter " << index << " at " << value;
            // A switch or a whole number stands for a step of its own; any other
            // text for the value shown.
            if (! isStepText (text))
            {
                EXPECT_NEAR (host.effect->getParameter (host.effect, index), shown, 1.0e-5f)
                    << "parameter " << index << " \"" << text << "\"";
            }
        }
    }
}

// Chunks nested thousands of levels deep, on a host thread with a small
// stack: refused like any damaged chunk, and the state stays as it was.
TEST_F (HostRequestsTest, DeeplyNestedChunksAreRefusedOnASmallStack)
{
    host.start();
    const auto before = host.chunk();
    ASSERT_FALSE (before.empty());

    for (const std::string unit : { "<A>", "<KV_TDWL_PluginPreset version=\"1.0\">", "<A><!-- </A> -->" })
    {
        const auto deep = tidewell_test::wrappedState ("<?xml version=\"1.0\"?>" + repeated (unit, 5000));
        tidewell_test::runOnSmallStack ([&] { host.setChunk (deep); });
        EXPECT_EQ (host.chunk(), before) << unit;
    }

    host.setPlaying (true);
    host.processBlocks (20);
    EXPECT_GT (countControllerOne(), 0) << "still playing";
}
