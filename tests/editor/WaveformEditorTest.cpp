/*
 * Drives a waveform editor over a wavetable curve and checks three views of the same data against
 * one another: the columns shown, the point records stored in the curve, and the rendered table.
 * The tests build a list of points, open an editor on it, apply edits and then compare the stored
 * points and the table with copies taken before. Edits made by moving a point component reach the
 * curve only through writePointsToCurve, whereas merge, split, reset and shape calls write by
 * themselves. A segment is numbered after its first column, so the numbers have gaps where a
 * segment covers several columns.
 */
#include "CurveEditorFixture.h"

#include "widgets/WidthLimitedImageCache.h"

using namespace CurveFixture;

namespace
{
// In the result, the entry at a segment's first column holds its width in columns, and the columns
// it covers after that hold 0.
std::vector<int> spansOf (const WaveformEditor& editor)
{
    return editor.getSegmentSpans();
}

// Keeps the stored order and does not sort by x, so a test can see a point that lies past its
// neighbour.
std::vector<CurvePoint> curveSegment (const CoreAudio::BezierCurveWavetable& curve, int segment)
{
    std::vector<CurvePoint> points;
    for (const auto& p : pointsOf (curve))
        if (p.segment == segment)
            points.push_back (p);
    return points;
}
// What a snap at the release can leave: a middle point of the segment moved
// past the point after it, written back in that order.
void leavePointPastItsNeighbour (WaveformEditor& editor, int segment)
{
    // Negative segments occur because getSegmentAt answers -1 in the margins. Four points are the
    // least that make both index 1 and index 2 middle points; with three, index 2 would be the
    // segment's end.
    if (segment < 0 || editor.getColumn (segment).points.size() < 4)
        return;

    const auto& pts = editor.getColumn (segment).points;
    auto& moved = *pts[1].point;
    // The offsets are pixels of the current zoom. Only x matters for the order: index 1 now lies 3
    // pixels right of index 2 while keeping its place in the list.
    moved.moveTo (pts[2].point->getX() + 3, moved.getY() + 5);
    editor.writePointsToCurve (segment, 0, 2, true);
}
} // namespace

TEST (WaveformEditor, LaysOutSpansAndSizeFromTheCurve)
{
    // Column 0 holds a segment of three points over two columns, column 2 one
    // of two points over two columns.
    std::vector<CurvePoint> points { point (0, 10, 0, 0, 20, 10, 0), point (64, 50, 44, 50, 84, 50, 0),
                                     point (128, 90, 108, 90, 0, 0, 0) };
    // The line starts in column 2, so its records must carry segment number 2, not 1, although it
    // is the second segment.
    addLine (points, 2, 2, 20, 100);
    for (size_t i = 3; i < points.size(); ++i)
        points[i].segment = 2;

    EditorOnCurve view (points, 4);
    // Segment 0 covers columns 0 and 1, segment 2 covers columns 2 and 3, which gives 2, 0, 2, 0.
    EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 2, 0, 2, 0 }));
    EXPECT_EQ (view.editor->getNumSegments(), 4);
    // At zoom 0 a column is 64 pixels wide and the lane 128 high, with a margin of 8 on all sides:
    // 16 + 4 * 64 = 272 wide and 128 + 16 = 144 high.
    EXPECT_EQ (view.editor->getBounds(), juce::Rectangle<int> (0, 0, 2 * 8 + 64 * 4, 144));
    EXPECT_EQ (view.column (0).bounds, juce::Rectangle<int> (8, 8, 128, 128));
    // The edge belongs to the segment, not to the single column: 8 + 4 * 64 = 264 is where the
    // two-column segment ends.
    EXPECT_EQ (view.column (2).rightEdge, juce::Rectangle<int> (264, 8, 0, 128));
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "a well-formed curve is stored as it was";
    EXPECT_TRUE (layoutHolds (*view.editor, view.curve));

    // The default curve: 128 one-column segments, all of them active.
    EditorOnCurve lane;
    EXPECT_EQ (lane.editor->getNumSegments(), 128);
    EXPECT_EQ (lane.editor->getWidth(), 8208);
    lane.editor->setNumSegments (8);
    EXPECT_EQ (lane.editor->getBounds(), juce::Rectangle<int> (0, 0, 528, 144));
}

