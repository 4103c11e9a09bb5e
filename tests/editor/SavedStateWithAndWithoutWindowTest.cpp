#include "../processor/StateTestSupport.h"
#include "EditorWindowFixture.h"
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
    int lane = 0, index = 0; // index < 0: a state load
    std::string state;
};

float hostValueFor (const GenericParameter& parameter, juce::Random& random)
{
    // An integer parameter's own positions, or anything at all.
    if (parameter.getKind() == GenericParameter::integerKind && random.nextBool())
    {
        const int span = parameter.getMaxValue() - parameter.getMinValue();
        return (float) random.nextInt (span + 1) / (float) span;
    }
    return random.nextBool() ? (float) random.nextInt (9) / 8.0f : random.nextFloat();
}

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
            action.state = stateOfSeed (seed * 100 + k);
        }
        else
        {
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
                Sender pointer (*view);
                pointer.hover ({ 100.0f, 50.0f });
                pointer.leave();
            }
            Sender gear (*panel.midiOutButton);
            gear.click ({ 7.0f, 7.0f });
            EXPECT_TRUE (panel.midiOutPanel->isVisible());
            editor->runTimerTick();
            EditorTestBench::OnScreenHost::pump (5);
            gear.click ({ 7.0f, 7.0f });
            editor->runTimerTick();
        }
    }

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
        loadStateBytes (*processor, start);
        loadStateBytes (*without, start);
        open();

        const auto actions = hostActions (seed, [this] (juce::int64 s) { return randomState (s); });
        juce::Random withValues (seed), withoutValues (seed);
        for (const auto& action : actions)
        {
            apply (*processor, action, withValues);
            apply (*without, action, withoutValues);
            editor->runTimerTick();
            EditorTestBench::OnScreenHost::pump (2);
        }
        editor->runTimerTick();
        EditorTestBench::OnScreenHost::pump (10);

        const auto withWindow = stateBytes (*processor), withoutWindow = stateBytes (*without);
        EXPECT_TRUE (withWindow == withoutWindow) << firstDifference (withWindow, withoutWindow);
    }
}
