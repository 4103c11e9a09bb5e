#include "../StateTestSupport.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
/** A few values from every part of the state a load rewrites, to tell which
    of two states a processor holds, or whether it holds a mix of them. */
struct StateMarkers
{
    int controller, channel, numCurvePoints, numPanels;
    double stepValue;
    float gain;

    static StateMarkers of (TidewellAudioProcessor& p)
    {
        return { p.midiOutput->getSlotController (2),      p.midiOutput->getChannel(),
                 p.lanes[3].curve->getNumPoints(),         p.numVisiblePanels.load(),
                 (*p.lanes[1].stepValues)[7].value.load(), p.laneParameters[2][LaneParameterTable::gain]->getValue() };
    }

    bool operator== (const StateMarkers& o) const
    {
        return controller == o.controller && channel == o.channel && numCurvePoints == o.numCurvePoints &&
               numPanels == o.numPanels && stepValue == o.stepValue && gain == o.gain;
    }
};

std::string makeState (int seed, int marker)
{
    auto p = createTestProcessor();
    juce::Random random (seed);
    randomiseState (*p, random);

    // Every marker differs between the two states.
    p->midiOutput->setSlotController (marker, 2);
    p->midiOutput->setChannel (marker);
    p->lanes[3].curve->setNumPoints (10 * marker);
    p->numVisiblePanels = marker;
    (*p->lanes[1].stepValues)[7].value = 0.125 * marker;
    p->laneParameters[2][LaneParameterTable::gain]->setValue (0.25f * (float) marker);
    return stateBytes (*p);
}

// Message threads load states while the audio thread runs blocks: between two
// blocks the processor always holds one whole state, never part of each.
TEST (StateLoadingStress, BlocksNeverSeeAHalfLoadedState)
{
    TemporaryHome home;
    const std::string states[] = { makeState (1, 1), makeState (2, 2) };

    auto processor = createTestProcessor();
    loadStateBytes (*processor, states[0]);
    StateMarkers markers[2];
    for (int i = 0; i < 2; ++i)
    {
        auto reference = createTestProcessor();
        loadStateBytes (*reference, states[i]);
        markers[i] = StateMarkers::of (*reference);
    }

    ProcessorTestHost host (*processor, 48000.0, 64);
    host.playHead.play (120.0, 1.0);
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, mixedStates { 0 };

    std::thread audio (
        [&]
        {
            while (running)
            {
                // As a host does: the block and what follows it in one hold of the lock.
                const juce::ScopedLock lock (processor->getCallbackLock());
                host.runBlock (64);
                const auto now = StateMarkers::of (*processor);
                if (! (now == markers[0]) && ! (now == markers[1]))
                    ++mixedStates;
                ++blocks;
            }
        });

    for (int load = 0; load < 200; ++load)
        loadStateBytes (*processor, states[load % 2]);

    running = false;
    audio.join();

    EXPECT_EQ (mixedStates.load(), 0);
    EXPECT_GT (blocks.load(), 0);
}
} // namespace
