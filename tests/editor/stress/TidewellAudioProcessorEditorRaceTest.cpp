#include "../../processor/ProcessorTestHost.h"
#include "EditorTestBench.h"
#include "LaneParameterTable.h"
#include "TemporaryHome.h"
#include "TidewellAudioProcessorEditor.h"

#include <atomic>
#include <thread>

using Table = LaneParameterTable;

// The window in use as in a host: blocks run on the audio thread inside the
// callback lock and automation arrives on another thread, while on the message
// thread the window's timer runs, a knob is dragged, the menu, the footer and
// the output format change the window and the output, and states are loaded.
// The window must show and keep sane values throughout.
TEST (TidewellAudioProcessorEditorRace, TimerEditsAndCommandsWhileBlocksRunWithAutomation)
{
    TemporaryHome home;
    auto journal = std::make_shared<MidiDeviceJournal>();
    journal->copyMessages = false;
    auto processor = createTestProcessor ({ "Synth A", "Synth B" }, journal);
    for (int lane = 0; lane < TidewellAudioProcessor::numLanes; ++lane)
        processor->laneParameters[(size_t) lane][Table::active]->setBoolValueNotifying (true);

    juce::MemoryBlock savedState;
    processor->getStateInformation (savedState);

    ProcessorTestHost host (*processor, 48000.0, 256);
    host.playHead.play (120.0, 0.0);
    auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);

    std::atomic<bool> stop { false };
    std::thread audio (
        [&]
        {
            while (! stop.load())
            {
                host.midi.clear();
                host.runBlock (256);
            }
        });
    std::thread automation (
        [&]
        {
            juce::Random random (7);
            const int automatable[] = { Table::freq, Table::swing,  Table::offset, Table::direction,
                                        Table::gain, Table::active, Table::slew };
            while (! stop.load())
            {
                const int lane = random.nextInt (TidewellAudioProcessor::numLanes);
                processor->laneParameters[(size_t) lane][automatable[random.nextInt (7)]]->setValueNotifying (
                    random.nextFloat());
                std::this_thread::yield();
            }
        });

    auto& gain = *editor->getPanel (1).sequenceController->gainSlider;
    const auto centre = gain.getLocalBounds().getCentre().toFloat();
    auto& format = editor->getMidiSelector().getFormatBox();
    const int commands[] = { MainMenuBar::aboutItem, MainMenuBar::settingsItem, MainMenuBar::resetUiScaleItem };

    const auto until = juce::Time::getMillisecondCounter() + 8000;
    for (int round = 0; round < 200 && juce::Time::getMillisecondCounter() < until; ++round)
    {
        editor->runTimerTick();

        EditorTestBench::MouseEventSender mouse (gain);
        mouse.press (centre);
        mouse.drag (centre.translated (0.0f, (float) (round % 40) - 20.0f));
        editor->runTimerTick();
        mouse.release (centre);

        editor->getMenuBar().performMenuItem (commands[round % 3]);
        if (editor->getOverlay() != nullptr && round % 2 == 0)
            editor->componentMessage (editor->getOverlay(), 0, "Close");
        editor->componentMessage (&editor->getFooter(), 0, round % 2 == 0 ? "ViewNumPanelsInc" : "ViewNumPanelsDec");

        format.setSelectedId (1 + round % 3, juce::sendNotificationSync);
        if (round % 5 == 0)
            editor->componentParamChanged (&editor->getMidiSelector(), 0, (float) (round % 3));
        if (round % 7 == 0)
            processor->setStateInformation (savedState.getData(), (int) savedState.getSize());

        editor->runTimerTick();
        EditorTestBench::OnScreenHost::pump (1);

        ASSERT_GE (editor->getNumVisiblePanels(), 1);
        ASSERT_LE (editor->getNumVisiblePanels(), 4);
        const double shownGain = gain.getValue();
        ASSERT_GE (shownGain, -1.0);
        ASSERT_LE (shownGain, 1.0);
    }

    stop = true;
    audio.join();
    automation.join();
    editor.reset();
}

namespace
{
// A state whose lane 1 has its own name, step count and curve: one-column
// segments, flat at y.
struct LoadableState
{
    LoadableState (const juce::String& name, int numSegments, int y, int steps)
    {
        TemporaryHome home;
        auto processor = createTestProcessor();
        auto& curve = *processor->lanes[0].curve;
        for (int s = 0; s < numSegments; ++s)
        {
            const int left = 64 * s;
            curve.points[2 * s] = { left, y, 0, 0, left + 20, y, true, s };
            curve.points[2 * s + 1] = { left + 64, y, left + 44, y, 0, 0, true, s };
        }
        curve.numPoints = 2 * numSegments;
        curve.numSegments = numSegments;
        curve.renderOverDefaultCurve();
        processor->midiOutput->setSlotName (name, 0);
        processor->laneParameters[0][Table::numSteps]->setIntValueNotifying (steps);
        processor->getStateInformation (bytes);

        // What a load of it puts in place.
        auto loaded = createTestProcessor();
        loaded->setStateInformation (bytes.getData(), (int) bytes.getSize());
        points.assign (loaded->lanes[0].curve->points.get(),
                       loaded->lanes[0].curve->points.get() + loaded->lanes[0].curve->numPoints);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = loaded->lanes[0].curve->table[i].load();
        slotName = name;
        stepCount = steps;
    }

