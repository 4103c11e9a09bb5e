#include "StateTestSupport.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double millisecondsSince (Clock::time_point start)
{
    return std::chrono::duration<double, std::milli> (Clock::now() - start).count();
}

std::string randomState (int seed)
{
    auto p = createTestProcessor();
    juce::Random random (seed);
    randomiseState (*p, random);
    p->setOutputMode (CoreAudio::MidiOutputEngine::midiCc);
    p->selectMidiDevice (p->midiOutput->getDeviceNames().size()); // to the host
    return stateBytes (*p);
}
} // namespace

// A state load during playback holds blocks up only while it puts the new
// state in place, not while it reads the document and renders the curves:
// blocks that wait for the lock wait far less than a whole load takes. The
// figures are printed.
TEST (StateLoadTiming, BlocksWaitOnlyForTheNewStateToBePutInPlace)
{
    TemporaryHome home;
    const std::string states[] = { randomState (1), randomState (2) };
    auto processor = createTestProcessor();
    ProcessorTestHost host (*processor, 48000.0, 64);
    host.playHead.play (120.0, 1.0);

    std::atomic<bool> loading { true };
    std::atomic<int> blocks { 0 };
    double longestWait = 0.0, longestBlock = 0.0;
    std::vector<double> waits;
    waits.reserve (1 << 16);

    std::thread audio (
        [&]
        {
            while (loading)
            {
                const auto start = Clock::now();
                {
                    const juce::ScopedLock lock (processor->getCallbackLock());
                    const double waited = millisecondsSince (start);
                    longestWait = std::max (longestWait, waited);
                    if (waits.size() < waits.capacity())
                        waits.push_back (waited);
                    host.runBlock (64);
                }
                longestBlock = std::max (longestBlock, millisecondsSince (start));
                ++blocks;
                std::this_thread::yield();
            }
        });

    constexpr int numLoads = 40;
    double totalLoad = 0.0, longestLoad = 0.0;

    for (int load = 0; load < numLoads; ++load)
    {
        const auto start = Clock::now();
        loadStateBytes (*processor, states[load % 2]);
        const double took = millisecondsSince (start);
        totalLoad += took;
        longestLoad = std::max (longestLoad, took);
    }

    loading = false;
    audio.join();

    const double averageLoad = totalLoad / numLoads;
    std::cout << "[ state loads ] " << numLoads << " loads, " << averageLoad << " ms each on average, the longest "
              << longestLoad << " ms; of " << blocks.load() << " blocks of 64 samples the longest took " << longestBlock
              << " ms, the longest wait for the lock was " << longestWait << " ms" << std::endl;

    const auto longWaits =
        std::count_if (waits.begin(), waits.end(), [&] (double waited) { return waited > averageLoad / 2.0; });
    std::cout << "[ state loads ] " << longWaits << " blocks waited longer than half a load" << std::endl;

    EXPECT_GT (blocks.load(), numLoads);
    // Held for the whole load, the lock keeps the block that comes during it
    // waiting for most of the load, once per load. A busy machine may put the
    // loading thread aside while it holds the lock for its short moment, so a
    // few long waits are allowed, but not one per load. (A ratio, not a time:
    // the machine may be busy.)
    EXPECT_LT (longWaits, numLoads / 4);
}