TEST (WaveformEditor, DefaultSegmentSitsAtThirtyAndSeventyFivePercentAtEveryVerticalZoom)
{
    struct Case
    {
        int vZoom, startPixel, endPixel;
    };
    // Thirty percent of 128 is 38.4, cut to 38, and 75 percent is 96. Vertical zoom 1 doubles the
    // lane to 256 pixels, so 76.8 is cut to 76 and the end sits at 192. Halved again, both give
    // the same stored values, 38 and 96.
    for (const auto& c : { Case { 0, 38, 96 }, Case { 1, 76, 192 } })
    {
        std::vector<CurvePoint> points;
        addLine (points, 0, 1, 0, 128);
        addLine (points, 1, 1, 0, 128);
        EditorOnCurve view (points, 2);
        view.editor->setVZoomLevel (c.vZoom);
        const auto before = tableOf (view.curve);

        view.editor->resetSegmentToDefault (1);

        // A point component's top-left corner has the same numbers as its curve position at zoom
        // 0, because the 8 pixel margin and the 8 pixels from corner to centre cancel out.
        EXPECT_EQ (view.pointAt (1, 0).getPosition(), juce::Point<int> (64, c.startPixel)) << c.vZoom;
        EXPECT_EQ (view.pointAt (1, 1).getPosition(), juce::Point<int> (128, c.endPixel)) << c.vZoom;
        const auto stored = curveSegment (view.curve, 1);
        ASSERT_EQ (stored.size(), 2u);
        EXPECT_TRUE (samePoint (stored[0], point (64, 38, 0, 0, 84, 38, 1))) << describe (stored[0]);
        EXPECT_TRUE (samePoint (stored[1], point (128, 96, 108, 96, 0, 0, 1))) << describe (stored[1]);
        EXPECT_TRUE (changesOnlyInside (before, tableOf (view.curve), 1, 1));
        // The table holds 256 entries per column, so entry 256 is the first one of column 1.
        // Height y plays as 1 - y / 64: 1 - 38 / 64 = 0.40625.
        EXPECT_NEAR (view.curve.table[256].load(), 0.40625, 1e-6) << "rendered: the start at 30 %";
    }
}

TEST (WaveformEditor, SplitAndMergeRebuildTheSegmentsAndRenderOnlyThem)
{
    std::vector<CurvePoint> points;
    addLine (points, 0, 1, 10, 20);
    addLine (points, 1, 2, 0, 128); // a two-column segment
    for (size_t i = 2; i < points.size(); ++i)
        points[i].segment = 1;
    addLine (points, 3, 1, 64, 64);
    for (size_t i = 4; i < points.size(); ++i)
        points[i].segment = 3;

    {
        EditorOnCurve view (points, 4);
        const auto before = tableOf (view.curve);
        // Segment 1 runs from x 64 to 192, and column 2 starts at x 128, which becomes the
        // boundary. The split adds two points there, a default end for the left part and a default
        // start for the right, while the old outer points stay.
        view.editor->splitSegmentAt (2);

        EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 1, 1, 1, 1 }));
        const auto left = curveSegment (view.curve, 1), right = curveSegment (view.curve, 2);
        ASSERT_EQ (left.size(), 2u);
        ASSERT_EQ (right.size(), 2u);
        EXPECT_TRUE (samePoint (left[1], point (128, 96, 108, 96, 0, 0, 1))) << describe (left[1]);
        EXPECT_TRUE (samePoint (right[0], point (128, 38, 0, 0, 148, 38, 2))) << describe (right[0]);
        EXPECT_TRUE (samePoint (right[1], point (192, 128, 172, 128, 0, 0, 2))) << describe (right[1]);
        const auto after = tableOf (view.curve);
        EXPECT_TRUE (changesOnlyInside (before, after, 1, 2));
        // Entry 511 is the last one of column 1, just before the boundary, so it only comes near
        // the end value 1 - 96 / 64 = -0.5. That is why the tolerance is wider than for entry 512,
        // which lies on the start point itself.
        EXPECT_NEAR (after[511], -0.5, 0.02) << "the left part ends at 75 %";
        EXPECT_NEAR (after[512], 0.40625, 1e-6) << "the right part starts at 30 %";
        EXPECT_TRUE (layoutHolds (*view.editor, view.curve));
    }
    {
        EditorOnCurve view (points, 4);
        const auto before = tableOf (view.curve);
        // A merge joins the segment starting at the given column to the one on its left. The end
        // of segment 1 and the start of segment 3, both at x 192, disappear, and one line from
        // (64, 0) to (256, 64) remains.
        view.editor->mergeSegment (3);

        EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 1, 3, 0, 0 }));
        const auto merged = curveSegment (view.curve, 1);
        ASSERT_EQ (merged.size(), 2u) << "two points go, the outer two stay with their handles";
        EXPECT_TRUE (samePoint (merged[0], point (64, 0, 0, 0, 84, 0, 1))) << describe (merged[0]);
        EXPECT_TRUE (samePoint (merged[1], point (256, 64, 236, 64, 0, 0, 1))) << describe (merged[1]);
        EXPECT_TRUE (changesOnlyInside (before, tableOf (view.curve), 1, 3));
        // The check above would also pass if nothing had been rendered at all, so this one demands
        // a real change.
        EXPECT_TRUE (anyChangeInside (before, tableOf (view.curve), 1, 3));
        EXPECT_TRUE (layoutHolds (*view.editor, view.curve));
    }
}

