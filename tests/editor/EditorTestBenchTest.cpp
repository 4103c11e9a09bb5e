/*
 * Tests the mouse senders, snapshot and pixel probes that the editor tests rely on. A recording
 * component turns the mouse callbacks it gets into lines of text, and the tests compare that log
 * with an expected sequence. MouseEventSender is tested on a bare component without a window,
 * while OnScreenHost sends its input through a real window and needs a display. The on-screen
 * tests share a fixture that builds the window, empties the logs and then leaves the test to drive
 * the host.
 */
#include "EditorTestBench.h"

#include <gtest/gtest.h>

using namespace EditorTestBench;

namespace
{
// Records what a curve or step editor would see of the mouse.
struct RecordingComponent : juce::Component
{
    void mouseEnter (const juce::MouseEvent& e) override { add ("enter", e); }
    void mouseExit (const juce::MouseEvent& e) override { add ("exit", e); }
    void mouseMove (const juce::MouseEvent& e) override { add ("move", e); }
    void mouseDown (const juce::MouseEvent& e) override { add ("down", e); }
    void mouseDrag (const juce::MouseEvent& e) override { add ("drag", e); }
    void mouseUp (const juce::MouseEvent& e) override { add ("up", e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { add ("double", e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override
    {
        add ("wheel", e);
        wheelDeltas.add (wheel.deltaY);
    }

    // Builds one log line, for example "drag 13,24 clicks 1 L dragged". Positions are relative to
    // the component that received the event, and the button and dragged marks appear only while
    // they apply, so a plain move ends after its click count.
    void add (const char* what, const juce::MouseEvent& e)
    {
        log.add (juce::String (what) + " " + juce::String (e.x) + "," + juce::String (e.y) + " clicks " +
                 juce::String (e.getNumberOfClicks()) + (e.mods.isLeftButtonDown() ? " L" : "") +
                 (e.mods.isRightButtonDown() ? " R" : "") + (e.mouseWasDraggedSinceMouseDown() ? " dragged" : ""));
        // Distances are kept apart from the log, so the two can be checked separately; they are
        // whole pixels from the press, not from the previous drag.
        if (juce::String (what) == "drag")
            dragDistances.add (e.getDistanceFromDragStart());
    }

    juce::StringArray log;
    juce::Array<int> dragDistances;
    juce::Array<float> wheelDeltas;
};

// The bench's own on-screen tests: a window holding a recording component at
// (20, 10), and a sibling beside it.
struct OnScreenFixture : ::testing::Test
{
    void SetUp() override
    {
        // Skipping here keeps the test body from running, so the tests can use host without
        // checking it for null.
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";

        content.setSize (200, 100);
        target.setBounds (20, 10, 100, 80);
        sibling.setBounds (130, 10, 60, 80);
        content.addAndMakeVisible (target);
        content.addAndMakeVisible (sibling);
        host = std::make_unique<OnScreenHost> (content);
        // Showing the window may already send events if the pointer happens to be over it, so the
        // logs are emptied after the host exists. Emptied earlier, they could start with stray
        // lines.
        target.log.clear();
        sibling.log.clear();
    }

    // Takes the host down while the components it shows still exist. After a skipped set-up the
    // pointer is null and the reset does nothing.
    void TearDown() override { host.reset(); }

    juce::Component content;
    RecordingComponent target, sibling;
    std::unique_ptr<OnScreenHost> host;
};
} // namespace

TEST (EditorTestBench, MouseEventSenderDeliversAGestureInOrder)
{
    RecordingComponent target;
    target.setSize (100, 100);
    MouseEventSender mouse (target);

    mouse.hover ({ 5.0f, 5.0f });
    mouse.press ({ 10.0f, 20.0f });
    mouse.drag ({ 13.0f, 24.0f });
    mouse.release ({ 13.0f, 24.0f });
    mouse.press ({ 50.0f, 50.0f }, juce::ModifierKeys::rightButtonModifier);
    mouse.release ({ 50.0f, 50.0f });
    mouse.doubleClick ({ 30.0f, 30.0f });
    mouse.leave();

    // The sender reports one click even for enter, move and exit, where the on-screen host reports
    // none. A double-click arrives as two full press and release pairs, counted 1 and 2, with the
    // double-click callback last.
    const juce::StringArray expected {
        "enter 5,5 clicks 1",          "move 5,5 clicks 1",
        "down 10,20 clicks 1 L",       "drag 13,24 clicks 1 L dragged",
        "up 13,24 clicks 1 L dragged", "down 50,50 clicks 1 R",
        "up 50,50 clicks 1 R",         "down 30,30 clicks 1 L",
        "up 30,30 clicks 1 L",         "down 30,30 clicks 2 L",
        "up 30,30 clicks 2 L",         "double 30,30 clicks 2 L",
        "exit -1,-1 clicks 1",
    };
    EXPECT_EQ (target.log.joinIntoString ("\n"), expected.joinIntoString ("\n"));
    // Stops the test before the index below if no drag was recorded. The drag goes 3 right and 4
    // down from the press, which gives a distance of 5.
    ASSERT_EQ (target.dragDistances.size(), 1);
    EXPECT_EQ (target.dragDistances[0], 5) << "drags measure from the press";
}

TEST (EditorTestBench, SnapshotsLandInTheBuildTreeAndProbesReadThem)
{
    struct Square : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colours::red);
            g.fillRect (2, 2, 3, 3);
        }
    } square;
    square.setSize (10, 10);

