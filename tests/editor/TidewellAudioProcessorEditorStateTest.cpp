#include "../processor/StateTestSupport.h"
#include "CurveEditorFixture.h"
#include "EditorWindowFixture.h"

using namespace CurveFixture;
using Table = LaneParameterTable;

namespace
{
// A lane curve of one-column segments, each flat at the height that y gives it.
void setFlatSegments (CoreAudio::BezierCurveWavetable& curve, int numSegments, const std::function<int (int)>& y)
{
    std::vector<CurvePoint> points;
    for (int s = 0; s < numSegments; ++s)
        addLine (points, s, 1, y (s), y (s));
    setPoints (curve, points, numSegments);
    curve.renderOverDefaultCurve();
}

// Lane 2's curve as a snap at a release leaves it: in its first segment the
// second point lies right of the third, and it is stored in that order.
void setSnappedSegment (CoreAudio::BezierCurveWavetable& curve)
{
    std::vector<CurvePoint> points { point (0, 40, 0, 0, 10, 40, 0), point (40, 90, 30, 90, 50, 90, 0),
                                     point (24, 20, 14, 20, 34, 20, 0), point (64, 70, 54, 70, 0, 0, 0) };
    for (int s = 1; s < 8; ++s)
        addLine (points, s, 1, 38, 96);
    setPoints (curve, points, 8);
    curve.renderOverDefaultCurve();
}

// Lane 1's curve: columns 6 to 9 are one segment, which 8 steps cut at column 8.
void setSegmentReachingPastTheSteps (CoreAudio::BezierCurveWavetable& curve)
{
    setPoints (curve, segmentPastEightSteps (0, 128), 10);
    curve.renderOverDefaultCurve();
}

// Lane 1 sends a 14-bit NRPN and keeps an LSB controller an older state
// stored with it; lane 3 plays -1..0.
void setNrpnAndNegativeOutput (TidewellAudioProcessor& p)
{
    auto& midi = *p.midiOutput;
    midi.setSlotType (CoreAudio::MidiOutputSlot::nrpn, 1);
    midi.setSlotController (300, 1);
    midi.setSlotLsbController (40, 1);
    midi.setSlotMinValue (1000, 1);
    midi.setSlotMaxValue (9000, 1);
    p.laneParameters[3][Table::gainOutMode]->setIntValueNotifying (3);
}

struct StateCase
{
    const char* name;
    std::function<void (TidewellAudioProcessor&)> make;
};
} // namespace

class EditorStateTest : public EditorWindowTest
{
protected:
    GenericParameter& steps (int lane) { return parameter (lane, Table::numSteps); }

    // The user chooses a step count in the lane's control strip.
    void chooseSteps (int lane, int itemId)
    {
        editor->getPanel (lane).sequenceController->stepsBox->setSelectedId (itemId, juce::sendNotificationSync);
        editor->runTimerTick();
    }

    static constexpr int eightSteps = 2, sixteenSteps = 3; // the step box's item ids
};

