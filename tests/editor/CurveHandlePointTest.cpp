#include "curve/CurveHandlePoint.h"
#include "EditorTestBench.h"

using namespace EditorTestBench;

namespace
{
// A point with both handles, 20 pixels to each side, in a segment whose
// centres may lie anywhere in (8, 8) .. (136, 136), shown in a real window.
struct PointWithHandles : ::testing::Test
{
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";

        parent.setSize (200, 160);
        for (auto* c : std::initializer_list<juce::Component*> { &point, &in, &out })
            parent.addAndMakeVisible (*c);
        point.setArea (&area);
        in.setArea (&area);
        out.setArea (&area);
        point.setHandles (&in, &out);
        point.setTopLeftPosition (40, 60);
        in.setOffsetAndFollow ({ -20, 0 }, point.getPosition());
        out.setOffsetAndFollow ({ 20, 0 }, point.getPosition());
        host = std::make_unique<OnScreenHost> (parent);
    }

    void TearDown() override { host.reset(); }

    // Presses the component's centre, drags by the distance and lets go, all
    // in the parent's coordinates (the component moves meanwhile).
    void drag (juce::Component& c, juce::Point<int> by)
    {
        const auto from = (c.getPosition() + juce::Point<int> (8, 8)).toFloat();
        host->pressAt (parent, from);
        host->dragTo (parent, from + by.toFloat());
        host->releaseAt (parent, from + by.toFloat());
    }

    juce::Rectangle<int> area { 8, 8, 128, 128 };
    juce::Component parent;
    CurveHandlePoint point;
    CurveHandleControl in { CurveHandleControl::incoming }, out { CurveHandleControl::outgoing };
    std::unique_ptr<OnScreenHost> host;
};
} // namespace

TEST_F (PointWithHandles, HandlesStayOnTheirSideOfThePointAndInsideTheSegment)
{
    drag (in, { 50, 0 });
    EXPECT_EQ (in.getPosition(), juce::Point<int> (40, 60)) << "an incoming handle stops at its point's x";
    drag (out, { -50, 10 });
    EXPECT_EQ (out.getPosition(), juce::Point<int> (40, 70));

    drag (out, { 300, 300 });
    EXPECT_EQ (out.getPosition(), juce::Point<int> (128, 128)) << "its centre stays on the segment's corner";
    drag (in, { -300, -300 });
    EXPECT_EQ (in.getPosition(), juce::Point<int> (0, 0));
}

TEST_F (PointWithHandles, AHandlePushedAgainstTheEdgeSpringsBackUntilThePointIsReleased)
{
    host->pressAt (parent, { 48.0f, 68.0f });
    host->dragTo (parent, { 48.0f + 80.0f, 68.0f }); // point to 120: the outgoing handle hits 128
    EXPECT_EQ (point.getX(), 120);
    EXPECT_EQ (out.getX(), 128);
    host->dragTo (parent, { 48.0f, 68.0f }); // back within the same drag
    EXPECT_EQ (out.getX(), 60) << "back at its old distance";
    host->dragTo (parent, { 48.0f + 80.0f, 68.0f });
    host->releaseAt (parent, { 48.0f + 80.0f, 68.0f });
    EXPECT_EQ (out.getOffset(), juce::Point<int> (8, 0)) << "a release at the edge keeps the shortened distance";

    // Grabbed left of its centre: the handle now lies over the point's right half.
    host->pressAt (parent, { 123.0f, 68.0f });
    host->dragTo (parent, { 43.0f, 68.0f });
    host->releaseAt (parent, { 43.0f, 68.0f });
    EXPECT_EQ (point.getX(), 40);
    EXPECT_EQ (out.getX(), 48);
    EXPECT_EQ (in.getX(), 20);
}

TEST_F (PointWithHandles, APointOnAZeroWidthEdgeMovesOnlyUpAndDown)
{
    // A segment's first point: no incoming handle; the outgoing one out of the way.
    juce::Rectangle<int> edge { 8, 8, 0, 128 };
    point.setHandles (nullptr, nullptr);
    in.setVisible (false);
    out.setVisible (false);
    point.setArea (&edge);
    point.constrainToArea();
    EXPECT_EQ (point.getPosition(), juce::Point<int> (0, 60));

    drag (point, { 30, -25 });
    EXPECT_EQ (point.getPosition(), juce::Point<int> (0, 35));
    drag (point, { 30, 500 });
    EXPECT_EQ (point.getPosition(), juce::Point<int> (0, 128)) << "and not below the drawing area";
}
