/*
 * Checks how the points of a lane curve are grouped into segments by layOutLaneCurve and mended by
 * repairLaneCurve. A column is 64 units wide, and a segment is numbered after the column it starts
 * in and may span several. The first test feeds curves that must pass through repair unchanged;
 * the second feeds damaged ones, repairs them, and then checks the edges, heights and numbering of
 * each resulting segment.
 */
#include "LaneCurveSegments.h"
#include "DefaultLaneCurve.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using ModuleParams::CurvePoint;

namespace
{
CurvePoint at (int x, int y, int segment)
{
    // Both handles sit on the point itself, so the point bends nothing.
    return { x, y, x, y, x, y, true, segment };
}

// A straight segment over `span` columns from `first`, with outer handles as
// the editor leaves them.
void addSegment (std::vector<CurvePoint>& points, int first, int span, int y)
{
    // Both points carry the number of the starting column, also when the segment is wider. With
    // first 1 and span 3 they lie at x = 64 and x = 256, both with segment 1. The handles that
    // face away from the segment are left at 0, 0.
    points.push_back ({ 64 * first, y, 0, 0, 64 * first + 20, y, true, first });
    points.push_back ({ 64 * (first + span), y, 64 * (first + span) - 20, y, 0, 0, true, first });
}

std::unique_ptr<ModuleParams::BezierCurveParameter> curveOf (const std::vector<CurvePoint>& points, int numSegments)
{
    // The points must fit the curve's array, as std::copy does not check. The largest list here
    // has 3200 points and fills it completely.
    auto curve = std::make_unique<ModuleParams::BezierCurveParameter>();
    std::copy (points.begin(), points.end(), curve->points.get());
    curve->numPoints = (int) points.size();
    curve->numSegments = numSegments;
    return curve;
}

std::vector<int> spansOf (const ModuleParams::LaneCurveSegments& segments)
{
    // Cuts the list to the stored columns, so the expected spans need no entries for the columns
    // after them.
    return { segments.span.begin(), segments.span.begin() + segments.storedColumns };
}
} // namespace

TEST (LaneCurveSegments, CurvesTheEditorWritesComeBackExactlyAsTheyAre)
{
    // spans has one entry per stored column: the width of the segment starting there, or 0 if an
    // earlier segment covers the column. storedColumns can exceed numSegments, because segments
    // after the last step are kept.
    struct Case
    {
        const char* name;
        std::function<void (std::vector<CurvePoint>&)> make;
        int numSegments, storedColumns;
        std::vector<int> spans;
    };

    const Case table[] {
        { "the default curve",
          [] (std::vector<CurvePoint>& p)
          {
              for (int s = 0; s < 128; ++s)
                  for (const auto& point : ModuleParams::defaultSegmentPoints (s))
                      p.push_back (point);
          },
          128, 128, std::vector<int> (128, 1) },
        { "segments kept beyond the step count",
          [] (std::vector<CurvePoint>& p)
          {
              for (int s = 0; s < 16; ++s)
                  addSegment (p, s, 1, 10 * (s % 12));
          },
          8, 16, std::vector<int> (16, 1) },
        { "a segment reaching past the step count, and one beyond it",
          [] (std::vector<CurvePoint>& p)
          {
              // Segments start in columns 0, 1 and 4 with widths 1, 3 and 2. They cover six
              // columns, giving the spans 1, 3, 0, 0, 2, 0 although the curve has just 2 steps.
              addSegment (p, 0, 1, 5);
              addSegment (p, 1, 3, 50);
              addSegment (p, 4, 2, 90);
          },
          2,
          6,
          { 1, 3, 0, 0, 2, 0 } },
        { "points a snap left out of x order",
          [] (std::vector<CurvePoint>& p) {
              // The inner points run 40, then 24. That order has to be accepted as it is; sorting
              // them would count as a change.
              p = {
                  { 0, 40, 0, 0, 10, 40, true, 0 }, at (40, 90, 0), at (24, 20, 0), { 64, 70, 54, 70, 0, 0, true, 0 }
              };
          },
          1,
          1,
          { 1 } },
    };

    for (const auto& c : table)
    {
        std::vector<CurvePoint> points;
        c.make (points);
        const auto owned = curveOf (points, c.numSegments);
        auto& curve = *owned;

        std::vector<CurvePoint> laidOut;
        const auto segments = ModuleParams::layOutLaneCurve (curve, laidOut);
        EXPECT_EQ (segments.numSegments, c.numSegments) << c.name;
        EXPECT_EQ (segments.storedColumns, c.storedColumns) << c.name;
        EXPECT_EQ (spansOf (segments), c.spans) << c.name;
        // False means that the repair found nothing to change.
        EXPECT_FALSE (ModuleParams::repairLaneCurve (curve)) << c.name;
        EXPECT_EQ (curve.numPoints, (int) points.size()) << c.name;
    }
}

