#include "CurveEditorFixture.h"

#include "lookandfeel/Palette.h"

using namespace CurveFixture;
using namespace EditorTestBench;

namespace
{
const juce::Colour panel (Palette::panelBackground);
const juce::Colour accent (0xff4dc1eb);

// Eight one-column segments; segment 0 has two middle points with handles 10
// units to each side (clear of the point's centre, since a point's handles lie
// above it), segment 1 is a rising line, the others the default shape. Shown on the lane panel's
// colour in a real window, so the mouse goes through the framework.
std::vector<CurvePoint> eightSegments()
{
    std::vector<CurvePoint> points { point (0, 64, 0, 0, 10, 64, 0), point (20, 30, 10, 30, 30, 30, 0),
                                     point (40, 100, 30, 100, 50, 100, 0), point (64, 64, 54, 64, 0, 0, 0) };
    addLine (points, 1, 1, 128, 0);
    points[4].segment = points[5].segment = 1;
    for (int s = 2; s < 8; ++s)
    {
        addLine (points, s, 1, 38, 96);
        points[points.size() - 1].segment = points[points.size() - 2].segment = s;
    }
    return points;
}

struct Backdrop : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (panel); }
};

struct MouseOnEditor : ::testing::Test
{
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "needs a display";
        open (eightSegments(), 8);
    }

    void open (const std::vector<CurvePoint>& points, int numSegments, int shownSegments = 0)
    {
        host.reset();
        view = std::make_unique<EditorOnCurve> (points, numSegments);
        if (shownSegments > 0)
            view->editor->setNumSegments (shownSegments);
        backdrop.setSize (view->editor->getWidth() + 40, view->editor->getHeight() + 20);
        backdrop.addAndMakeVisible (*view->editor);
        host = std::make_unique<OnScreenHost> (backdrop);
    }

    void TearDown() override
    {
        host.reset();
        view.reset();
    }

    WaveformEditor& editor() { return *view->editor; }
    CurveHandlePoint& pointAt (int c, int i) { return view->pointAt (c, i); }
    juce::Point<float> centreOf (const juce::Component& c) const
    {
        return c.getPosition().toFloat() + juce::Point<float> (8.0f, 8.0f);
    }

    // Presses the point's centre, drags it by (dx, dy) and lets go there.
    void dragPointBy (CurveHandlePoint& p, int dx, int dy)
    {
        const auto from = centreOf (p);
        host->pressAt (editor(), from);
        host->dragTo (editor(), from + juce::Point<float> ((float) dx, (float) dy));
        host->releaseAt (editor(), from + juce::Point<float> ((float) dx, (float) dy));
    }

    std::vector<CurvePoint> segment (int s) const
    {
        std::vector<CurvePoint> out;
        for (const auto& p : pointsOf (view->curve))
            if (p.segment == s)
                out.push_back (p);
        return out;
    }

    Backdrop backdrop;
    std::unique_ptr<EditorOnCurve> view;
    std::unique_ptr<OnScreenHost> host;
};

int countSelected (const WaveformEditor& editor)
{
    int selected = 0;
    for (int c = 0; c < 128; ++c)
        for (const auto& record : editor.getColumn (c).points)
            selected += record.point->isSelected() ? 1 : 0;
    return selected;
}
} // namespace