    // At scale 2 the 10 by 10 component becomes a 20 by 20 image, and the probes count in image
    // pixels. The red square at 2,2 with side 3 therefore covers 4,4 to 9,9, which is 36 pixels.
    const auto image = snapshot (square, "bench-probe", 2.0f);
    EXPECT_TRUE (snapshotFolder().getChildFile ("bench-probe.png").existsAsFile());
    EXPECT_EQ (image.getWidth(), 20);
    EXPECT_TRUE (pixelNear (image, 5, 5, juce::Colours::red, 0));
    EXPECT_TRUE (pixelNear (image, 12, 12, juce::Colours::black, 0));
    EXPECT_EQ (boundsOfPixelsDiffering (image, image.getBounds(), juce::Colours::black),
               juce::Rectangle<int> (4, 4, 6, 6));
    EXPECT_EQ (countPixels (image, image.getBounds(), [] (juce::Colour c) { return c == juce::Colours::red; }), 36);
    EXPECT_FALSE (colourNear (juce::Colours::red, juce::Colours::black));
}

TEST_F (OnScreenFixture, PressDragAndReleaseGoThroughTheFrameworksDispatch)
{
    host->moveMouseTo (target, { 5.0f, 5.0f });
    host->pressAt (target, { 10.0f, 20.0f });
    // Two steps split the path evenly, so the first drag lands halfway at 20,30 and the second at
    // 30,40.
    host->dragTo (target, { 30.0f, 40.0f }, 2);
    // Past the component's edge onto its sibling: a drag stays with the
    // component that was pressed, in its coordinates.
    host->dragTo (sibling, { 10.0f, 20.0f }, 1);
    host->releaseAt (sibling, { 10.0f, 20.0f });

    // Moves carry no click count; a move of more than a few pixels counts as a drag.
    const juce::StringArray expected {
        "enter 5,5 clicks 0",
        "move 5,5 clicks 0",
        "move 10,20 clicks 0",
        "down 10,20 clicks 1 L",
        "drag 20,30 clicks 1 L dragged",
        "drag 30,40 clicks 1 L dragged",
        "drag 120,20 clicks 1 L dragged",
        "up 120,20 clicks 1 L dragged",
        "exit 120,20 clicks 0",
    };
    EXPECT_EQ (target.log.joinIntoString ("\n"), expected.joinIntoString ("\n"));
    // All distances run from the press at 10,20: 10 by 10 gives 14, 20 by 20 gives 28. The last
    // point is 10,20 in the sibling, whose left edge lies 110 to the right of the target's, so the
    // target sees 120,20 and a distance of 110.
    EXPECT_EQ (target.dragDistances, (juce::Array<int> { 14, 28, 110 }));
    // The pointer is now over the sibling, which learns of it at the release.
    EXPECT_EQ (sibling.log.joinIntoString ("\n"), "enter 10,20 clicks 0");
    EXPECT_TRUE (sibling.isMouseOver());
}

TEST_F (OnScreenFixture, RightClickCarriesThePopupTrigger)
{
    struct PopupWatcher : RecordingComponent
    {
        // Replaces the logging callback, so a press on the watcher leaves no "down" line in its
        // log.
        void mouseDown (const juce::MouseEvent& e) override { popupTrigger = e.mods.isPopupMenu(); }
        bool popupTrigger = false;
    } watcher;
    // Covers just the target's top left corner, so the click at 40,50 still reaches the target
    // itself.
    watcher.setBounds (0, 0, 10, 10);
    target.addAndMakeVisible (watcher);

    host->rightClickAt (target, { 40.0f, 50.0f });
    host->rightClickAt (watcher, { 4.0f, 4.0f });

    EXPECT_TRUE (target.log.contains ("down 40,50 clicks 1 R"));
    EXPECT_TRUE (target.log.contains ("up 40,50 clicks 1 R"));
    EXPECT_TRUE (watcher.popupTrigger);
}

TEST_F (OnScreenFixture, OnlyDoubleClickCountsTwoClicks)
{
    // Two single clicks at one place, as fast as the test runs: two clicks of
    // their own, no double-click.
    host->clickAt (target, { 30.0f, 30.0f });
    host->clickAt (target, { 30.0f, 30.0f });
    host->doubleClickAt (target, { 30.0f, 30.0f });

    juce::StringArray presses;
    // Leaves out pointer movement, which depends on where the pointer was before; what remains is
    // the order and count of the clicks.
    for (const auto& line : target.log)
        if (! line.startsWith ("move") && ! line.startsWith ("enter"))
            presses.add (line);

    const juce::StringArray expected {
        "down 30,30 clicks 1 L", "up 30,30 clicks 1 L",   "down 30,30 clicks 1 L",
        "up 30,30 clicks 1 L",   "down 30,30 clicks 1 L", "up 30,30 clicks 1 L",
        "down 30,30 clicks 2 L", "up 30,30 clicks 2 L",   "double 30,30 clicks 2 L",
    };
    EXPECT_EQ (presses.joinIntoString ("\n"), expected.joinIntoString ("\n"));
}

TEST_F (OnScreenFixture, WheelReachesTheComponentUnderThePointer)
{
    // Both amounts are exact in binary floating point, so the recorded deltas can be compared for
    // equality.
    host->wheelAt (sibling, { 5.0f, 5.0f }, -0.25f);
    host->wheelAt (target, { 50.0f, 60.0f }, 0.5f);

    EXPECT_EQ (sibling.wheelDeltas, (juce::Array<float> { -0.25f }));
    EXPECT_EQ (target.wheelDeltas, (juce::Array<float> { 0.5f }));
    EXPECT_TRUE (target.log.contains ("wheel 50,60 clicks 0"));
}

// What MouseEventSender cannot show: a parent listening to its children hears
// their events, with the child as the event's component.
TEST_F (OnScreenFixture, NestedMouseListenersHearTheirChildren)
{
    struct Listener : juce::MouseListener
    {
        void mouseDown (const juce::MouseEvent& e) override { sources.add (e.eventComponent); }
        void mouseDrag (const juce::MouseEvent& e) override { sources.add (e.eventComponent); }
        juce::Array<juce::Component*> sources;
    } listener;
    // The true asks for events of nested children as well; without it the listener would hear just
    // those of content itself.
    content.addMouseListener (&listener, true);

    host->pressAt (target, { 10.0f, 10.0f });
    host->dragTo (target, { 12.0f, 10.0f }, 1);
    host->releaseAt (target, { 12.0f, 10.0f });
    // content belongs to the fixture and outlives this local listener, so it must be removed
    // before the test returns or content would keep a dangling pointer.
    content.removeMouseListener (&listener);

    // One entry comes from the press and one from the single drag step; the listener does not
    // record the release.
    EXPECT_EQ (listener.sources, (juce::Array<juce::Component*> { &target, &target }));
}
