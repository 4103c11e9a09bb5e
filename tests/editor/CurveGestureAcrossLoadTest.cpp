// A state load while the user's mouse is pressed in the curve view: the host
// may load on its own thread, and the window shows the load at its next tick,
// in the middle of the gesture. What the gesture did before the load was laid
// out on the curve shown then, and none of it lands on the loaded one.
#include "../processor/StateTestSupport.h"
#include "CurveEditorFixture.h"
#include "EditorWindowFixture.h"

#include <thread>

using namespace CurveFixture;
using namespace EditorTestBench;

namespace
{
enum class Gesture
{
    point,   // a segment's last point, dragged up
    segment, // the background of a segment, dragged up: the whole segment moves
    handle,  // the outgoing handle of a segment's first point
};

enum class LoadThread
{
    message,
    host
};

struct GestureCase
{
    const char* name;
    Gesture gesture;
    LoadThread thread;
};

juce::Point<float> centreOf (const juce::Component& c)
{
    return c.getPosition().toFloat() + juce::Point<float> (8.0f, 8.0f);
}
} // namespace

class CurveGestureAcrossLoad : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";

        // The state the host loads: lane 0 flat at y 20 in all eight segments.
        auto other = createTestProcessor (deviceNames, journal);
        std::vector<CurvePoint> points;
        for (int s = 0; s < 8; ++s)
            addLine (points, s, 1, 20, 20);
        setPoints (*other->lanes[0].curve, points, 8);
        other->lanes[0].curve->renderOverDefaultCurve();
        loaded = stateBytes (*other);
        loadedTable = tableOf (*other->lanes[0].curve);
        shownFirst = stateBytes (*createTestProcessor (deviceNames, journal));

        open();
        screen = std::make_unique<OnScreenHost> (*editor);
    }

    void TearDown() override { screen.reset(); }

    WaveformEditor& curveEditor() { return *editor->getPanel (0).curvesView->getEditor(); }
    CoreAudio::BezierCurveWavetable& curve() { return *processor->lanes[0].curve; }

    void load (LoadThread thread)
    {
        if (thread == LoadThread::message)
            loadStateBytes (*processor, loaded);
        else
            std::thread ([this] { loadStateBytes (*processor, loaded); }).join();
    }

    // Where the gesture presses, on the default curve the window shows first.
    juce::Point<float> pressPosition (Gesture gesture)
    {
        auto& ed = curveEditor();
        if (gesture == Gesture::point)
            return centreOf (*ed.getColumn (2).points[1].point);
        if (gesture == Gesture::segment)
            return { 8.0f + 64 * 3 + 32, 8.0f + 64 };

        // A handle is shown, and can be pressed, once its point is selected.
        screen->clickAt (ed, centreOf (*ed.getColumn (2).points[0].point));
        return centreOf (*ed.getColumn (2).points[0].outHandle);
    }

    ::testing::AssertionResult holdsTheLoad()
    {
        const auto now = stateBytes (*processor);
        if (now != loaded)
            return ::testing::AssertionFailure() << "the state is not the loaded one " << firstDifference (now, loaded);
        if (tableOf (curve()) != loadedTable)
            return ::testing::AssertionFailure() << "the lane plays another table";
        return storedAsShown (curveEditor(), curve());
    }

    std::unique_ptr<OnScreenHost> screen;
    std::string loaded, shownFirst;
    std::vector<double> loadedTable;
};

TEST_F (CurveGestureAcrossLoad, AGestureBegunBeforeALoadWritesNothingOverTheLoadedCurve)
{
    const GestureCase cases[] {
        { "a point, loaded on the message thread", Gesture::point, LoadThread::message },
        { "a segment, loaded on the message thread", Gesture::segment, LoadThread::message },
        { "a segment, loaded on a host thread", Gesture::segment, LoadThread::host },
        { "a handle, loaded on a host thread", Gesture::handle, LoadThread::host },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        loadStateBytes (*processor, shownFirst);
        editor->runTimerTick();

        const auto from = pressPosition (c.gesture);
        const auto up = [from] (int dy) { return from.translated (3.0f, (float) -dy); };
        screen->pressAt (curveEditor(), from);
        screen->dragTo (curveEditor(), up (10));
        load (c.thread);
        screen->dragTo (curveEditor(), up (15));
        editor->runTimerTick(); // the window shows the load, the mouse still pressed
        screen->dragTo (curveEditor(), up (25));
        screen->releaseAt (curveEditor(), up (25));
        OnScreenHost::pump (30);

        EXPECT_TRUE (holdsTheLoad());
        EXPECT_EQ (curveEditor().getColumn (3).points[0].point->curvePosition.y, 20) << "the window shows the load";
    }

    // The next gesture edits the loaded curve: segment 5 dragged down by 10.
    const juce::Point<float> from (8.0f + 64 * 5 + 32, 8.0f + 64);
    screen->pressAt (curveEditor(), from);
    screen->dragTo (curveEditor(), from.translated (0.0f, 10.0f));
    screen->releaseAt (curveEditor(), from.translated (0.0f, 10.0f));
    const auto stored = pointsOf (curve());
    EXPECT_EQ (stored[10].y, 30);
    EXPECT_EQ (stored[11].y, 30);
    EXPECT_TRUE (storedAsShown (curveEditor(), curve()));
}

TEST_F (CurveGestureAcrossLoad, ADragPaintingAPresetPaintsNothingOnceTheLoadIsShown)
{
    auto& ed = curveEditor();
    auto& presets = *editor->getPanel (0).presetPanel;
    auto& icon = presets.getIcon (2);
    screen->clickAt (icon, icon.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (presets.hasSelection());

    // Segment 1 takes the shape at the press, before the load.
    const juce::Point<float> from (8.0f + 64 + 32, 8.0f + 64);
    screen->moveMouseTo (ed, from);
    screen->pressAt (ed, from);
    screen->dragTo (ed, from.translated (20.0f, 0.0f));
    ASSERT_EQ (ed.getSegmentShape (1).size(), 3u);

    load (LoadThread::message);
    editor->runTimerTick();
    screen->dragTo (ed, from.translated (64.0f * 3, 0.0f), 8);
    screen->releaseAt (ed, from.translated (64.0f * 3, 0.0f));
    OnScreenHost::pump (30);
    EXPECT_TRUE (holdsTheLoad());
}