TEST (LaneCurveSegments, DamagedCurvesAreMendedIntoWholeSegments)
{
    // spans and numPoints describe the curve after the repair, not the points passed in.
    struct Case
    {
        const char* name;
        std::vector<CurvePoint> points;
        int numSegments;
        std::vector<int> spans;
        int numPoints;
    };

    std::vector<CurvePoint> strayBeyondTheSteps;
    for (int s = 0; s < 8; ++s)
        addSegment (strayBeyondTheSteps, s, 1, 64);
    // This segment starts at column 100, far from the eight before it. The repair drops it, which
    // leaves 8 * 2 = 16 points.
    addSegment (strayBeyondTheSteps, 100, 1, 0);

    // The ends at 3 and 70 have to move outwards to 0 and 128, giving a span of 2, and the height
    // of 200 has to come back into 0 to 128. No point is added or lost.
    std::vector<CurvePoint> offTheEdges { at (3, 64, 0), at (30, 200, 0), at (70, 64, 0) };

    // 3200 points, segment 1 with one of them: its default segment needs one
    // more, which the last inner point of the curve makes room for.
    std::vector<CurvePoint> fullWithALonePoint;
    // Segment 0 gets 49 points with x from 0 to 64, so it has plenty of inner points to give up.
    for (int i = 0; i < 49; ++i)
        fullWithALonePoint.push_back (at ((i * 64) / 48, 64, 0));
    fullWithALonePoint.push_back (at (64 + 10, 64, 1));
    // The other 126 segments have 25 points each, which makes 49 + 1 + 3150 = 3200, the full
    // capacity.
    for (int s = 2; s < 128; ++s)
        for (int i = 0; i < 25; ++i)
            fullWithALonePoint.push_back (at (64 * s + (i * 64) / 24, 64, s));

    const Case table[] {
        // A segment far beyond the step count does not stretch the last one over the gap.
        { "a stray segment beyond the steps", strayBeyondTheSteps, 8, std::vector<int> (8, 1), 16 },
        // The last segment reaches as far as its end point: here into column 1.
        { "points off their segment's edges and the drawing area", offTheEdges, 1, { 2, 0 }, 3 },
        { "a lone point in a full curve", fullWithALonePoint, 128, std::vector<int> (128, 1), 3200 },
    };

    for (const auto& c : table)
    {
        const auto owned = curveOf (c.points, c.numSegments);
        auto& curve = *owned;
        // The first call reports a change and the second must not: a repaired curve has to count
        // as intact, or it would be altered again on each call.
        EXPECT_TRUE (ModuleParams::repairLaneCurve (curve)) << c.name;
        EXPECT_FALSE (ModuleParams::repairLaneCurve (curve)) << c.name << ": mended once for good";

        std::vector<CurvePoint> laidOut;
        const auto segments = ModuleParams::layOutLaneCurve (curve, laidOut);
        EXPECT_EQ (spansOf (segments), c.spans) << c.name;
        EXPECT_EQ (curve.numPoints, c.numPoints) << c.name;

        for (int s = 0; s < segments.storedColumns; ++s)
        {
            // Such a column lies inside a wider segment and has no edges of its own to check.
            if (segments.span[(size_t) s] == 0)
                continue;
            // A segment's points must stand in one unbroken run in the curve's array, with the
            // start point first and the end point last.
            const auto* first = curve.points.get() + segments.firstPoint[(size_t) s];
            const auto* last = first + segments.pointCount[(size_t) s] - 1;
            EXPECT_EQ (first->x, 64 * s) << c.name << ", segment " << s;
            // The right edge follows from the span: for the segment spanning two columns from 0 it
            // is 64 * (0 + 2) = 128.
            EXPECT_EQ (last->x, 64 * (s + segments.span[(size_t) s])) << c.name << ", segment " << s;
            for (auto* p = first; p <= last; ++p)
            {
                EXPECT_TRUE (p->y >= 0 && p->y <= 128) << c.name << ", segment " << s;
                EXPECT_EQ (p->segment, s) << c.name;
            }
        }
    }
}
