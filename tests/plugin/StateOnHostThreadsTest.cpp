// A host may save and load the state on threads of its own at the same time:
// each chunk it saves is a state that was loaded, never a mixture of two.
#include "StateChunk.h"
#include "VstTestHost.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using tidewell_test::VstTestHost;

namespace
{
constexpr int lanesParameters = 72;
constexpr int savingThreads = 3;
constexpr auto savingTime = std::chrono::seconds (4);
} // namespace

// Two states that differ in every lane parameter and in the MIDI slots that
// follow the lanes' switches, loaded in turn on one thread while three others
// save. Once about 70 saves in 2700 came back as neither: a save read part of
// the state before a load and part after it, or the host copied bytes that
// another thread's save or load had already replaced (six characters left of
// a document).
TEST (StateOnHostThreadsTest, ASaveWhileAnotherThreadLoadsIsOneOfTheLoadedStates)
{
    VstTestHost host;
    ASSERT_NE (host.effect, nullptr);
    const auto first = host.chunk();
    juce::Random random { 5 };
    for (int index = 0; index < lanesParameters; ++index)
        host.effect->setParameter (host.effect, index, random.nextFloat());
    const std::string states[2] = { first, host.chunk() };
    ASSERT_NE (states[0], states[1]);

    std::atomic<bool> loading { true };
    std::atomic<int> saves { 0 }, mixed { 0 };
    std::string firstMixed;
    std::vector<std::thread> savers;
    for (int t = 0; t < savingThreads; ++t)
    {
        savers.emplace_back (
            [&]
            {
                while (loading)
                {
                    const auto saved = host.chunk();
                    ++saves;
                    if (saved != states[0] && saved != states[1] && mixed++ == 0)
                        firstMixed = tidewell_test::firstDifference (states[0], saved);
                }
            });
    }
    const auto end = std::chrono::steady_clock::now() + savingTime;
    for (int which = 1; std::chrono::steady_clock::now() < end; which = 1 - which)
        host.setChunk (states[which]);
    loading = false;
    for (auto& saver : savers)
        saver.join();

    EXPECT_EQ (mixed.load(), 0) << "of " << saves.load() << " saves; the first against the first state: " << firstMixed;
    EXPECT_GT (saves.load(), 100);
}