TEST (WaveformEditor, TheSegmentCountShowsAndHidesColumnsAndKeepsEveryStoredSegment)
{
    std::vector<CurvePoint> points;
    addLine (points, 0, 1, 10, 20);
    addLine (points, 1, 1, 10, 20);
    addLine (points, 2, 1, 10, 20);
    addLine (points, 3, 4, 0, 128); // columns 3 to 6
    for (size_t i = 6; i < points.size(); ++i)
        points[i].segment = 3;
    addLine (points, 7, 1, 50, 60);
    points[8].segment = points[9].segment = 7;

    EditorOnCurve view (points, 8);
    const auto table = tableOf (view.curve);
    // Lowering the count only changes the view. Segment 3 covers columns 3 to 6, of which 3 and 4
    // remain, so its span reads 2 while its stored points stay as they are.
    view.editor->setNumSegments (5);

    // The merged segment is shown as far as it plays: cut at column 5.
    EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 1, 1, 1, 2, 0 }));
    EXPECT_EQ (view.editor->getWidth(), 16 + 5 * 64);
    // The end point keeps its place at 7 * 64 = 448 pixels, outside the 336 pixel wide editor. It
    // is not pulled in to the cut.
    EXPECT_GE (view.pointAt (3, 1).getX() + 8, view.editor->getWidth()) << "its end lies beyond the view";
    EXPECT_FALSE (view.pointAt (7, 0).isVisible());
    // Column 127 lies beyond the curve's eight segments, yet it holds point components too. They
    // must be hidden along with the columns that were switched off.
    EXPECT_FALSE (view.pointAt (127, 0).isVisible());
    EXPECT_TRUE (view.pointAt (3, 0).isVisible());
    EXPECT_TRUE (layoutHolds (*view.editor, view.curve));
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "nothing is written";
    EXPECT_EQ (view.curve.numSegments, 8);

    view.editor->setNumSegments (7);
    EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 1, 1, 1, 4, 0, 0, 0 }));

    // An edit at five steps writes the five and keeps the three beyond them.
    view.editor->setNumSegments (5);
    view.pointAt (0, 0).moveTo (0, 100);
    ASSERT_TRUE (view.editor->writePointsToCurve (0, 0, 1, true));
    EXPECT_EQ (view.curve.numSegments, 8);
    EXPECT_EQ (view.curve.numPoints, (int) points.size());
    // The write must store the full segment, with its end at x 448, and not the shortened one on
    // screen, which stops at 5 * 64 = 320.
    EXPECT_TRUE (samePoints (curveSegment (view.curve, 3), { points[6], points[7] }));
    EXPECT_TRUE (samePoints (curveSegment (view.curve, 7), { points[8], points[9] }));
    EXPECT_TRUE (changesOnlyInside (table, tableOf (view.curve), 0, 1));

    // Laid out again, as after a save and a reload: the same segments come back.
    view.editor->layoutFromCurve();
    // The layout reads the count stored in the curve, which is still 8 because the edit at five
    // steps did not lower it.
    EXPECT_EQ (view.editor->getNumStoredColumns(), 8);
    view.editor->setNumSegments (8);
    EXPECT_EQ (spansOf (*view.editor), (std::vector<int> { 1, 1, 1, 4, 0, 0, 0, 1 }));
    EXPECT_EQ (view.pointAt (7, 1).curvePosition, juce::Point<int> (512, 60));
}

TEST (WaveformEditor, AnUntouchedCurveIsWrittenBackBitIdenticalAtEveryZoom)
{
    const auto points = randomSegments (20261230);
    EditorOnCurve view (points, 128);
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "after the layout";

    // Nothing has moved, so the write must put out the remembered curve positions and not
    // positions worked back from pixels.
    view.editor->writePointsToCurve (0, 0, 0, false);
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "after a write-back";

    // Zooming out halves the column per level, to 8 pixels at -3. Eight curve units then share one
    // pixel, and an x of 101 worked back from its pixel would come out as 96.
    for (int level : { -1, -2, -3 })
    {
        view.editor->setHZoomLevel (level);
        view.editor->writePointsToCurve (0, 0, 0, false);
        EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "at zoom level " << level;
    }

    view.editor->setHZoomLevel (0);
    view.editor->writePointsToCurve (5, 0, 3, true);
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "zoomed out to -3 and back";
    view.editor->setHZoomLevel (2);
    view.editor->setVZoomLevel (-2);
    view.editor->writePointsToCurve (0, 0, 0, false);
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points)) << "at horizontal 2, vertical -2";
}

