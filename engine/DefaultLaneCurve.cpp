/*
 * Builds falling default segments as pairs of points and fills a lane curve with one such pair for
 * each column.
 */
#include "DefaultLaneCurve.h"

namespace ModuleParams
{
namespace
{
constexpr int columnWidth = 64;
constexpr int startY = 38; // int (128 x 0.3f)
constexpr int endY = 96;   // int (128 x 0.75f)
constexpr int handleLength = 20;
} // namespace

std::array<CurvePoint, 2> defaultSegmentPoints (int firstColumn, int span) noexcept
{
    // Column 3 with a span of 2 runs from x = 192 to x = 320.
    const int left = columnWidth * firstColumn;
    const int right = left + columnWidth * span;
    const int segment = firstColumn;
    return { CurvePoint { left, startY, left, 0, left + handleLength, startY, true, segment },
             CurvePoint { right, endY, right - handleLength, endY, right, 0, true, segment } };
}

void setDefaultLaneCurve (BezierCurveParameter& curve) noexcept
{
    if (curve.capacity < defaultLaneCurvePoints)
        return;

    for (int s = 0; s < defaultLaneCurveSegments; ++s)
    {
        const auto segment = defaultSegmentPoints (s);
        // Segment s owns slots 2s and 2s + 1, so segment 127 fills slots 254 and 255, the last
        // ones the capacity check vouches for.
        curve.points[2 * s] = segment[0];
        curve.points[2 * s + 1] = segment[1];
    }

    curve.numPoints = defaultLaneCurvePoints;
    curve.numSegments = defaultLaneCurveSegments;
}
} // namespace ModuleParams
