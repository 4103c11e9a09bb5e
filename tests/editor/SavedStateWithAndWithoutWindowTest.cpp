/*
 * Checks that an open editor window neither alters the state a host saves nor lags behind what the
 * lanes hold. Seeded random states and host actions go into a processor with a window on it. Its
 * saved bytes are then compared with those taken before the window opened, or with a second
 * processor given the same actions and no window. The window follows through timer ticks and
 * queued notifications, so ticks and pumping come before the comparisons that depend on them. Each
 * round resets the editor before it makes the next processor.
 */
#include "../processor/StateTestSupport.h"
#include "EditorWindowFixture.h"
#include "NoteDivisions.h"
#include "RandomValidState.h"

#include <cmath>

using Table = LaneParameterTable;
namespace Geometry = EditorWindowGeometry;

namespace
{
constexpr int numSeeds = 12;
constexpr int numLanes = TidewellAudioProcessor::numLanes;

// A host's automation of one parameter, as a VST 2.4 host's setParameter
// reaches it: an unchanged value is dropped.
void hostSets (GenericParameter& parameter, float normalised)
{
    if (parameter.getValue() != normalised)
        parameter.setValueNotifyingHost (normalised);
}

// One host action of a seeded sequence: a lane parameter set to a value a
// host sends, or a whole state loaded.
struct HostAction
{
    // A load leaves lane without effect, since the state covers all lanes.
    int lane = 0, index = 0; // index < 0: a state load
    // Filled for a load only. The value of a parameter action is not kept here: apply draws it
    // when the action runs.
    std::string state;
};

// Gives a normalised value in 0..1. How many numbers it draws depends on the parameter's kind, so
// two generators stay in step only if they are asked about the same parameters in the same order.
float hostValueFor (const GenericParameter& parameter, juce::Random& random)
{
    // An integer parameter's own positions, or anything at all.
    if (parameter.getKind() == GenericParameter::integerKind && random.nextBool())
    {
        // The range must hold more than one value, as the span is the divisor. A parameter over
        // 1..3 has span 2 and yields 0, 0.5 or 1.
        const int span = parameter.getMaxValue() - parameter.getMinValue();
        return (float) random.nextInt (span + 1) / (float) span;
    }
    // The eighths include both ends, 0/8 and 8/8; nextFloat stays below 1, so the top of a range
    // comes from the eighths.
    return random.nextBool() ? (float) random.nextInt (9) / 8.0f : random.nextFloat();
}

// Draws 40 actions, about one in ten of them a state load. The list depends on the seed alone, so
// a failing seed can be run again.
std::vector<HostAction> hostActions (juce::int64 seed, const std::function<std::string (juce::int64)>& stateOfSeed)
{
    // The rate controls and the step count most often: they are where the
    // window keeps a view of its own.
    const int favoured[] = { Table::freqMode, Table::freq, Table::ratioNum, Table::ratioDenum, Table::numSteps };
    juce::Random random (seed);
    std::vector<HostAction> actions;

    for (int k = 0; k < 40; ++k)
    {
        HostAction action;
        action.lane = random.nextInt (numLanes);
        if (random.nextInt (10) == 0)
        {
            action.index = -1;
            // k stays below 100, so no two loads share a seed: seed 1 uses 100..139 and seed 2
            // uses 200..239, all clear of the starting seeds 1..12.
            action.state = stateOfSeed (seed * 100 + k);
        }
        else
        {
            // The 5 must match the length of favoured. The other half of the picks covers the
            // whole table, the favoured ones included.
            action.index = random.nextBool() ? favoured[random.nextInt (5)] : random.nextInt (Table::numParameters);
        }
        actions.push_back (std::move (action));
    }
    return actions;
}
} // namespace

class SavedStateWithAndWithoutWindowTest : public EditorWindowTest
{
protected:
    // Builds the state in a processor of its own and returns only its bytes, so the processors
    // under comparison meet it through a load.
    std::string randomState (juce::int64 seed)
    {
        auto source = createTestProcessor (deviceNames, journal);
        RandomValidState::make (*source, seed);
        return stateBytes (*source);
    }