TEST (WaveformEditor, AMovedPointTakesThePixelGridWhileTheOthersKeepTheirPositions)
{
    // The odd x of 101 is chosen because it has no exact pixel at zoom -1: 101 / 2 is shown as 50,
    // and 50 * 2 gives 100.
    std::vector<CurvePoint> points { point (0, 40, 0, 0, 30, 41, 0), point (101, 77, 81, 75, 121, 79, 0),
                                     point (128, 90, 108, 90, 0, 0, 0) };
    addLine (points, 2, 1, 9, 99);
    points[3].segment = points[4].segment = 2;
    EditorOnCurve view (points, 3);
    view.editor->setHZoomLevel (-1);
    ASSERT_EQ (view.pointAt (0, 1).getX(), 50) << "x 101 shows at pixel 50";

    // An edit elsewhere writes the whole curve back: nothing here is quantised.
    view.pointAt (2, 0).moveTo (view.pointAt (2, 0).getX(), 30);
    view.editor->writePointsToCurve (2, 0, 1, true);
    EXPECT_TRUE (samePoints (curveSegment (view.curve, 0), { points[0], points[1], points[2] }));
    EXPECT_EQ (curveSegment (view.curve, 2)[0].y, 30);

    // The point itself moved (one pixel down): it is written from its pixels.
    auto& moved = view.pointAt (0, 1);
    moved.moveTo (moved.getX(), moved.getY() + 1);
    view.editor->writePointsToCurve (0, 0, 2, true);
    const auto stored = curveSegment (view.curve, 0)[1];
    // Only y was moved, but a moved point takes both coordinates from its pixels, so x goes from
    // 101 to 100 as well. The handles keep their distance of 20 to either side: 81 becomes 80 and
    // 121 becomes 120.
    EXPECT_EQ (stored.x, 100);
    EXPECT_EQ (stored.y, 78);
    EXPECT_EQ (stored.inHandleX, 80) << "its handles followed it";
    EXPECT_EQ (stored.outHandleX, 120);
}

TEST (WaveformEditor, SegmentShapesGoOutAndInRelativeToTheSegment)
{
    std::vector<CurvePoint> points;
    addLine (points, 0, 1, 10, 20);
    addLine (points, 1, 3, 0, 128);
    for (size_t i = 2; i < points.size(); ++i)
        points[i].segment = 1;

    // A shape always spans x 0 to 64, however many columns the target segment has. Horizontal
    // values are scaled by the column count, vertical ones are taken as they are.
    const SegmentShape rising { point (0, 128, 0, 0, 23, 128, 0), point (32, 64, 20, 60, 44, 70, 0),
                                point (64, 0, 40, 0, 0, 0, 0) };
    EditorOnCurve view (points, 4);

    view.editor->setSegmentShape (0, rising);
    auto one = curveSegment (view.curve, 0);
    ASSERT_EQ (one.size(), 3u);
    EXPECT_EQ (one[2].x, 64) << "x 64 lands on the right edge";
    EXPECT_EQ (one[1].x, 32);

    view.editor->setSegmentShape (1, rising);
    auto three = curveSegment (view.curve, 1);
    ASSERT_EQ (three.size(), 3u);
    // Segment 1 starts at x 64 and is three columns wide, so x 32 becomes 32 * 3 = 96 and the
    // handle at 20 becomes 60, both counted from 64.
    EXPECT_EQ (three[1].x, 64 + 96) << "x 32 lands 96 units into a three-column segment";
    EXPECT_EQ (three[1].inHandleX, 64 + 60);
    EXPECT_EQ (three[2].x, 256);

    // Taken out again, the shape is the one that went in.
    EXPECT_TRUE (samePoints (view.editor->getSegmentShape (1), rising));
    EXPECT_TRUE (samePoints (view.editor->getSegmentShape (0), rising));

    struct Case
    {
        const char* name;
        SegmentShape shape;
        bool changes;
    };
    // The flag tells refusal from repair. An empty shape, a single record or 26 records leave the
    // curve alone, while unordered or oversized values are accepted and brought into a layout that
    // holds.
    const Case bad[] {
        { "empty", {}, false },
        { "one record", { point (10, 10, 0, 0, 0, 0, 0) }, false },
        { "too many records", SegmentShape (26, point (10, 10, 0, 0, 0, 0, 0)), false },
        { "out of order",
          { point (64, 0, 0, 0, 0, 0, 0), point (0, 128, 0, 0, 10, 128, 0), point (30, 50, 20, 50, 40, 50, 0) },
          true },
        { "fields of 9999", { point (0, 9999, 0, 0, 9999, 9999, 0), point (9999, 9999, 9999, 9999, 0, 0, 0) }, true },
    };

    // The cases run one after another on the same curve, and the checks after the loop read what
    // the last one left. A case added at the end would break them.
    for (const auto& c : bad)
    {
        const auto before = pointsOf (view.curve);
        view.editor->setSegmentShape (1, c.shape);
        EXPECT_EQ (! samePoints (pointsOf (view.curve), before), c.changes) << c.name;
        EXPECT_TRUE (layoutHolds (*view.editor, view.curve)) << c.name;
    }

    const auto clamped = curveSegment (view.curve, 1);
    ASSERT_EQ (clamped.size(), 2u);
    // Fields of 9999 are limited to the segment's own borders, x 64 to 256 and y up to 128. The
    // first point's x of 0 is valid and lands on 64.
    EXPECT_TRUE (samePoint (clamped[0], point (64, 128, 0, 0, 256, 128, 1))) << describe (clamped[0]);
    EXPECT_TRUE (samePoint (clamped[1], point (256, 128, 256, 128, 0, 0, 1))) << describe (clamped[1]);
}

