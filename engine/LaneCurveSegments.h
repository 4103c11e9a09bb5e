#pragma once

#include "BezierCurveParameter.h"

#include <array>
#include <vector>

namespace ModuleParams
{
/** How a lane curve lies on its 128 step columns. A segment is a run of one
    or more columns; its points belong to its first column, in the order the
    curve holds them, from the segment's left edge (x = 64 times the column)
    to its right edge. A column without points belongs to the segment on its
    left.

    numSegments is the segment count the curve carries: the step count it was
    made for (a lane's step count is a parameter of its own, which a window
    then shows). The curve may also keep the segments of columns beyond it,
    those a lower step count left inactive, so that they come back when the
    count rises again: storedColumns counts every column its points cover.
    The columns from storedColumns on hold nothing; a lane plays its default
    curve there. */
struct LaneCurveSegments
{
    static constexpr int numColumns = BezierCurveParameter::maxNumSegments;

    int numSegments = 1;   // 1..128
    int storedColumns = 1; // numSegments..128
    // For the first column of a segment: its span, first point and number of
    // points; span 0 for a column inside a segment and beyond storedColumns.
    std::array<int, numColumns> span {};
    std::array<int, numColumns> firstPoint {};
    std::array<int, numColumns> pointCount {};
};

/** Lays a curve's points onto the columns. `points` gets them segment by
    segment, mended where the curve is damaged (a state or preset written by
    hand, or by another program):
    - the segment count is limited to 1..128;
    - only valid points whose segment numbers do not descend are taken;
      beyond the step count only segments that carry on where the segment
      before them ends, as inactive segments do;
    - a segment of fewer than two points, and column 0 without points, gets a
      default segment;
    - every position lies inside its segment, the first point on its left
      edge, the last on its right edge (the outer handles are left as they
      are: nothing draws or renders them);
    - no more points than the curve holds: the last inner points go first.
    A curve the editor wrote comes back exactly as it is. */
LaneCurveSegments layOutLaneCurve (const BezierCurveParameter& curve, std::vector<CurvePoint>& points);

/** Mends the curve in place as layOutLaneCurve does; true when anything
    changed. Does not render. */
bool repairLaneCurve (BezierCurveParameter& curve);
} // namespace ModuleParams
