#include "BezierCurveWavetable.h"

#include "CurvePiece.h"

#include <cmath>

namespace CoreAudio
{
BezierCurveWavetable::BezierCurveWavetable()
    : BezierCurveParameter (Size::laneCurve),
      table (std::make_unique<CurveTableValue[]> ((size_t) curveTableSize))
{
}

BezierCurveWavetable::~BezierCurveWavetable() = default;

float BezierCurveWavetable::cubicBezier (float t, float p0, float p1, float p2, float p3) noexcept
{
    const float s = 1.0f - t;
    return std::pow (s, 3.0f) * p0 + (s * s * 3.0f) * t * p1 + t * t * (s * 3.0f) * p2 +
           std::pow (t, 3.0f) * p3;
}

void BezierCurveWavetable::renderSegments (int firstPoint, int lastPoint) noexcept
{
    // A drawing area without extent has no table positions to map onto.
    if (table == nullptr || drawAreaWidth <= 0 || drawAreaHeight <= 0)
        return;

    firstPoint = std::max (firstPoint, 0);
    lastPoint = std::min (lastPoint, getNumUsablePoints() - 1);

    const float scale = (float) tableSize / (float) drawAreaWidth;
    const float height = (float) drawAreaHeight;

    for (int i = firstPoint; i < lastPoint; ++i)
    {
        const CurvePiece piece (points[i], points[i + 1], scale, height);
        if (!piece.hasValues())
            continue;

        // Only the steps that land inside the table are evaluated, so a piece
        // of any width costs at most one table's worth of work.
        const auto start = piece.getStart();
        const auto firstStep = std::max ((juce::int64) 0, -start);
        const auto lastStep = std::min (piece.getCount(), (juce::int64) tableSize - 1 - start);

        for (auto j = firstStep; j <= lastStep; ++j)
            table[(size_t) (start + j)].store ((double) piece.valueAt (j), std::memory_order_relaxed);
    }
}

void BezierCurveWavetable::renderAll() noexcept
{
    renderSegments (0, numPoints);
}
} // namespace CoreAudio