    // What a user does who only looks: every lane's panel scrolled into view,
    // the pointer over its curve and its steps, its MIDI output panel opened
    // by the gear button and closed again.
    void lookAtEveryLane()
    {
        using Sender = EditorTestBench::MouseEventSender;
        for (int lane = 0; lane < numLanes; ++lane)
        {
            auto& panel = editor->getPanel (lane);
            editor->getViewport().setViewPosition (0, lane * Geometry::panelHeight);
            editor->runTimerTick();
            for (auto* view : { (juce::Component*) panel.curvesView.get(), (juce::Component*) panel.stepsView.get() })
            {
                // Only moves and leaves, with no press, so nothing here counts as an edit.
                Sender pointer (*view);
                pointer.hover ({ 100.0f, 50.0f });
                pointer.leave();
            }
            Sender gear (*panel.midiOutButton);
            // The same button opens and closes the panel. The tick and the pump between the clicks
            // let the panel's queued notifications run while it is still open.
            gear.click ({ 7.0f, 7.0f });
            EXPECT_TRUE (panel.midiOutPanel->isVisible());
            editor->runTimerTick();
            EditorTestBench::OnScreenHost::pump (5);
            gear.click ({ 7.0f, 7.0f });
            editor->runTimerTick();
        }
    }

    // The window shows what the lane holds: the mode boxes, the step count,
    // the rate knob of the rate mode and the ratio.
    void expectWindowShowsLanes()
    {
        for (int lane = 0; lane < numLanes; ++lane)
        {
            SCOPED_TRACE ("lane " + std::to_string (lane + 1));
            auto& strip = *editor->getPanel (lane).sequenceController;
            const auto& table = processor->laneParameters[(size_t) lane];
            // The mode selects the rate control on show: 1 the SYNC knob, 2 the ratio boxes, 3 the
            // FREE knob.
            const int mode = table[Table::freqMode]->getIntValue();

            EXPECT_EQ (strip.modeBox->getSelectedId(), table[Table::type]->getIntValue());
            EXPECT_EQ (strip.rateModeBox->getSelectedId(), mode);
            EXPECT_EQ (strip.stepsBox->getText(), juce::String (table[Table::numSteps]->getIntValue()));
            EXPECT_EQ (strip.directionBox->getSelectedId(), table[Table::direction]->getIntValue());
            EXPECT_EQ (strip.triggerBox->getSelectedId(), table[Table::retrig]->getIntValue());

            EXPECT_EQ (strip.syncRateKnob->isVisible(), mode == 1);
            EXPECT_EQ (strip.freeRateKnob->isVisible(), mode == 3);
            EXPECT_EQ (strip.ratioNumeratorBox->isVisible(), mode == 2);
            // Mode 2 also lands on the FREE knob here, but the check below skips it.
            auto& knob = mode == 1 ? *strip.syncRateKnob : *strip.freeRateKnob;
            if (mode != 2)
            {
                // A knob cannot show a value beyond its ends, so the lane's value is limited to
                // them first.
                const auto freq =
                    juce::jlimit (knob.getMinimum(), knob.getMaximum(), (double) table[Table::freq]->getValue());
                // The knob rounds to its grid while the lane keeps the host's value, hence a
                // tolerance of one interval. On a grid of 0.04, a host's 0.5 lies between 0.48 and
                // 0.52.
                EXPECT_NEAR (knob.getValue(), freq, knob.getInterval()) << "freq " << table[Table::freq]->getValue();
            }
            if (mode == 1)
            {
                // Expected from the lane's own value, not from the knob's rounded one.
                EXPECT_EQ (strip.rateValueLabel->getText(),
                           CoreAudio::getDivisionText (table[Table::freq]->getValue()));
            }
            // A ratio off the boxes' whole numbers shows as the lane runs it.
            EXPECT_FLOAT_EQ ((float) strip.ratioNumeratorBox->getText().getDoubleValue(),
                             table[Table::ratioNum]->getRangedValue());
            EXPECT_FLOAT_EQ ((float) strip.ratioDenominatorBox->getText().getDoubleValue(),
                             table[Table::ratioDenum]->getRangedValue());
        }
    }

    // The value is drawn before hostSets decides whether to drop it, so a dropped value still
    // advances the generator. A load draws nothing.
    void apply (TidewellAudioProcessor& p, const HostAction& action, juce::Random& values)
    {
        if (action.index < 0)
        {
            loadStateBytes (p, action.state);
            return;
        }
        auto& parameter = *p.laneParameters[(size_t) action.lane][action.index];
        hostSets (parameter, hostValueFor (parameter, values));
    }
};

