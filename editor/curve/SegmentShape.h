#pragma once

#include "CurvePoint.h"

#include <vector>

// One segment's shape, independent of where the segment lies, how many
// columns it spans and the zoom: its points with x from 0 (the segment's left
// edge) to 64 (its right edge) and y from 0 (top, value +1) to 128 (bottom,
// value -1), handles in the same units. The first record's incoming handle and
// the last record's outgoing handle are (0, 0); every record is valid with
// segment 0. The lane panel's clipboard, the preset icons and the
// segment-preset file all hold shapes in this form.
using SegmentShape = std::vector<ModuleParams::CurvePoint>;

namespace SegmentShapeUnits
{
inline constexpr int width = 64;   // x of the segment's right edge
inline constexpr int height = 128; // y of the drawing area's bottom
} // namespace SegmentShapeUnits

namespace SegmentShapeRules
{
// A segment accepts no inserted point once it holds this many, and no shape
// with more records.
inline constexpr int maxRecords = 25;

// Makes a shape from outside (a preset file, the clipboard, a user slot) safe
// to lay onto a segment: records sorted by x (equal x keeps their order),
// every position clamped into 0..64 x 0..128, the outer handles of the first
// and last record (0, 0), every record valid with segment 0. Returns false,
// leaving the shape as it was, when it cannot form a segment: fewer than two
// records or more than maxRecords.
bool normalise (SegmentShape& shape);
} // namespace SegmentShapeRules