TEST_F (EditorStateTest, OpeningRefreshingAndClosingTheWindowChangeNothingTheHostSaves)
{
    const StateCase cases[] = {
        { "the default state", [] (TidewellAudioProcessor&) {} },
        { "more stored segments than steps, a cut segment and a snapped one",
          [] (TidewellAudioProcessor& p)
          {
              setFlatSegments (*p.lanes[0].curve, 16, [] (int s) { return s < 8 ? 110 : 10; });
              setSegmentReachingPastTheSteps (*p.lanes[1].curve);
              setSnappedSegment (*p.lanes[2].curve);
          } },
        { "an NRPN with a stored LSB controller and a lane playing -1..0", setNrpnAndNegativeOutput },
        { "a control change stored with a controller number above 127",
          [] (TidewellAudioProcessor& p) { p.midiOutput->setSlotController (300, 2); } },
        { "four panels, shown as three by a hosting product without its own window",
          [] (TidewellAudioProcessor& p)
          {
              juce::MemoryBlock marker;
              juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("KV_HOSTED_BY_HV7105"), marker);
              p.setStateInformation (marker.getData(), (int) marker.getSize());
              p.numVisiblePanels = 4;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor.reset();
        makeProcessor();
        c.make (*processor);
        const auto before = stateBytes (*processor);

        const auto unchanged = [&] (const char* after)
        {
            EditorTestBench::OnScreenHost::pump (20); // the boxes' late notifications
            const auto now = stateBytes (*processor);
            EXPECT_TRUE (now == before) << after << ": " << firstDifference (now, before);
        };

        open();
        unchanged ("opened");
        processor->stateJustLoaded = true; // a refresh, as after a load
        editor->runTimerTick();
        unchanged ("refreshed");
        loadStateBytes (*processor, before); // a host restore while it is open
        editor->runTimerTick();
        unchanged ("reloaded");
        editor.reset();
        unchanged ("closed");
    }
}

TEST_F (EditorStateTest, StepsLoweredAndRaisedInTheWindowBringTheSameSegmentsBackAfterAReload)
{
    // Sixteen segments: the first eight low, the last eight high.
    auto original = createTestProcessor();
    setFlatSegments (*original->lanes[0].curve, 16, [] (int s) { return s < 8 ? 110 : 10; });
    original->laneParameters[0][Table::numSteps]->setIntValueNotifying (16);
    const auto played = tableOf (*original->lanes[0].curve);

    makeProcessor();
    loadStateBytes (*processor, stateBytes (*original));
    open();
    chooseSteps (0, eightSteps);
    ASSERT_EQ (steps (0).getIntValue(), 8);

    // An edit at eight steps: the first segment's start point to the top.
    auto& view = *editor->getPanel (0).curvesView->getEditor();
    view.getColumn (0).points[0].point->moveTo (0, 0);
    ASSERT_TRUE (view.writePointsToCurve (0, 0, 1, true));
    editor.reset();

    // Saved at eight steps, reloaded, raised to sixteen by the host: the last
    // eight segments play as they did.
    auto reloaded = createTestProcessor();
    loadStateBytes (*reloaded, stateBytes (*processor));
    reloaded->laneParameters[0][Table::numSteps]->setIntValueNotifying (16);
    const auto table = tableOf (*reloaded->lanes[0].curve);
    EXPECT_TRUE (std::equal (table.begin() + 256, table.begin() + 16 * 256, played.begin() + 256));
    EXPECT_EQ (table[0], 1.0) << "the edit is kept";

    // And raised in a window, they are shown as they are stored.
    processor = std::move (reloaded);
    open();
    chooseSteps (0, eightSteps);
    chooseSteps (0, sixteenSteps);
    auto& shown = *editor->getPanel (0).curvesView->getEditor();
    EXPECT_EQ (shown.getSegmentSpans(), std::vector<int> (16, 1));
    EXPECT_TRUE (storedAsShown (shown, *processor->lanes[0].curve));
    EXPECT_EQ (shown.getColumn (12).points[1].point->curvePosition, juce::Point<int> (13 * 64, 10));
}

TEST_F (EditorStateTest, AStateLoadedJustAfterTheWindowShowedAnotherStaysAsLoaded)
{
    makeProcessor();
    setNrpnAndNegativeOutput (*processor);
    const auto shown = stateBytes (*processor);
    auto other = createTestProcessor (deviceNames, journal);
    const auto loaded = stateBytes (*other);

    // The window shows the first state; before the message loop turns again a
    // host thread loads the other one.
    open();
    loadStateBytes (*processor, loaded);
    EditorTestBench::OnScreenHost::pump (50);
    EXPECT_TRUE (stateBytes (*processor) == loaded) << firstDifference (stateBytes (*processor), loaded);

    editor->runTimerTick();
    EditorTestBench::OnScreenHost::pump (50);
    EXPECT_TRUE (stateBytes (*processor) == loaded) << firstDifference (stateBytes (*processor), loaded);
    EXPECT_NE (shown, loaded);
}

TEST_F (EditorStateTest, AStepCountAHostSetsIsShownByTheNextTickAndKeepsTheStepsBeyondIt)
{
    // Lane 0 plays steps, each its own value; lane 1 plays sixteen curve segments.
    const auto prepare = [] (TidewellAudioProcessor& p)
    {
        p.laneParameters[0][Table::type]->setIntValueNotifying (2);
        for (int i = 0; i < 128; ++i)
            (*p.lanes[0].stepValues)[(size_t) i].value.store ((i + 1) / 128.0);
        setFlatSegments (*p.lanes[1].curve, 16, [] (int s) { return 8 * s; });
    };
    makeProcessor();
    prepare (*processor);
    open();

    // A host sets the count as VST 2.4 hosts do, by the parameter's index,
    // although it offers no automation lane for it.
    const auto hostSets = [this] (int lane, int count)
    {
        auto* hostParameter = processor->getParameters()[hostIndex (lane, Table::numSteps)];
        hostParameter->setValue ((float) (count - 1) / 127.0f);
        editor->runTimerTick();
    };
    const auto shows = [this] (int lane, int count)
    {
        auto& panel = editor->getPanel (lane);
        EXPECT_EQ (steps (lane).getIntValue(), count) << "the lane plays";
        EXPECT_EQ (panel.stepsView->getNumSteps(), count);
        EXPECT_EQ (panel.stepsView->getWidth(), 16 + 64 * count) << "the step view and its grid";
        EXPECT_EQ (panel.sequenceController->stepsBox->getText(), juce::String (count));
        EXPECT_EQ (panel.curvesView->getEditor()->getNumSegments(), count);
    };

    hostSets (0, 16);
    shows (0, 16);
    hostSets (0, 4);
    shows (0, 4);
    hostSets (1, 12);
    shows (1, 12);
    EXPECT_TRUE (storedAsShown (*editor->getPanel (1).curvesView->getEditor(), *processor->lanes[1].curve));
    hostSets (0, 12);
    shows (0, 12);

    // The window stored nothing of its own: the same as the lane without a
    // window, given the same counts, also after a reload and a reopen.
    auto windowless = createTestProcessor (deviceNames, journal);
    prepare (*windowless);
    windowless->laneParameters[0][Table::numSteps]->setIntValueNotifying (12);
    windowless->laneParameters[1][Table::numSteps]->setIntValueNotifying (12);
    const auto expected = stateBytes (*windowless);
    EditorTestBench::OnScreenHost::pump (20);
    EXPECT_TRUE (stateBytes (*processor) == expected) << firstDifference (stateBytes (*processor), expected);

    editor.reset();
    loadStateBytes (*processor, expected);
    open();
    shows (0, 12);
    shows (1, 12);
    EXPECT_TRUE (stateBytes (*processor) == expected) << firstDifference (stateBytes (*processor), expected);
}
