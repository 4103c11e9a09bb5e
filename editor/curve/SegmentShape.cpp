/*
 * Brings a shape with arbitrary positions into the form a segment needs, rejecting unusable sizes
 * before changing anything.
 */
#include "curve/SegmentShape.h"

#include <algorithm>

namespace SegmentShapeRules
{
namespace
{
int clampX (int x)
{
    return std::clamp (x, 0, SegmentShapeUnits::width);
}
int clampY (int y)
{
    return std::clamp (y, 0, SegmentShapeUnits::height);
}
} // namespace

bool normalise (SegmentShape& shape)
{
    if (shape.size() < 2 || shape.size() > (size_t) maxRecords)
        return false;

    // Sorting may come before clamping because clamping keeps the order: x of -5, 70 and 90 become
    // 0, 64 and 64, still ascending.
    std::stable_sort (shape.begin(), shape.end(), [] (const auto& a, const auto& b) { return a.x < b.x; });

    for (auto& record : shape)
    {
        record.x = clampX (record.x);
        record.y = clampY (record.y);
        record.inHandleX = clampX (record.inHandleX);
        record.inHandleY = clampY (record.inHandleY);
        record.outHandleX = clampX (record.outHandleX);
        record.outHandleY = clampY (record.outHandleY);
        record.valid = true;
        record.segment = 0;
    }

    shape.front().inHandleX = shape.front().inHandleY = 0;
    shape.back().outHandleX = shape.back().outHandleY = 0;
    return true;
}
} // namespace SegmentShapeRules
