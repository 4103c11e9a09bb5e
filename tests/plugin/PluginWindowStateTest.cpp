// What the window shows is what the host saves: opening, running and closing
// the window leave the state as it was, and a state the host loads on a
// thread of its own while the window runs shows in the window and stays.
#include "PluginWindowFixture.h"
#include "StateChunk.h"
#include "WindowPicture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

using namespace std::chrono_literals;
using tidewell_test::PluginWindowTest;
using tidewell_test::VstTestHost;

namespace
{
// The curve's drawing area is 128 units high; a point string holds seven
// fields of four digits, the heights of the point and its handles second,
// fourth and sixth.
constexpr int curveHeight = 128;
constexpr size_t fieldSize = 4, pointStringSize = 28;
constexpr size_t heightFields[] = { 1, 3, 5 };
// The default window shows three lane panels.
constexpr int shownLanes = 3;
// Shapes drawn anew may shade an edge a little differently.
constexpr int shadingTolerance = 8;
constexpr int rounds = 4;
constexpr auto loadingTime = 250ms;

::testing::AssertionResult sameChunk (const std::string& expected, const std::string& actual)
{
    const auto difference = tidewell_test::firstDifference (expected, actual);
    if (difference.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference;
}

/** The text with the value of the first attribute of that name after the
    marker replaced. */
std::string withAttribute (std::string text, const std::string& marker, const std::string& name,
                           const std::string& value)
{
    const auto attribute = " " + name + "=\"";
    const auto at = text.find (attribute, text.find (marker));
    if (at == std::string::npos)
    {
        ADD_FAILURE() << "no " << name << " after " << marker;
        return text;
    }
    const auto valueStart = at + attribute.size();
    text.replace (valueStart, text.find ('"', valueStart) - valueStart, value);
    return text;
}

/** The text with the lane's curve upside down: the heights of every point
    and its handles mirrored in the drawing area. */
std::string withCurveUpsideDown (std::string text, int lane)
{
    const auto points = text.find ("<Points", text.find ("<SEQ" + std::to_string (lane + 1) + ">"));
    const auto end = text.find ("/>", points);
    for (auto at = text.find ("=\"", points); at < end; at = text.find ("=\"", at + 1))
    {
        const auto value = at + 2;
        if (text.compare (value + pointStringSize, 1, "\"") != 0)
            continue; // an empty point
        for (const auto field : heightFields)
        {
            const auto place = value + field * fieldSize;
            const int height = std::stoi (text.substr (place, fieldSize));
            text.replace (place, fieldSize, juce::String (curveHeight - height).paddedLeft ('0', 4).toStdString());
        }
    }
    return text;
}

/** The state with the lanes the window shows changed as a user would change
    them: another curve, 16 steps instead of 8 and a name. */
std::string withShownLanesChanged (const std::string& chunk)
{
    auto text = tidewell_test::stateText (chunk);
    for (int lane = 0; lane < shownLanes; ++lane)
    {
        const auto seq = "SEQ" + std::to_string (lane + 1);
        text = withAttribute (text, "<MidiTarget" + std::to_string (lane), "Name", "BRIGHT");
        text = withAttribute (text, "<Parameter", seq + ":NumSteps", juce::String (15.0 / 127.0).toStdString());
        text = withCurveUpsideDown (text, lane);
    }
    return tidewell_test::wrappedState (text);
}

/** Loads the two states in turn on a thread of the host's own, as fast as it
    can for a while and ending with the given one, while the window runs on
    this thread. */
void loadInTurnWhileTheWindowRuns (VstTestHost& host, tidewell_test::VstEditorWindow& window,
                                   const std::string (&states)[2], int last, juce::Random& random)
{
    std::atomic<bool> loading { true };
    std::thread hostThread (
        [&]
        {
            const auto end = std::chrono::steady_clock::now() + loadingTime;
            for (int which = 1 - last;; which = 1 - which)
            {
                host.setChunk (states[which]);
                if (which == last && std::chrono::steady_clock::now() >= end)
                    break;
                std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (4)));
            }
            loading = false;
        });
    while (loading)
        window.idleFor (5ms);
    hostThread.join();
}

/** What the host saves after loading the state into an instance without a
    window: the state as a load leaves it. */
std::string storedAfterLoading (const std::string& chunk)
{
    VstTestHost fresh;
    fresh.setChunk (chunk);
    return fresh.chunk();
}
} // namespace

// Opening the window, letting its timer run and closing it again change no
// byte of what the host saves.
TEST_F (PluginWindowTest, OpeningAndClosingTheWindowLeavesTheStateAsItWas)
{
    const auto before = host.chunk();
    ASSERT_FALSE (before.empty());

    ASSERT_TRUE (window.open());
    window.idleFor (200ms);
    const auto whileOpen = host.chunk();
    window.close();

    EXPECT_TRUE (sameChunk (before, whileOpen)) << "saved while the window is open";
    EXPECT_TRUE (sameChunk (before, host.chunk())) << "saved after it closed";
}

// The host loads two states in turn on a thread of its own, many times over
// and as fast as it can, while the window runs on the host's message thread.
// Once the loads end, the window shows the state loaded last and the host
// saves it as it was loaded. Each round ends with the other state; a round
// whose last load meets the window's refresh shows what the window does then.
TEST_F (PluginWindowTest, StatesLoadedOnAHostThreadWhileTheWindowRunsShowAndStay)
{
    const std::string states[2] = { host.chunk(), withShownLanesChanged (host.chunk()) };
    const std::string stored[2] = { storedAfterLoading (states[0]), storedAfterLoading (states[1]) };
    ASSERT_NE (stored[0], stored[1]) << "the changed state did not load";

    // What the window shows for each, opened on it; where the two differ.
    juce::Image shows[2];
    for (int i = 0; i < 2; ++i)
    {
        host.setChunk (states[i]);
        shows[i] = steadyPicture();
        ASSERT_TRUE (shows[i].isValid());
    }
    const auto lanesArea = tidewell_test::differingArea (shows[0], shows[1]);
    ASSERT_FALSE (lanesArea.isEmpty()) << "the window shows both states alike";

    juce::Random random { 21 };
    int last = 0;
    ASSERT_TRUE (window.open());
    for (int round = 0; round < rounds; ++round)
    {
        last = 1 - round % 2;
        loadInTurnWhileTheWindowRuns (host, window, states, last, random);
        window.idleFor (200ms);

        const auto name = "round " + std::to_string (round + 1) + ", ending with the " +
                          (last == 1 ? "changed" : "first") + " state: ";
        EXPECT_TRUE (sameChunk (stored[last], host.chunk())) << name << "saved while the window is open";
        const auto shown = window.captureWhen (
            [&] (const juce::Image& picture)
            { return tidewell_test::samePixels (picture, shows[last], lanesArea, shadingTolerance); },
            5s);
        if (! tidewell_test::samePixels (shown, shows[last], lanesArea, shadingTolerance))
        {
            const auto file =
                tidewell_test::snapshotFile ("plugin-window-after-host-loads-" + juce::String (round + 1));
            tidewell_test::writePng (shown, file);
            ADD_FAILURE() << name << "the window does not show the state loaded last in " << lanesArea.toString()
                          << ", see " << file.getFullPathName();
        }
    }
    window.close();
    EXPECT_TRUE (sameChunk (stored[last], host.chunk())) << "saved after the window closed";
}
