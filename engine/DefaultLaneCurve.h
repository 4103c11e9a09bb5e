#pragma once

#include "BezierCurveParameter.h"

#include <array>

namespace ModuleParams
{
constexpr int defaultLaneCurveSegments = 128;
constexpr int defaultLaneCurvePoints = 2 * defaultLaneCurveSegments;

/** The two points of a default segment over `span` columns from firstColumn:
    falling from y 38 on its left edge to y 96 on its right edge (30 % and
    75 % of the height) with flat handles of 20 units. The outer handles
    (the start point's incoming, the end point's outgoing) are never drawn or
    rendered; they keep the values stored curves have. */
std::array<CurvePoint, 2> defaultSegmentPoints (int firstColumn, int span = 1) noexcept;

/** Gives a lane curve the curve every lane starts with: 128 one-column
    default segments. Sets points 0..255 and both counts; the slots after
    them are left alone. Does not render. A curve with fewer than 256 slots
    is left unchanged. */
void setDefaultLaneCurve (BezierCurveParameter& curve) noexcept;
} // namespace ModuleParams
