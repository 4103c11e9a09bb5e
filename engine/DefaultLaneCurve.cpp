#include "DefaultLaneCurve.h"

namespace ModuleParams
{
namespace
{
constexpr int columnWidth = 64;
constexpr int startY = 38;
constexpr int endY = 96;
constexpr int handleLength = 20;

CurvePoint makePoint (int x, int y, int inX, int inY, int outX, int outY, int segment) noexcept
{
    return { x, y, inX, inY, outX, outY, true, segment };
}
} // namespace

void setDefaultLaneCurve (BezierCurveParameter& curve) noexcept
{
    if (curve.capacity < defaultLaneCurvePoints)
        return;

    for (int s = 0; s < defaultLaneCurveSegments; ++s)
    {
        const int left = columnWidth * s;
        const int right = left + columnWidth;

        // The outer handles (first point's incoming, last point's outgoing)
        // are never drawn or rendered; they keep the values stored curves have.
        curve.points[2 * s] = makePoint (left, startY, left, 0, left + handleLength, startY, s);
        curve.points[2 * s + 1] = makePoint (right, endY, right - handleLength, endY, right, 0, s);
    }

    curve.numPoints = defaultLaneCurvePoints;
    curve.numSegments = defaultLaneCurveSegments;
}
} // namespace ModuleParams
