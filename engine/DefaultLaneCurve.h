#pragma once

#include "BezierCurveParameter.h"

namespace ModuleParams
{
constexpr int defaultLaneCurveSegments = 128;
constexpr int defaultLaneCurvePoints = 2 * defaultLaneCurveSegments;

/** Gives a lane curve the curve every lane starts with: 128 one-column
    segments, each falling from y 38 on its left edge to y 96 on its right
    edge with flat handles of 20 units (30 % and 75 % of the height, as the
    editor's default segment). Sets points 0..255 and both counts; the slots
    after them are left alone. Does not render. A curve with fewer than 256
    slots is left unchanged. */
void setDefaultLaneCurve (BezierCurveParameter& curve) noexcept;
} // namespace ModuleParams