    // Whether the lane holds this state's curve and plays it, but for segment
    // 5, which the window edits.
    bool isHeldBy (const std::vector<ModuleParams::CurvePoint>& heldPoints, const std::vector<double>& heldTable) const
    {
        if (heldPoints.size() != points.size())
            return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].segment != 5 && (heldPoints[i].x != points[i].x || heldPoints[i].y != points[i].y))
                return false;
        for (size_t i = 0; i < table.size(); ++i)
            if ((i < 5 * 256 || i >= 6 * 256) && heldTable[i] != table[i])
                return false;
        return true;
    }

    juce::MemoryBlock bytes;
    std::vector<ModuleParams::CurvePoint> points;
    std::vector<double> table = std::vector<double> ((size_t) CoreAudio::curveTableSize);
    juce::String slotName;
    int stepCount = 0;
};
} // namespace

// A host loads states on a thread of its own while blocks run and, on the
// message thread, the window ticks and the user edits lane 1's curve: no load
// is ever undone by a write-back laid out from the state before it (points and
// table always those of the state loaded), and at the end the window shows
// the last state loaded.
TEST (TidewellAudioProcessorEditorRace, StatesLoadedOnAHostThreadAreNeverUndoneByTheWindow)
{
    TemporaryHome home;
    const LoadableState states[] { { "STATE A", 16, 110, 8 }, { "STATE B", 24, 10, 16 } };
    auto processor = createTestProcessor();
    ProcessorTestHost host (*processor, 48000.0, 256);
    host.playHead.play (120.0, 0.0);
    auto editor = std::make_unique<TidewellAudioProcessorEditor> (*processor);
    auto& curve = *processor->lanes[0].curve;

    std::atomic<bool> stop { false }, loadsDone { false };
    std::thread audio (
        [&]
        {
            while (! stop.load())
            {
                host.midi.clear();
                host.runBlock (256);
            }
        });

    // Three hundred loads, or as many as a slow (sanitised) build makes in 15 s.
    constexpr int mostLoads = 300, fewestLoads = 100;
    const auto until = juce::Time::getMillisecondCounter() + 15000;
    int numLoads = 0, lost = 0, lastLoaded = 0;
    std::thread hostThread (
        [&]
        {
            std::vector<ModuleParams::CurvePoint> heldPoints;
            std::vector<double> heldTable ((size_t) CoreAudio::curveTableSize);
            for (int i = 0; i < mostLoads && (i < fewestLoads || juce::Time::getMillisecondCounter() < until); ++i)
            {
                const auto& state = states[i % 2];
                processor->setStateInformation (state.bytes.getData(), (int) state.bytes.getSize());
                std::this_thread::sleep_for (std::chrono::microseconds (500));
                {
                    const juce::ScopedLock asASaveReadsIt (curve.getPointsLock());
                    heldPoints.assign (curve.points.get(), curve.points.get() + curve.numPoints);
                    for (size_t k = 0; k < heldTable.size(); ++k)
                        heldTable[k] = curve.table[k].load();
                }
                lost += state.isHeldBy (heldPoints, heldTable) ? 0 : 1;
                lastLoaded = i % 2;
                numLoads = i + 1;
            }
            loadsDone = true;
        });

    for (int round = 0; ! loadsDone.load(); ++round)
    {
        editor->runTimerTick();
        auto& view = *editor->getPanel (0).curvesView->getEditor();
        auto& start = *view.getColumn (5).points.front().point;
        start.moveTo (start.getX(), round % 2 == 0 ? 0 : 100);
        view.writePointsToCurve (5, 0, 1, true);
        EditorTestBench::OnScreenHost::pump (1);
    }

    hostThread.join();
    stop = true;
    audio.join();

    EXPECT_EQ (lost, 0) << "of " << numLoads << " loads";
    editor->runTimerTick();
    EditorTestBench::OnScreenHost::pump (10);
    const auto& last = states[lastLoaded];
    auto& panel = editor->getPanel (0);
    EXPECT_EQ (panel.titleLabel->getText(), last.slotName);
    EXPECT_EQ (panel.curvesView->getEditor()->getNumSegments(), last.stepCount);
    EXPECT_EQ (processor->laneParameters[0][Table::numSteps]->getIntValue(), last.stepCount);
    EXPECT_EQ (curve.numPoints, (int) last.points.size());
    EXPECT_EQ (panel.curvesView->getEditor()->getNumStoredColumns(), (int) last.points.size() / 2);
    editor.reset();
}