TEST_F (SavedStateWithAndWithoutWindowTest, LookingAtEveryLaneChangesNothingTheHostSaves)
{
    for (int seed = 1; seed <= numSeeds; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        editor.reset();
        makeProcessor();
        RandomValidState::make (*processor, seed);
        const auto before = stateBytes (*processor);

        // Every stage is compared with the same bytes from before the window opened, so the first
        // failure names the stage that changed them.
        const auto unchanged = [&] (const char* after)
        {
            EditorTestBench::OnScreenHost::pump (10); // the boxes' and knobs' late notifications
            const auto now = stateBytes (*processor);
            EXPECT_TRUE (now == before) << after << ": " << firstDifference (now, before);
        };

        open();
        unchanged ("opened");
        for (int tick = 0; tick < 5; ++tick)
            editor->runTimerTick();
        unchanged ("ticking");
        lookAtEveryLane();
        // lookAtEveryLane checks that the panels open; this checks that the second click closed
        // one again.
        ASSERT_FALSE (editor->getPanel (3).midiOutPanel->isVisible());
        unchanged ("looked at");
        editor.reset();
        unchanged ("closed");
    }
}

TEST_F (SavedStateWithAndWithoutWindowTest, AHostSavesTheSameWithTheWindowOpenAsWithout)
{
    for (int seed = 1; seed <= numSeeds; ++seed)
    {
        SCOPED_TRACE ("seed " + std::to_string (seed));
        editor.reset();
        makeProcessor();
        auto without = createTestProcessor (deviceNames, journal);
        const auto start = randomState (seed);
        // Both processors load the same bytes. Building one through the setters instead would
        // compare a built state with a loaded one.
        loadStateBytes (*processor, start);
        loadStateBytes (*without, start);
        open();

        const auto actions = hostActions (seed, [this] (juce::int64 s) { return randomState (s); });
        // Two generators with one seed give both processors the same values; a shared one would
        // hand each of them different numbers.
        juce::Random withValues (seed), withoutValues (seed);
        for (const auto& action : actions)
        {
            apply (*processor, action, withValues);
            apply (*without, action, withoutValues);
            // The window takes in each action before the next, so anything it wrote back would be
            // in place when later actions arrive.
            editor->runTimerTick();
            EditorTestBench::OnScreenHost::pump (2);
        }
        editor->runTimerTick();
        EditorTestBench::OnScreenHost::pump (10);

        const auto withWindow = stateBytes (*processor), withoutWindow = stateBytes (*without);
        EXPECT_TRUE (withWindow == withoutWindow) << firstDifference (withWindow, withoutWindow);
        expectWindowShowsLanes();
    }
}

// The settings a host's generic view may set besides the automatable ones,
// each shown by the open window at its next tick as it is after a load.
TEST_F (SavedStateWithAndWithoutWindowTest, AHostsChangeOfARateModeRatioStepCountOrTypeShowsAtTheNextTick)
{
    struct Case
    {
        const char* name;
        int index;
        float normalised;
        std::function<bool (SequencePanel&)> shown;
    };
    // The values are (wanted - lowest) / (highest - lowest): 24 in 1..64 is 23/63, 16 in 1..128 is
    // 15/127, and 2 in 1..3 is 0.5.
    const Case cases[] = {
        { "rate mode FREE", Table::freqMode, 1.0f,
          [] (SequencePanel& p)
          {
              auto& strip = *p.sequenceController;
              return strip.rateModeBox->getSelectedId() == 3 && strip.freeRateKnob->isVisible() &&
                     ! strip.syncRateKnob->isVisible();
          } },
        { "ratio 24", Table::ratioNum, 23.0f / 63.0f,
          [] (SequencePanel& p) { return p.sequenceController->ratioNumeratorBox->getText() == "24"; } },
        { "16 steps", Table::numSteps, 15.0f / 127.0f,
          [] (SequencePanel& p)
          {
              // The curve editor must follow as well as the box, with one segment span for each of
              // the 16 steps.
              return p.sequenceController->stepsBox->getText() == "16" &&
                     p.curvesView->getEditor()->getSegmentSpans().size() == 16;
          } },
        { "type STEPS", Table::type, 0.5f,
          [] (SequencePanel& p)
          { return p.sequenceController->modeBox->getSelectedId() == 2 && p.stepsViewport->isVisible(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        editor.reset();
        makeProcessor();
        open();
        // The second lane, so a change shown in the first lane's panel by mistake would fail.
        auto& parameter = *processor->laneParameters[1][c.index];
        hostSets (parameter, c.normalised);
        // Taken after the host's change and before the tick, so the last check catches a tick that
        // writes to the processor. Nothing is pumped in between: the one tick must be enough.
        const auto saved = stateBytes (*processor);
        editor->runTimerTick();
        EXPECT_TRUE (c.shown (editor->getPanel (1)));
        EXPECT_EQ (parameter.getValue(), c.normalised);
        EXPECT_TRUE (stateBytes (*processor) == saved);
    }
}
