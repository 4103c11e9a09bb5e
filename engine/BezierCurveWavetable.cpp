#include "BezierCurveWavetable.h"

#include "CurvePiece.h"
#include "DefaultLaneCurve.h"

#include <bitset>
#include <cmath>
#include <vector>

namespace CoreAudio
{
BezierCurveWavetable::BezierCurveWavetable()
    : BezierCurveParameter (Size::laneCurve), table (std::make_unique<CurveTableValue[]> ((size_t) curveTableSize))
{
}

BezierCurveWavetable::~BezierCurveWavetable() = default;

void BezierCurveWavetable::renderSegments (int firstPoint, int lastPoint) noexcept
{
    // A drawing area without extent has no table positions to map onto.
    if (table == nullptr || drawAreaWidth <= 0 || drawAreaHeight <= 0)
        return;

    firstPoint = std::max (firstPoint, 0);
    lastPoint = std::min (lastPoint, getNumUsablePoints() - 1);

    const float scale = (float) tableSize / (float) drawAreaWidth;
    const float height = (float) drawAreaHeight;

    // In a damaged curve pieces may overlap, each up to a whole table wide,
    // and the last piece over a position is the one that stays. Going from
    // the last piece back and skipping the positions already written gives
    // the same table for at most one table's worth of work, whatever the
    // points. (4 KB of flags on the stack: nothing is allocated.)
    std::bitset<curveTableSize> written;

    for (int i = lastPoint - 1; i >= firstPoint; --i)
    {
        const CurvePiece piece (points[i], points[i + 1], scale, height);
        if (! piece.hasValues())
            continue;

        // Only the steps that land inside the table are evaluated.
        const auto start = piece.getStart();
        const auto firstStep = std::max ((juce::int64) 0, -start);
        const auto lastStep = std::min (piece.getCount(), (juce::int64) tableSize - 1 - start);

        for (auto j = firstStep; j <= lastStep; ++j)
        {
            const auto k = (size_t) (start + j);
            if (written[k])
                continue;

            written[k] = true;
            table[k].store ((double) piece.valueAt (j), std::memory_order_relaxed);
        }
    }
}

void BezierCurveWavetable::renderAll() noexcept
{
    renderSegments (0, numPoints);
}

namespace
{
/** The table every lane starts with, rendered once (on the first thread
    that asks for it, never the audio thread). */
const std::vector<double>& defaultCurveTable()
{
    static const std::vector<double> values = []
    {
        BezierCurveWavetable curve;
        ModuleParams::setDefaultLaneCurve (curve);
        curve.renderAll();
        std::vector<double> table ((size_t) curve.tableSize);
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = curve.table[i].load (std::memory_order_relaxed);
        return table;
    }();
    return values;
}
} // namespace

void BezierCurveWavetable::renderOverDefaultCurve() noexcept
{
    const auto& background = defaultCurveTable();
    for (size_t i = 0; i < (size_t) tableSize; ++i)
        table[i].store (background[i], std::memory_order_relaxed);
    renderAll();
}

void BezierCurveWavetable::copyPointsInto (ModuleParams::BezierCurveParameter& copy) const
{
    const juce::ScopedLock whileNoOneWrites (pointsLock);
    copy.copyPointsFrom (*this);
}

void BezierCurveWavetable::replaceWith (const BezierCurveWavetable& prepared) noexcept
{
    const juce::ScopedLock inPlace (pointsLock);
    copyPointsFrom (prepared);
    for (size_t i = 0; i < (size_t) std::min (tableSize, prepared.tableSize); ++i)
        table[i].store (prepared.table[i].load (std::memory_order_relaxed), std::memory_order_relaxed);
    ++replacements;
}
} // namespace CoreAudio