TEST (WaveformEditor, StructuralOperationsRenderOnlyTheTouchedSegment)
{
    const auto points = randomSegments (7);
    EditorOnCurve view (points, 128);
    const SegmentShape shape { point (0, 0, 0, 0, 30, 0, 0), point (64, 128, 34, 128, 0, 0, 0) };

    struct Step
    {
        const char* name;
        std::function<void (WaveformEditor&)> apply;
        int firstColumn, span;
    };
    // The steps build on each other. Once 11 has joined 10, merging 12 touches three columns, and
    // the split at 11 renders the same three again. Changing the order changes the expected
    // ranges.
    const Step steps[] {
        { "merge 11 into 10", [] (WaveformEditor& e) { e.mergeSegment (11); }, 10, 2 },
        { "merge 12 into 10", [] (WaveformEditor& e) { e.mergeSegment (12); }, 10, 3 },
        { "split at 11", [] (WaveformEditor& e) { e.splitSegmentAt (11); }, 10, 3 },
        { "shape on 40", [&shape] (WaveformEditor& e) { e.setSegmentShape (40, shape); }, 40, 1 },
        { "default on 90", [] (WaveformEditor& e) { e.resetSegmentToDefault (90); }, 90, 1 },
        { "segment ends of 3", [] (WaveformEditor& e) { e.updateSegmentEnds (3, true); }, 3, 1 },
        { "merge 127", [] (WaveformEditor& e) { e.mergeSegment (127); }, 126, 2 },
    };

    for (const auto& step : steps)
    {
        const auto before = tableOf (view.curve);
        step.apply (*view.editor);
        EXPECT_TRUE (changesOnlyInside (before, tableOf (view.curve), step.firstColumn, step.span)) << step.name;
        EXPECT_TRUE (layoutHolds (*view.editor, view.curve)) << step.name;
    }
}

TEST (WaveformEditor, RefusesColumnsOutsideTheRowAndFindsColumnsAtTheEdges)
{
    EditorOnCurve view;
    view.editor->setNumSegments (8);
    const auto before = pointsOf (view.curve);
    const auto table = tableOf (view.curve);

    // Column 0 has no segment on its left to merge with and is already a segment start. Column 8
    // exists but lies just past the eight shown. The others are outside the 128 columns.
    for (int c : { -1000, -1, 0, 8, 128, 129, 100000 })
    {
        view.editor->mergeSegment (c);
        view.editor->splitSegmentAt (c);
        view.editor->updateSegmentEnds (c, true);
        // This call and the next two could really change columns 0 and 8, so for those the test
        // passes -1 instead. Otherwise the comparison after the loop would fail for a good reason.
        view.editor->resetSegmentToDefault (c < 0 || c > 127 ? c : -1);
        view.editor->setSegmentShape (c < 0 || c > 127 ? c : -1,
                                      { point (0, 0, 0, 0, 0, 0, 0), point (64, 0, 0, 0, 0, 0, 0) });
        view.editor->insertPoint (c < 0 || c > 127 ? c : -1, 0, 0, 0, 0, 0, 0, 0);
        if (c < 0 || c > 127)
        {
            // For a column outside the row the answer is the shown count, here 8, so a caller gets
            // the end of the row.
            EXPECT_EQ (view.editor->getNextSegmentStart (c), 8) << c;
        }
        EXPECT_TRUE (view.editor->getSegmentShape (c < 0 || c > 127 ? c : 1).size() == (c < 0 || c > 127 ? 0u : 2u));
    }

    EXPECT_TRUE (samePoints (pointsOf (view.curve), before));
    EXPECT_EQ (tableOf (view.curve), table);
    // Columns start after the 8 pixel margin and the right limit is exclusive: 8 + 128 * 64 = 8200
    // is already outside. getColumnAt covers all 128 columns even with 8 shown, whereas
    // getSegmentAt stops at the shown ones.
    EXPECT_EQ (view.editor->getColumnAt (7.9f), -1);
    EXPECT_EQ (view.editor->getColumnAt (8.0f), 0);
    EXPECT_EQ (view.editor->getColumnAt (8.0f + 128 * 64 - 0.5f), 127);
    EXPECT_EQ (view.editor->getColumnAt (8.0f + 128 * 64), -1);
    EXPECT_EQ (view.editor->getSegmentAt (8.0f + 8 * 64 + 2), -1) << "the right margin holds no segment";
    view.editor->setHZoomLevel (-2);
    EXPECT_EQ (view.editor->getColumnAt (8.0f + 128 * 16), -1);
    // At zoom -2 a column is 16 pixels wide, so x 8 + 48 is the first pixel of column 3.
    EXPECT_EQ (view.editor->getColumnAt (8.0f + 16 * 3), 3);
}