TEST_F (MouseOnEditor, PressingAPointSelectsItAloneAndTheBackgroundClickDeselects)
{
    auto& inner = pointAt (0, 1);
    host->clickAt (editor(), centreOf (inner));
    EXPECT_TRUE (inner.isSelected());
    EXPECT_EQ (countSelected (editor()), 1);
    EXPECT_TRUE (view->column (0).points[1].inHandle->isVisible());
    EXPECT_TRUE (view->column (0).points[1].outHandle->isVisible());

    host->clickAt (editor(), centreOf (pointAt (0, 2)));
    EXPECT_FALSE (inner.isSelected()) << "the next press selects only its own point";
    EXPECT_FALSE (view->column (0).points[1].inHandle->isVisible());
    EXPECT_EQ (countSelected (editor()), 1);

    // What a person sees: an accent ring of 15 around an accent ring of 6, and
    // accent lines to both handles.
    const auto image = snapshot (backdrop, "curve-editor-selected-point");
    // Anti-aliased one-pixel strokes: judged by hue, not by exact colour.
    const auto bluish = [] (juce::Colour c) { return c.getBlue() - c.getRed() > 40 && c.getBlue() > 0x70; };
    const auto whitish = [] (juce::Colour c) {
        return std::min ({ c.getRed(), c.getGreen(), c.getBlue() }) > 0x90 && std::abs (c.getRed() - c.getBlue()) < 20;
    };
    const auto any = [&image] (juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
    { return countPixels (image, area, test) > 0; };

    // The selected point's component lies at (40, 100): its rings are centred on (48, 108).
    EXPECT_TRUE (any ({ 47, 100, 2, 1 }, bluish)) << "outer ring, radius 7.5";
    EXPECT_TRUE (any ({ 47, 104, 2, 2 }, bluish)) << "inner ring, radius 3";
    EXPECT_FALSE (any ({ 44, 111, 2, 2 }, bluish)) << "between the rings";
    // The unselected point at (20, 30): a white 6-pixel ring and nothing of the accent.
    EXPECT_TRUE (any ({ 27, 34, 2, 2 }, whitish)) << "a white ring";
    EXPECT_FALSE (any ({ 20, 30, 16, 16 }, bluish)) << "no accent ring";
    // Its handles at (30, 100) and (50, 100): accent dots, joined to the point by accent lines.
    EXPECT_TRUE (pixelNear (image, 58, 108, accent, 30)) << "the outgoing handle's dot";
    EXPECT_TRUE (pixelNear (image, 38, 108, accent, 30)) << "the incoming handle's dot";
    EXPECT_TRUE (any ({ 53, 107, 1, 2 }, bluish)) << "the line to the outgoing handle";

    // A background press keeps the selection; a background click deselects.
    host->pressAt (editor(), { 300.0f, 60.0f });
    EXPECT_EQ (countSelected (editor()), 1);
    host->releaseAt (editor(), { 300.0f, 60.0f });
    EXPECT_EQ (countSelected (editor()), 0);
}

TEST_F (MouseOnEditor, AClickWritesNothingAndAOnePixelMoveRendersTheTwoPiecesBesideThePoint)
{
    const auto before = pointsOf (view->curve);
    const auto table = tableOf (view->curve);
    host->clickAt (editor(), centreOf (pointAt (0, 1)));
    EXPECT_TRUE (samePoints (pointsOf (view->curve), before));
    EXPECT_EQ (tableOf (view->curve), table);

    auto& p = pointAt (0, 1);
    const auto from = centreOf (p);
    host->pressAt (editor(), from);
    host->dragTo (editor(), from + juce::Point<float> (0.0f, 1.0f));
    EXPECT_EQ (tableOf (view->curve), table) << "nothing is rendered during a drag";
    host->releaseAt (editor(), from + juce::Point<float> (0.0f, 1.0f));

    EXPECT_EQ (segment (0)[1].y, 31);
    const auto after = tableOf (view->curve);
    EXPECT_TRUE (changesOnlyInside (after, table, 0, 1));
    // Pieces 0..1 and 1..2 cover x 0..40, table 0..159; piece 2..3 stays.
    EXPECT_NE (after[40], table[40]);
    EXPECT_NE (after[120], table[120]);
    for (int i = 160; i < 256; ++i)
        ASSERT_EQ (after[(size_t) i], table[(size_t) i]) << i;
}

TEST_F (MouseOnEditor, DraggingAMiddlePointPastItsNeighbourReordersTheSegment)
{
    auto& second = pointAt (0, 2); // x 40
    const auto table = tableOf (view->curve);
    dragPointBy (second, -30, 0); // to x 10, left of the point at 20

    const auto s = segment (0);
    ASSERT_EQ (s.size(), 4u);
    EXPECT_EQ (s[1].x, 10);
    EXPECT_EQ (s[1].y, 100);
    EXPECT_EQ (s[2].x, 20);
    EXPECT_EQ (view->column (0).points[1].point.get(), &second) << "the records changed places";
    EXPECT_TRUE (changesOnlyInside (table, tableOf (view->curve), 0, 1));
    EXPECT_TRUE (anyChangeInside (table, tableOf (view->curve), 0, 1));
    EXPECT_TRUE (layoutHolds (editor(), view->curve));
}

TEST_F (MouseOnEditor, EndPointsMoveOnlyAlongTheirEdges)
{
    dragPointBy (pointAt (1, 0), 25, -40); // the start of segment 1, at (64, 128)
    dragPointBy (pointAt (1, 1), -25, 30); // its end, at (128, 0)

    const auto s = segment (1);
    ASSERT_EQ (s.size(), 2u);
    EXPECT_EQ (s[0].x, 64);
    EXPECT_EQ (s[0].y, 88);
    EXPECT_EQ (s[1].x, 128);
    EXPECT_EQ (s[1].y, 30);
}

TEST_F (MouseOnEditor, DraggedPointsSnapToTheGridLinesWithinTheSnapDistance)
{
    // The grid's lines at zoom 1: every 16 pixels from 8, and quarter heights.
    std::vector<float> vertical, horizontal { 8, 40, 72, 104, 136 };
    for (int i = 0; i <= 32; ++i)
        vertical.push_back (8.0f + 16.0f * (float) i);
    editor().setVerticalGridLines (&vertical);
    editor().setHorizontalGridLines (&horizontal);

    struct Case
    {
        bool snapV, snapH;
        int centreX, centreY;     // where the point's centre is dragged, in the editor
        int expectedX, expectedY; // where it is stored
    };
    const Case table[] {
        { true, false, 30, 50, 16, 42 }, // |30 - 24| = 6 < 8: onto the line at 24
        { true, false, 32, 50, 24, 42 }, // 8 from the lines at 24 and 40: stays
        { false, true, 28, 43, 20, 32 }, // |43 - 40| = 3: onto 25 % of the height
        { false, true, 28, 56, 20, 48 }, // stays
        { true, true, 39, 69, 32, 64 },  // both, onto (40, 72)
    };

    for (const auto& c : table)
    {
        open (eightSegments(), 8);
        editor().setVerticalGridLines (&vertical);
        editor().setHorizontalGridLines (&horizontal);
        editor().setSnapGridV (c.snapV);
        editor().setSnapGridH (c.snapH);

        auto& p = pointAt (0, 1); // centre at (28, 38)
        dragPointBy (p, c.centreX - 28, c.centreY - 38);
        const auto s = segment (0);
        EXPECT_EQ (s[1].x, c.expectedX) << c.centreX << "," << c.centreY;
        EXPECT_EQ (s[1].y, c.expectedY) << c.centreX << "," << c.centreY;
    }
}

TEST_F (MouseOnEditor, DoubleClicksDeleteInsertSplitAndMerge)
{
    struct Case
    {
        const char* name;
        std::function<juce::Point<float> (MouseOnEditor&)> where;
        std::vector<int> spans;
        int pointsInSegment0;
        int changedColumn, changedSpan; // the only part of the table that may change
    };
    const Case table[] {
        { "a middle point",
          [] (MouseOnEditor& t) { return t.centreOf (t.pointAt (0, 1)); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          3,
          0,
          1 },
        { "the first point of the first segment",
          [] (MouseOnEditor& t) { return t.centreOf (t.pointAt (0, 0)); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          4,
          0,
          0 },
        { "the last point of the last segment",
          [] (MouseOnEditor& t) { return t.centreOf (t.pointAt (7, 1)); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          4,
          0,
          0 },
        { "the first point of segment 1",
          [] (MouseOnEditor& t) { return t.centreOf (t.pointAt (1, 0)); },
          { 2, 0, 1, 1, 1, 1, 1, 1 },
          4,
          0,
          2 },
        { "the last point of segment 0",
          [] (MouseOnEditor& t) { return t.centreOf (t.pointAt (0, 3)); },
          { 2, 0, 1, 1, 1, 1, 1, 1 },
          4,
          0,
          2 },
        { "3 pixels right of column 2's left edge",
          [] (MouseOnEditor&) { return juce::Point<float> (8 + 128 + 3, 60); },
          { 1, 2, 0, 1, 1, 1, 1, 1 },
          4,
          1,
          2 },
        { "3 pixels left of column 2's right edge",
          [] (MouseOnEditor&) { return juce::Point<float> (8 + 192 - 3, 60); },
          { 1, 1, 2, 0, 1, 1, 1, 1 },
          4,
          2,
          2 },
        { "the middle of segment 0",
          [] (MouseOnEditor&) { return juce::Point<float> (8 + 30, 8 + 70); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          5,
          0,
          1 },
        { "the top margin",
          [] (MouseOnEditor&) { return juce::Point<float> (8 + 50, 3); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          5,
          0,
          1 },
        { "the right margin",
          [] (MouseOnEditor&) { return juce::Point<float> (8 + 512 + 4, 60); },
          { 1, 1, 1, 1, 1, 1, 1, 1 },
          4,
          0,
          0 },
    };

    for (const auto& c : table)
    {
        open (eightSegments(), 8);
        const auto before = tableOf (view->curve);
        host->doubleClickAt (editor(), c.where (*this));

        EXPECT_EQ (editor().getSegmentSpans(), c.spans) << c.name;
        EXPECT_EQ ((int) segment (0).size(), c.pointsInSegment0) << c.name;
        EXPECT_TRUE (changesOnlyInside (before, tableOf (view->curve), c.changedColumn, c.changedSpan)) << c.name;
        EXPECT_TRUE (layoutHolds (editor(), view->curve)) << c.name;
    }

    // The top margin puts the new point on the drawing area's top edge.
    open (eightSegments(), 8);
    host->doubleClickAt (editor(), { 8 + 50, 3 });
    EXPECT_EQ (segment (0)[3].x, 50);
    EXPECT_EQ (segment (0)[3].y, 0);
    EXPECT_EQ (countSelected (editor()), 1) << "the new point is selected";
    EXPECT_TRUE (view->column (0).points[3].point->isSelected());
}

TEST_F (MouseOnEditor, ASegmentAcceptsItsTwentyFifthPointAndNoMore)
{
    // Segment 0 with 24 points, every two units from x 0.
    std::vector<CurvePoint> points;
    for (int i = 0; i < 24; ++i)
    {
        const int x = i == 23 ? 64 : i * 2;
        points.push_back (point (x, 64, i == 0 ? 0 : x, i == 0 ? 0 : 64, i == 23 ? 0 : x, i == 23 ? 0 : 64, 0));
    }
    addLine (points, 1, 1, 38, 96);
    points[24].segment = points[25].segment = 1;
    open (points, 2);

    host->doubleClickAt (editor(), { 8 + 55, 30 });
    EXPECT_EQ (segment (0).size(), 25u);
    host->doubleClickAt (editor(), { 8 + 58, 30 });
    EXPECT_EQ (segment (0).size(), 25u) << "a segment with 25 points takes no more";
}

TEST_F (MouseOnEditor, ABackgroundDragMovesTheWholeSegmentAndPausesOverANeighbour)
{
    const auto table = tableOf (view->curve);
    host->pressAt (editor(), { 8 + 32, 60 });
    host->dragTo (editor(), { 8 + 32, 70 });
    EXPECT_EQ (pointAt (0, 1).getY(), 40) << "all points 10 pixels down";
    EXPECT_EQ (pointAt (0, 0).getY(), 74);

    host->dragTo (editor(), { 8 + 96, 90 }, 1); // over segment 1: paused
    EXPECT_EQ (pointAt (0, 1).getY(), 40);
    host->dragTo (editor(), { 8 + 32, 75 }, 1); // back: catches up to 15
    EXPECT_EQ (pointAt (0, 1).getY(), 45);
    EXPECT_EQ (tableOf (view->curve), table) << "nothing rendered before the release";
    host->releaseAt (editor(), { 8 + 32, 75 });

    const auto s = segment (0);
    EXPECT_EQ (s[0].y, 79);
    EXPECT_EQ (s[1].y, 45);
    EXPECT_EQ (s[2].y, 115);
    EXPECT_EQ (s[1].inHandleY, 45) << "the handles went along";
    EXPECT_TRUE (changesOnlyInside (table, tableOf (view->curve), 0, 1));
    EXPECT_TRUE (anyChangeInside (table, tableOf (view->curve), 0, 1));
}

TEST_F (MouseOnEditor, APressInTheRightMarginHasNoSegmentAndItsDragMovesNothing)
{
    const auto before = pointsOf (view->curve);
    const auto hidden = pointAt (8, 0).getPosition(); // column 8 lies under the margin, inactive
    host->pressAt (editor(), { 8 + 512 + 5, 60 });
    EXPECT_EQ (editor().getPressedSegment(), -1);
    host->dragTo (editor(), { 8 + 512 + 5, 90 });
    host->releaseAt (editor(), { 8 + 512 + 5, 90 });
    EXPECT_TRUE (samePoints (pointsOf (view->curve), before));
    EXPECT_EQ (pointAt (8, 0).getPosition(), hidden) << "the inactive column's points stay";
}

TEST_F (MouseOnEditor, AHandleDragRendersOnlyThePieceItShapes)
{
    host->clickAt (editor(), centreOf (pointAt (0, 1)));
    auto& out = *view->column (0).points[1].outHandle;
    const auto table = tableOf (view->curve);
    const auto from = centreOf (out);
    host->pressAt (editor(), from);
    host->dragTo (editor(), from + juce::Point<float> (-20.0f, 50.0f)); // left of its point: held at the point's x
    host->releaseAt (editor(), from + juce::Point<float> (-20.0f, 50.0f));

    const auto s = segment (0);
    EXPECT_EQ (s[1].outHandleX, 20);
    EXPECT_EQ (s[1].outHandleY, 80);
    const auto after = tableOf (view->curve);
    EXPECT_TRUE (changesOnlyInside (table, after, 0, 1));
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ (after[(size_t) i], table[(size_t) i]) << "piece 0..1 stays, index " << i;
    for (int i = 160; i < 256; ++i)
        ASSERT_EQ (after[(size_t) i], table[(size_t) i]) << "piece 2..3 stays, index " << i;
}

namespace
{
// A lane curve that holds all it can, 3200 points, whose columns 4 and 5 hold
// four points each, far enough apart to be taken one by one with the mouse:
// columns 6 and 7 form one segment of 92 points, every other column has 25.
std::vector<CurvePoint> fullLaneWithRoomToPoint()
{
    std::vector<CurvePoint> points;
    const auto addEvenly = [&points] (int first, int span, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const int x = 64 * first + (i * 64 * span) / (count - 1);
            const bool isFirst = i == 0, isLast = i == count - 1;
            points.push_back (point (x, 64, isFirst ? 0 : x, isFirst ? 0 : 64, isLast ? 0 : x, isLast ? 0 : 64, first));
        }
    };

    for (int s = 0; s < 128; ++s)
        if (s == 4 || s == 5)
            addEvenly (s, 1, 4);
        else if (s == 6)
            addEvenly (6, 2, 92);
        else if (s != 7)
            addEvenly (s, 1, 25);
    return points;
}
} // namespace

TEST_F (MouseOnEditor, AFullLaneShownAtEightStepsStoresAllItShowsThroughMergeDragSplitAndInsert)
{
    const auto points = fullLaneWithRoomToPoint();
    ASSERT_EQ (points.size(), 3200u);
    open (points, 128, 8);
    const float background = 8 + 10; // far above the points, all at y 64

    host->doubleClickAt (editor(), { 8 + 5 * 64 + 3, background }); // merge columns 4 and 5
    ASSERT_EQ (editor().getColumn (5).span, 0);
    dragPointBy (pointAt (4, 2), 30, 0);                            // from x 298 across the old boundary at 320
    host->doubleClickAt (editor(), { 8 + 5 * 64 + 3, background }); // and split there again
    ASSERT_EQ (editor().getColumn (5).span, 1);
    ASSERT_EQ (view->column (5).points[1].point->curvePosition.x, 328);
    host->doubleClickAt (editor(), { 8 + 4 * 64 + 40, background }); // an insert

    EXPECT_EQ (editor().getNumPointsInAllColumns(), 3200) << "no room for the insert";
    editor().setNumSegments (128);
    EXPECT_EQ (view->curve.numPoints, 3200);
    EXPECT_TRUE (storedAsShown (editor(), view->curve));
    EXPECT_EQ (segment (127).size(), 25u);
    EXPECT_EQ (segment (127).back().x, 8192);

    // Laid out again, as after a reload: the same points in every column.
    std::vector<size_t> counts;
    for (int c = 0; c < 128; ++c)
        counts.push_back (view->column (c).points.size());
    editor().layoutFromCurve();
    for (int c = 0; c < 128; ++c)
        EXPECT_EQ (view->column (c).points.size(), counts[(size_t) c]) << "column " << c;
    EXPECT_TRUE (storedAsShown (editor(), view->curve));
}
