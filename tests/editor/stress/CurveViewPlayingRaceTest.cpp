#include "EditorTestBench.h"
#include "curve/DrawPanel_Curves.h"

#include "TidewellAudioProcessor.h"

#include <atomic>
#include <thread>

using namespace EditorTestBench;

// The user edits a lane's curve and switches its steps while the audio thread
// plays the lane's curve voice: the voice reads the flags and the table
// without a lock, the editor writes them only with single atomic stores and
// exchanges, and the records only under the curve's points lock. Under
// ThreadSanitizer no read races a write.
TEST (CurveViewPlayingRace, MouseEditsAndStripTogglesWhileTheLanePlays)
{
    if (! hasDisplay())
        GTEST_SKIP() << "needs a display";

    TidewellAudioProcessor processor;
    auto& lane = processor.lanes[0];
    DrawPanel_Curves view (lane.curve.get());
    view.setSegmentFlags (&lane.curveEngine->getStepFlags());
    view.setSegmentCount (8);

    std::atomic<bool> running { true };
    std::atomic<long> samples { 0 };
    std::atomic<int> outOfRange { 0 };
    std::thread audio (
        [&]
        {
            // One step per 1000 samples at 120 bpm: the 8 steps again and again.
            for (double ppq = 0.0; running.load (std::memory_order_relaxed); ppq += 0.001)
            {
                const float value = lane.curveEngine->processSample (ppq, 120.0, 4.0);
                if (! (value >= -1.0f && value <= 1.0f))
                    outOfRange.fetch_add (1);
                samples.fetch_add (1, std::memory_order_relaxed);
            }
        });

    {
        OnScreenHost host (view);
        auto& editor = *view.getEditor();
        for (int round = 0; round < 6; ++round)
        {
            const int column = round % 8;
            const int segment = editor.getSegmentAt (8.0f + 64.0f * (float) column + 1.0f);
            auto& start = *editor.getColumn (segment).points.front().point;
            const auto from = start.getPosition().toFloat() + juce::Point<float> (8.0f, 8.0f);
            host.pressAt (editor, from);
            host.dragTo (editor, from + juce::Point<float> (0.0f, (float) (round % 2 == 0 ? -20 : 20)));
            host.releaseAt (editor, from + juce::Point<float> (0.0f, (float) (round % 2 == 0 ? -20 : 20)));

            host.doubleClickAt (editor, { 8.0f + 64.0f * (float) column + 30.0f, 40.0f });
            host.pressAt (view, { 8.0f + 64.0f * (float) ((round * 3) % 8) + 30.0f, 148.0f });
            host.releaseAt (view, { 8.0f + 64.0f * (float) ((round * 3) % 8) + 30.0f, 148.0f });
            host.doubleClickAt (editor, { 8.0f + 64.0f * (float) (1 + round % 7) + 3.0f, 60.0f });
        }
    }

    running.store (false);
    audio.join();
    EXPECT_GT (samples.load(), 0);
    EXPECT_EQ (outOfRange.load(), 0);

    // The toggles landed once each: steps 0, 3, 6, 1, 4, 7 switched off.
    const auto& flags = lane.curveEngine->getStepFlags();
    for (int step : { 0, 1, 3, 4, 6, 7 })
        EXPECT_FALSE (flags[(size_t) step].load()) << step;
    EXPECT_TRUE (flags[2].load());
    EXPECT_TRUE (flags[5].load());
    EXPECT_EQ (view.getSegmentEnabled()[2], true);
}
