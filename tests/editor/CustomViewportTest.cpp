#include "EditorTestBench.h"

#include "widgets/CustomViewport.h"

using namespace EditorTestBench;

namespace
{
struct WheelRecorder : juce::Component
{
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++turns; }
    int turns = 0;
};
} // namespace

TEST (CustomViewport, TheWheelScrollsNothingAndStopsAtTheViewport)
{
    WheelRecorder parent;
    parent.setSize (400, 300);
    CustomViewport viewport ("viewport");
    EXPECT_EQ (viewport.getName(), "viewport");
    viewport.setBounds (0, 0, 400, 200);
    parent.addAndMakeVisible (viewport);

    juce::Component lanes; // taller than the viewport, so it could scroll both ways
    lanes.setSize (800, 740);
    viewport.setViewedComponent (&lanes, false);
    viewport.setViewPosition (0, 100);

    // A turn over the lanes goes up from the viewed component to the viewport.
    MouseEventSender overLanes (lanes);
    for (float delta : { -1.0f, 1.0f, -0.5f })
        overLanes.wheel ({ 50.0f, 150.0f }, delta);
    MouseEventSender overViewport (viewport);
    overViewport.wheel ({ 50.0f, 50.0f }, -1.0f);

    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (0, 100));
    EXPECT_EQ (parent.turns, 0) << "the wheel does not reach the parent either";

    // The owner's code and the scroll bar still scroll.
    viewport.getVerticalScrollBar().setCurrentRangeStart (300.0, juce::sendNotificationSync);
    EXPECT_EQ (viewport.getViewPositionY(), 300);
    parent.removeChildComponent (&viewport);
}