TEST (WaveformEditor, AnEditLaidOutBeforeALoadWritesNothingOverTheLoadedCurve)
{
    EditorOnCurve view;
    view.editor->setNumSegments (8);

    // A state load on another thread puts another curve in place.
    CoreAudio::BezierCurveWavetable loaded;
    setPoints (loaded, randomSegments (7, 16), 16);
    // The table is rendered before the swap, so the copy taken below already matches the loaded
    // points, and a later render by the editor would show up as a difference.
    loaded.renderOverDefaultCurve();
    view.curve.replaceWith (loaded);
    const auto loadedPoints = pointsOf (view.curve);
    const auto loadedTable = tableOf (view.curve);

    // An edit the window made on the curve it showed before.
    view.pointAt (2, 0).moveTo (view.pointAt (2, 0).getX(), 0);
    // The write is refused as a whole and reports it with false. The editor's columns still
    // describe the replaced curve, and since a write stores all of them, it would wipe out the
    // load and not just alter segment 2.
    EXPECT_FALSE (view.editor->writePointsToCurve (2, 0, 1, true));
    // The shape call goes to the curve by another route than the direct write, and it must refuse
    // in the same way.
    view.editor->setSegmentShape (3, { point (0, 0, 0, 0, 30, 0, 0), point (64, 128, 34, 128, 0, 0, 0) });
    EXPECT_TRUE (samePoints (pointsOf (view.curve), loadedPoints)) << "the load stays";
    EXPECT_EQ (tableOf (view.curve), loadedTable);
    EXPECT_EQ (view.curve.numSegments, 16);

    // Laid out again, the window shows the loaded curve and edits it.
    view.editor->layoutFromCurve();
    // The new layout also takes over the count, from 8 to 16, and from then on writes are accepted
    // again.
    EXPECT_EQ (view.editor->getNumSegments(), 16);
    EXPECT_EQ (view.pointAt (2, 0).curvePosition.y, curveSegment (view.curve, 2)[0].y);
    view.pointAt (2, 0).moveTo (view.pointAt (2, 0).getX(), 0);
    EXPECT_TRUE (view.editor->writePointsToCurve (2, 0, 1, true));
    EXPECT_EQ (curveSegment (view.curve, 2)[0].y, 0);
}

TEST (WaveformEditor, AZoomedInLaneKeepsNoImageWiderThanTheLimit)
{
    EditorOnCurve view;
    juce::Component window;
    window.addAndMakeVisible (*view.editor);
    window.setSize (800, 200);

    // The image exists only after painting, so each measurement paints first. The result -1 means
    // no cache of this type is attached, and 0 means it is attached but holds no image.
    const auto imageWidthAfterPaint = [&] (float scale)
    {
        EditorTestBench::paint (window, scale);
        auto* cache = dynamic_cast<WidthLimitedImageCache*> (view.editor->getCachedComponentImage());
        return cache == nullptr ? -1 : cache->getImageBounds().getWidth();
    };

    view.editor->setNumSegments (8);
    EXPECT_EQ (imageWidthAfterPaint (2.0f), 2 * 528) << "a narrow view is cached";

    view.editor->setNumSegments (128);
    view.editor->setHZoomLevel (3);
    // Zoom 3 makes a column 512 pixels wide, so the editor is 65552 wide. At scale 2 with 4 bytes
    // a pixel that is 131104 * 288 * 4, about 151 million bytes.
    ASSERT_EQ (view.editor->getWidth(), 16 + 512 * 128);
    EXPECT_EQ (imageWidthAfterPaint (2.0f), 0) << "about 150 MB would be held at scale 2";
    EXPECT_EQ (imageWidthAfterPaint (1.0f), 0);

    // The most a lane's editor then holds: a view just inside the limit.
    view.editor->setHZoomLevel (0);
    // With 127 steps the image is 2 * 8144 = 16288 pixels wide and 288 high, about 18.8 million
    // bytes, which stays below the 20 million checked at the end.
    view.editor->setNumSegments (127);
    EXPECT_EQ (imageWidthAfterPaint (2.0f), 2 * (16 + 64 * 127));
    auto* cache = dynamic_cast<WidthLimitedImageCache*> (view.editor->getCachedComponentImage());
    ASSERT_NE (cache, nullptr);
    const auto bytes = (double) cache->getImageBounds().getWidth() * cache->getImageBounds().getHeight() * 4.0;
    RecordProperty ("worstCachedImageMegabytes", juce::String (bytes / 1.0e6, 1).toStdString());
    std::cout << "worst cached editor image: " << cache->getImageBounds().toString() << ", " << bytes / 1.0e6
              << " MB\n";
    EXPECT_LT (bytes, 20.0e6);
}

