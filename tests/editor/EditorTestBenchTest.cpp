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

    void add (const char* what, const juce::MouseEvent& e)
    {
        log.add (juce::String (what) + " " + juce::String (e.x) + "," + juce::String (e.y) + " clicks " +
                 juce::String (e.getNumberOfClicks()) + (e.mods.isLeftButtonDown() ? " L" : "") +
                 (e.mods.isRightButtonDown() ? " R" : "") + (e.mouseWasDraggedSinceMouseDown() ? " dragged" : ""));
        if (juce::String (what) == "drag")
            dragDistances.add (e.getDistanceFromDragStart());
    }

    juce::StringArray log;
    juce::Array<int> dragDistances;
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
