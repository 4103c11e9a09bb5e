#pragma once

namespace ModuleParams
{
/** One point of a curve, in drawing-area units: x grows to the right, y grows
    downwards (0 is the top, +1; the area's height is the bottom, -1). The
    handles are the Bezier control points before and after the point. */
struct CurvePoint
{
    int x = 0;
    int y = 0;
    int inHandleX = 0;
    int inHandleY = 0;
    int outHandleX = 0;
    int outHandleY = 0;
    bool valid = false; // false marks an empty slot
    int segment = 0;    // the curve segment (step column) the point belongs to
};
} // namespace ModuleParams