TEST (WaveformEditor, DamagedCurvesAreLaidOutIntoWholeSegmentsAndSurviveEditing)
{
    struct Case
    {
        const char* name;
        std::vector<CurvePoint> points;
        // Both counts are given apart from the point list so that a case can make them disagree
        // with it, such as 9999 points claimed for a short list.
        int numSegments, numPoints;
        std::vector<int> spans;
    };

    std::vector<CurvePoint> onlyThree;
    addLine (onlyThree, 3, 1, 10, 20);
    onlyThree[0].segment = onlyThree[1].segment = 3;

    std::vector<CurvePoint> descending;
    for (int s : { 2, 1, 0 })
    {
        addLine (descending, s, 1, 0, 128);
        descending[descending.size() - 1].segment = descending[descending.size() - 2].segment = s;
    }

    std::vector<CurvePoint> onePointEach;
    for (int s = 0; s < 4; ++s)
        onePointEach.push_back (point (64 * s + 10, 50, 0, 0, 0, 0, s));

    std::vector<CurvePoint> invalidInside;
    addLine (invalidInside, 0, 1, 10, 20);
    invalidInside.insert (invalidInside.begin() + 1, CurvePoint {});

    // No point has a segment below the count: one default segment over the row.
    std::vector<int> wholeRow (128, 0);
    wholeRow[0] = 128;

    // Columns without stored points never stay ownerless. With only segment 3 present in eight
    // columns, columns 0 to 2 form one segment and segment 3 reaches to the end: 3, 0, 0, 5 and
    // zeros.
    const Case table[] {
        { "segment count 0", randomSegments (1, 8), 0, 16, { 1 } },
        { "no points at all", {}, 0, 0, { 1 } },
        { "only segment 3 holds points", onlyThree, 8, 2, { 3, 0, 0, 5, 0, 0, 0, 0 } },
        { "descending segment numbers", descending, 3, 6, { 2, 0, 1 } },
        { "one-point segments", onePointEach, 4, 4, { 1, 1, 1, 1 } },
        { "an invalid point inside a segment", invalidInside, 2, 3, { 2, 0 } },
        { "fields of 9999", std::vector<CurvePoint> (40, point (9999, 9999, 9999, 9999, 9999, 9999, 9999)), 9999, 40,
          wholeRow },
        { "point count beyond the array", randomSegments (2, 8), 8, 9999, { 1, 1, 1, 1, 1, 1, 1, 1 } },
    };

    for (const auto& c : table)
    {
        CoreAudio::BezierCurveWavetable curve;
        setPoints (curve, c.points, c.numSegments);
        // Set after setPoints so that the damaged count is the one the editor reads when it is
        // constructed.
        curve.numPoints = c.numPoints;
        WaveformEditor editor (&curve);

        EXPECT_EQ (editor.getSegmentSpans(), c.spans) << c.name;
        EXPECT_TRUE (layoutHolds (editor, curve)) << c.name;

        // Every operation, also at the row's ends, keeps the layout whole,
        // and after each one, a new layout included, the curve stores what is
        // shown and the lane plays what the curve stores.
        PlaysAsStored playsAsStored (curve);
        // A new generator with the same seed gives each case the same sequence of operations.
        // Another compiler may give another sequence, since neither the distribution nor the order
        // in which function arguments are evaluated is fixed by the language.
        std::mt19937 random (99);
        const auto any = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
        for (int step = 0; step < 300; ++step)
        {
            // The range goes past both ends of columns 0 to 127, so refused calls are mixed in
            // with valid ones.
            const int column = any (-2, 130);
            switch (any (0, 8))
            {
            case 0:
                editor.mergeSegment (column);
                break;
            case 1:
                editor.splitSegmentAt (column);
                break;
            case 2:
                // As a double-click inserts: the point, then its segment written.
                editor.insertPointWithFlatHandles (column, any (-1, 30), (float) any (-50, 9000),
                                                   (float) any (-50, 200));
                editor.writePointsToCurve (column, 0, 30, true);
                break;
            case 3:
                editor.setNumSegments (any (-5, 140));
                break;
            case 4:
                // The result is dropped on purpose: the call only has to cope with positions far
                // outside the editor.
                editor.getSegmentAt ((float) any (-100, 9000));
                editor.updateSegmentEnds (column, true);
                break;
            case 5:
                editor.setHZoomLevel (any (-3, 2));
                break;
            case 6:
                leavePointPastItsNeighbour (editor, editor.getSegmentAt ((float) any (8, 8200)));
                break;
            case 7:
            {
                // The layout resets the shown count to the stored one, so it is saved and set
                // again, as the owner of a reopened window would do.
                const int shown = editor.getNumSegments();
                editor.layoutFromCurve(); // as a reopened window
                editor.setNumSegments (shown);
                break;
            }
            default:
                editor.setSegmentShape (column,
                                        { point (any (-9, 99), any (-9, 200), 0, 0, any (-9, 99), any (-9, 200), 0),
                                          point (any (-9, 99), any (-9, 200), any (-9, 99), any (-9, 200), 0, 0, 0) });
                break;
            }
            // These stop the test at the first broken step, because later steps would work on the
            // damaged state and hide which operation caused it.
            ASSERT_TRUE (layoutHolds (editor, curve)) << c.name << " after step " << step;
            ASSERT_TRUE (storedAsShown (editor, curve)) << c.name << " after step " << step;
            ASSERT_TRUE (playsAsStored.check (curve)) << c.name << " after step " << step;
        }
    }
}

TEST (WaveformEditor, AFullLaneRefusesInsertsAndSplitsBeyondItsCapacity)
{
    // 128 segments of 25 points: the whole 3200.
    const auto points = fullLane();
    EditorOnCurve view (points, 128);
    ASSERT_EQ (view.curve.numPoints, 3200);
    ASSERT_TRUE (samePoints (pointsOf (view.curve), points));

    view.editor->insertPointWithFlatHandles (5, 3, 5 * 64 + 10.0f, 20.0f);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3200) << "no room for an insert";

    // The merge removes the two inner points and frees two places, exactly what the split after it
    // needs to fill the lane to 3200 again.
    view.editor->mergeSegment (11);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3198);
    view.editor->splitSegmentAt (11);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3200);
    view.editor->mergeSegment (11);
    view.editor->insertPointWithFlatHandles (10, 3, 10 * 64 + 10.0f, 20.0f);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3199);
    // After the merge and one insert, 3199 places are taken and one is free. The split needs two,
    // so it must do nothing rather than add only one of its points.
    view.editor->splitSegmentAt (11);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3199) << "a split needs two free points";

    // The inactive columns count too: they come back, and are written, when
    // the count rises. What is shown then is what the curve stores.
    view.editor->setNumSegments (8);
    // Only one place is free, because the 120 hidden columns still hold their points. If the limit
    // looked at the eight shown columns alone, most of these inserts would succeed and the total
    // would pass 3200 once the rest came back.
    for (int i = 0; i < 400; ++i)
        view.editor->insertPointWithFlatHandles (0, 1, 5.0f + (float) (i % 50), 20.0f);
    for (int s = 1; s < 8; ++s)
        view.editor->mergeSegment (1);
    // Seven merges can free at most 14 places, so 40 inserts are certain to reach the limit again.
    for (int i = 0; i < 40; ++i)
        view.editor->insertPointWithFlatHandles (0, 1, 5.0f + (float) i, 20.0f);
    // Inserting a point does not store it, so this write is needed before the curve can be
    // compared with what is shown.
    view.editor->writePointsToCurve (0, 0, 100, true);
    EXPECT_EQ (view.editor->getNumPointsInAllColumns(), 3200);
    view.editor->setNumSegments (128);
    EXPECT_EQ (view.editor->getNumPointsInActiveColumns(), 3200);
    EXPECT_TRUE (storedAsShown (*view.editor, view.curve));
    EXPECT_TRUE (layoutHolds (*view.editor, view.curve));
}

TEST (WaveformEditor, ASnappedSegmentIsLaidOutAsStoredAndSplitsByPosition)
{
    // Columns 0 and 1 form one segment whose second point a snap left right of
    // its third, across the boundary the split will make.
    std::vector<CurvePoint> points { point (0, 40, 0, 0, 10, 40, 0), point (90, 100, 80, 100, 100, 100, 0),
                                     point (60, 20, 50, 20, 62, 20, 0), point (128, 70, 118, 70, 0, 0, 0) };
    addLine (points, 2, 1, 38, 96);
    points[4].segment = points[5].segment = 2;
    EditorOnCurve view (points, 3);
    PlaysAsStored playsAsStored (view.curve);

    // Laid out as it is stored, nothing rewritten or re-sorted.
    EXPECT_TRUE (samePoints (pointsOf (view.curve), points));
    // Index 1 still holds x 90, so the layout keeps the stored order and does not sort.
    EXPECT_EQ (view.pointAt (0, 1).curvePosition.x, 90);

    view.editor->splitSegmentAt (1);
    EXPECT_TRUE (layoutHolds (*view.editor, view.curve));
    EXPECT_TRUE (storedAsShown (*view.editor, view.curve));
    EXPECT_TRUE (playsAsStored.check (view.curve));
    for (const auto& p : curveSegment (view.curve, 0))
        EXPECT_LE (p.x, 64) << describe (p);
    for (const auto& p : curveSegment (view.curve, 1))
        EXPECT_GE (p.x, 64) << describe (p);
    // After the split the left segment holds x 0, 60 and 64, the right one 64, 90 and 128. Index 1
    // is therefore the surviving middle point on both sides.
    EXPECT_EQ (curveSegment (view.curve, 0)[1].x, 60) << "the point left of the boundary stays left";
    EXPECT_EQ (curveSegment (view.curve, 1)[1].x, 90);
}
